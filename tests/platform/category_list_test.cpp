// The lesson list: twenty items in a panel that shows about thirteen. A slim scroll bar says that more
// follow and moves the list with the mouse; the first item shows whole.
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "platform/containers.h"
#include "platform/forms.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

class CategoryListTest : public ProgramTest {
 protected:
  // The list as the main window lays it out: wider than its panel on both sides, as tall as it.
  TCategoryButtons* MakeList(int items) {
    panel = new TPanel(&form, "panel");
    panel->SetBounds(0, 0, 122, 367);
    panel->SetColor(RGB(247, 247, 247));
    auto* list = new TCategoryButtons(panel, "list");
    list->SetBounds(-29, 0, 172, 367);
    list->SetFont(PixelFont("微软雅黑", 16, clNavy, true));
    list->ButtonHeight = 28;
    list->SetColor(RGB(247, 247, 247));
    list->ButtonColor = RGB(247, 247, 247);
    list->HotButtonColor = RGB(252, 187, 129);
    list->SelectedButtonColor = RGB(255, 128, 64);
    list->ItemIndent = 31;
    list->ItemRightMargin = 21;
    TButtonCategory course;
    for (int i = 1; i <= items; ++i) course.Items.push_back({QStringLiteral("   第%1课").arg(i), -1, 0});
    list->Categories = {course};
    form.SetBounds(0, 0, 122, 367);
    form.Show();
    return list;
  }
  // An item's rectangle in the panel that shows the list.
  QRect InPanel(TCategoryButtons* list, const QRect& r) const { return r.translated(list->pos()); }
  void TearDown() override {
    form.Hide();
    ProgramTest::TearDown();
  }
  TForm form;
  TPanel* panel = nullptr;
};

TEST_F(CategoryListTest, ItemsTallerThanTheListBringASlimScrollBarInsideThePartThatShows) {
  TCategoryButtons* list = MakeList(20);
  auto* bar = list->findChild<QScrollBar*>();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->isVisible()) << "twenty items of 28 do not fit in 367";
  const QRect barInPanel = InPanel(list, bar->geometry());
  EXPECT_TRUE(panel->rect().contains(barInPanel)) << "the bar lies where the panel shows the list";
  EXPECT_LE(bar->width(), 10);
  EXPECT_EQ(bar->height(), 367);
  EXPECT_EQ(bar->maximum(), list->ScrollOffsetLimit());
  for (int i = 0; i < 20; ++i) EXPECT_LT(list->ItemRect(0, i).right(), bar->x()) << "item " << i << " runs under the bar";

  const QRect first = InPanel(list, list->ItemRect(0, 0));
  EXPECT_TRUE(panel->rect().contains(first)) << "the first item shows whole";

  // The bar's lower track moves the list down by a page, as far as it goes.
  const QPoint track(bar->width() / 2, bar->height() - 4);
  for (int i = 0; i < 3; ++i) {
    ClickAt(bar, track);
  }
  EXPECT_EQ(list->ScrollOffset(), list->ScrollOffsetLimit());
  EXPECT_TRUE(panel->rect().contains(InPanel(list, list->ItemRect(0, 19)))) << "the last item shows whole";

  // The wheel, over the items or over the bar, moves the bar with the list: an item a notch.
  list->ScrollTo(0);
  EXPECT_EQ(bar->value(), 0);
  for (QWidget* over : {static_cast<QWidget*>(list), static_cast<QWidget*>(bar)}) {
    QWheelEvent wheel(QPointF(5, 5), over->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(over, &wheel);
  }
  EXPECT_EQ(list->ScrollOffset(), 2 * 28);
  EXPECT_EQ(bar->value(), 2 * 28);
  list->ScrollTo(0);
  ClickAt(list, list->ItemRect(0, 0).center());
  EXPECT_EQ(list->SelectedItem(), 0);
}

TEST_F(CategoryListTest, ItemsThatFitShowNoBarAndKeepTheirWidth) {
  TCategoryButtons* list = MakeList(5);
  auto* bar = list->findChild<QScrollBar*>();
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(list->ItemRect(0, 0), QRect(31, 0, 172 - 31 - 21, 28));
  EXPECT_EQ(list->ScrollOffsetLimit(), 0);
}

TEST_F(CategoryListTest, RendersTheLessonList) {
  TCategoryButtons* list = MakeList(20);
  list->SelectItem(0, 1);
  const QImage image = RenderToPng(&form, "lesson-list.png");
  auto* bar = list->findChild<QScrollBar*>();
  // The handle of the bar stands out from the list's background at the top of the bar.
  const QPoint handle = InPanel(list, QRect(bar->geometry().center().x(), 10, 1, 1)).topLeft();
  EXPECT_NE(QColor(image.pixel(handle)), QColor(247, 247, 247));
  // The first item's top edge is drawn (its frame is darker than the background).
  bool edge = false;
  for (int y = 0; y < 4; ++y) edge = edge || QColor(image.pixel(60, y)).lightness() < 230;
  EXPECT_TRUE(edge);
}

}  // namespace
}  // namespace morva::test
