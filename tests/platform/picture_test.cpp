// A control's picture is made (decoded, drawn) when the control first draws it, once, and what the
// control draws is that picture; a hot picture waits for the pointer. Image lists decode their pictures
// the same way.
#include <QPainter>
#include <array>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/image_codec.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

using PictureTest = ProgramTest;

TEST_F(PictureTest, AControlMakesItsPictureWhenFirstDrawnAndKeepsIt) {
  std::array<int, 3> made{};
  auto solid = [&made](int which, QColor colour) {
    return TPicture::Deferred([&made, which, colour] {
      ++made[size_t(which)];
      QImage image(40, 30, QImage::Format_RGB32);
      image.fill(colour);
      return image;
    });
  };
  TForm form;
  form.SetBounds(0, 0, 200, 100);
  auto* image = new TImage(&form, "image");
  image->SetBounds(0, 0, 40, 30);
  image->SetPicture(solid(0, Qt::red));
  auto* button = new TSpeedButton(&form, "button");
  button->Flat = true;
  button->SetBounds(100, 0, 40, 30);
  button->Glyph = solid(1, Qt::blue);
  button->HotGlyph = solid(2, Qt::green);
  EXPECT_EQ(made, (std::array<int, 3>{0, 0, 0})) << "built, not shown: nothing is made";

  form.Show();
  ASSERT_TRUE(RunUntil([&] { return made[0] == 1 && made[1] == 1; }, 100)) << "shown: the window paints its pictures";
  QImage shot = RenderToPng(&form, "pictures-made-when-drawn.png");
  EXPECT_EQ(shot.pixel(20, 15), QColor(Qt::red).rgb());
  EXPECT_EQ(shot.pixel(120, 15), QColor(Qt::blue).rgb());
  EXPECT_EQ(made[2], 0) << "the hot picture waits for the pointer";

  MoveTo(button, QPoint(20, 15));
  ASSERT_TRUE(RunUntil([&] { return made[2] == 1; }, 100)) << "the pointer over the button shows its hot picture";
  shot = RenderToPng(&form, "pictures-made-when-drawn-hot.png");
  EXPECT_EQ(shot.pixel(120, 15), QColor(Qt::green).rgb());
  EXPECT_EQ(made, (std::array<int, 3>{1, 1, 1})) << "each is made once, however often it is drawn";
  form.Hide();
}

// A prefetched picture is made on another thread, once for every holder, and the window draws it as made.
TEST_F(PictureTest, APrefetchedPictureIsMadeOnAnotherThreadOnce) {
  std::atomic<int> made{0};
  std::thread::id madeOn;
  const TPicture picture = TPicture::Deferred([&] {
    ++made;
    madeOn = std::this_thread::get_id();
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
  });
  picture.Prefetch();
  picture.Prefetch();  // already on its way: nothing more
  TForm form;
  form.SetBounds(0, 0, 100, 50);
  auto* image = new TImage(&form, "image");
  image->SetBounds(0, 0, 40, 30);
  image->SetPicture(picture);
  form.Show();
  ASSERT_TRUE(RunUntil([&] { return picture.IsMade(); }, 100));
  EXPECT_EQ(RenderToPng(&form, "prefetched-picture.png").pixel(20, 15), QColor(Qt::red).rgb());
  picture.Prefetch();  // made: nothing
  EXPECT_EQ(made, 1);
  EXPECT_NE(madeOn, std::this_thread::get_id());
  form.Hide();
}

// A window hidden for a while gives back its window buffer and the pixels of its compiled-in pictures;
// shown again, it draws them as before. A short absence keeps both.
TEST_F(PictureTest, AWindowHiddenForAWhileLetsItsPicturesGoAndDrawsThemAgain) {
  TForm form;
  form.SetBounds(0, 0, 300, 200);
  auto* image = new TImage(&form, "image");
  image->SetBounds(0, 0, 58, 26);
  const TPicture picture = LoadPicture(":/pic/start_enter_button.png");
  image->SetPicture(picture);
  form.Show();
  ASSERT_TRUE(RunUntil([&] { return picture.IsMade(); }, 100));
  const QImage before = RenderToPng(&form, "hidden-window-before.png");

  form.Hide();
  RunUntil([] { return false; }, kHiddenWindowReleaseMs / 2);
  EXPECT_TRUE(picture.IsMade()) << "hidden for a moment";
  form.Show();
  form.Hide();
  RunUntil([] { return false; }, kHiddenWindowReleaseMs - 1000);
  EXPECT_TRUE(picture.IsMade()) << "the time counts from the last hide";
  ASSERT_TRUE(RunUntil([&] { return !picture.IsMade(); }, 2000)) << "hidden for long: the pixels go";
  EXPECT_EQ(form.windowHandle(), nullptr) << "and the window buffer with the native window";

  form.Show();
  ASSERT_TRUE(RunUntil([&] { return picture.IsMade(); }, 100)) << "shown again, it draws its picture";
  EXPECT_EQ(RenderToPng(&form, "hidden-window-after.png"), before);
  form.Hide();
}

// A compiled-in picture is one decoding for all who hold it, and an image list decodes a picture only
// when it draws it (the first, which gives the list its size, at once).
TEST_F(PictureTest, ImageListsAndSharedResourcesDecodeWhenDrawn) {
  TImageList list;
  list.LoadFolder("pictures_kitchen_tools");
  ASSERT_GT(list.Count(), 3);
  EXPECT_TRUE(list.Images[0].IsMade());
  const TPicture third = LoadPicture(":/imagelists/pictures_kitchen_tools/3.png");
  EXPECT_FALSE(third.IsMade()) << "the list's own copy, not decoded yet";
  QImage canvas(list.Width, list.Height, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  QPainter painter(&canvas);
  list.Draw(painter, 0, 0, 3);
  painter.end();
  EXPECT_TRUE(third.IsMade());
  EXPECT_EQ(canvas, third.Image().convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

}  // namespace
}  // namespace morva::test
