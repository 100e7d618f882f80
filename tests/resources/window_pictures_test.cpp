// The window and page pictures (start, main, update and reading windows): each is read the way the
// windows read it, has the size its control expects and shows something. The contact-sheet tool draws
// them for a person to look over.
#include <QDir>
#include <QPainter>
#include <gtest/gtest.h>

#include "platform/fonts.h"
#include "platform/image_codec.h"

#include "support/window_picture_table.h"

namespace morva {
namespace {

using namespace pictures;


QImage Load(const QString& path) {
  QImage image = LoadPicture(path);
  EXPECT_FALSE(image.isNull()) << path.toStdString();
  return image.convertToFormat(QImage::Format_ARGB32);
}

// Distinct colours (transparency counted) on a grid of samples: a blank or one-colour picture has one,
// a glyph on a transparent ground at least two, a drawn background many.
int Colours(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); y += std::max(1, image.height() / 60))
    for (int x = 0; x < image.width(); x += std::max(1, image.width() / 60))
      colours.insert(qAlpha(image.pixel(x, y)) < 16 ? 0 : image.pixel(x, y) & 0xF0F0F0F0);
  return int(colours.size());
}

bool AnyTransparent(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) < 255) return true;
  return false;
}

TEST(WindowPictures, EachHasItsControlsSizeAndShowsSomething) {
  for (const Picture& p : kPictures) {
    SCOPED_TRACE(p.path);
    const QImage image = Load(p.path);
    EXPECT_EQ(image.size(), QSize(p.width, p.height));
    EXPECT_GE(Colours(image), p.opaque ? 6 : 2) << "blank or one-colour picture";
    if (p.opaque) {
      EXPECT_FALSE(AnyTransparent(image));
    }
  }
}

TEST(WindowPictures, ButtonsHaveNormalAndHotPicturesThatDiffer) {
  for (const Face& f : kFaces) {
    SCOPED_TRACE(f.name);
    const QImage normal = Load(QStringLiteral(":/pic/%1.png").arg(f.name));
    const QImage hot = Load(QStringLiteral(":/pic/%1.hot.png").arg(f.name));
    EXPECT_EQ(normal.size(), QSize(f.width, f.height));
    EXPECT_EQ(hot.size(), normal.size());
    EXPECT_GE(Colours(normal), 3);
    EXPECT_NE(normal, hot);
  }
}

// The windows load a list from index 0 until a file is missing, so no slot may be left out.
TEST(WindowPictures, ImageListsLoadWithoutGapsAndShowTheirUsedPictures) {
  for (const List& l : kLists) {
    SCOPED_TRACE(l.folder);
    int count = 0;
    while (!LoadPicture(QStringLiteral(":/imagelists/%1/%2.png").arg(l.folder).arg(count)).isNull()) ++count;
    EXPECT_EQ(count, l.shown.back() + 1);
    for (int i = 0; i < count; ++i)
      EXPECT_EQ(Load(QStringLiteral(":/imagelists/%1/%2.png").arg(l.folder).arg(i)).size(), QSize(l.size_w, l.size_h));
    for (int i : l.shown)
      EXPECT_GE(Colours(Load(QStringLiteral(":/imagelists/%1/%2.png").arg(l.folder).arg(i))), 3) << i;
  }
}

}  // namespace
}  // namespace morva
