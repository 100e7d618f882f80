// The window and page pictures (start, main, update and reading windows): each is read the way the
// windows read it, has the size its control expects and shows something; the sets are rendered onto
// contact sheets and window mock-ups under <build>/contact-sheets/ for a person to look over.
#include <QDir>
#include <QPainter>
#include <gtest/gtest.h>

#include "platform/fonts.h"
#include "platform/image_codec.h"

namespace morva {
namespace {

struct Picture {
  const char* path;
  int width, height;
  bool opaque;  // a background or frame: no transparent pixel
};

// Every window picture, with the size its control has.
const Picture kPictures[] = {
    {":/pic/TForm2.Image1.jpg", 693, 457, true},      {":/pic/TForm2.Image3.png", 649, 401, true},
    {":/pic/TForm2.Image5.png", 58, 26, false},       {":/pic/TForm2.Image5.hot.png", 58, 26, false},
    {":/pic/TForm2.SpeedButton1.png", 23, 25, false}, {":/pic/TForm2.SpeedButton1.hot.png", 23, 25, false},
    {":/pic/TForm1.Image1.jpg", 1075, 769, true},     {":/pic/TForm1.Image3.png", 928, 690, true},
    {":/pic/TForm1.SpeedButton1.png", 23, 25, false}, {":/pic/TForm1.SpeedButton1.hot.png", 23, 25, false},
    {":/pic/TForm1.SpeedButton2.png", 23, 25, false}, {":/pic/TForm1.SpeedButton2.hot.png", 23, 25, false},
    {":/pic/TForm1.Image15.png", 97, 33, false},      {":/pic/TForm1.Image15.hot.png", 97, 33, false},
    {":/pic/TForm1.Image7.png", 79, 31, false},       {":/pic/TForm1.Image22.png", 79, 31, false},
    {":/pic/TForm1.Image11.jpg", 864, 405, true},     {":/pic/TForm1.SpeedButton9.png", 64, 64, false},
    {":/pic/TForm1.SpeedButton10.png", 64, 64, false}, {":/pic/TForm1.img4.png", 758, 405, true},
    {":/pic/TForm1.img2.png", 758, 405, true},        {":/pic/TForm1.img5.png", 758, 405, true},
    {":/pic/TForm5.Image1.jpg", 1280, 720, true},     {":/pic/TForm9.Image6.jpg", 693, 457, true},
    {":/pic/TForm9.Image4.png", 426, 408, true},      {":/pic/TForm9.img2.png", 137, 42, false},
    {":/pic/TForm9.Image2.png", 137, 42, false},      {":/pic/TForm9.SpeedButton2.png", 20, 24, false},
    {":/pic/TForm9.SpeedButton2.hot.png", 20, 24, false}, {":/pic/TForm9.SpeedButton4.png", 20, 24, false},
    {":/pic/TForm9.SpeedButton4.hot.png", 20, 24, false},
};

// Buttons with a normal and a hot picture: name, size.
struct Face {
  const char* name;
  int width, height;
};
const Face kFaces[] = {
    {"ToolButton1", 83, 95},  {"ToolButton2", 83, 95},  {"ToolButton16", 83, 95}, {"ToolButton5", 83, 95},
    {"ToolButton4", 83, 95},  {"ToolButton18", 83, 95}, {"ToolButton8", 83, 95},  {"ToolButton17", 83, 95},
    {"ToolButton3", 83, 95},  {"ToolButton14", 83, 95}, {"ToolButton6", 105, 93}, {"ToolButton7", 105, 93},
    {"ToolButton9", 105, 93}, {"ToolButton19", 105, 93}, {"ToolButton31", 106, 100}, {"ToolButton29", 106, 100},
    {"ToolButton32", 106, 100}, {"ToolButton10", 100, 30}, {"ToolButton11", 100, 30}, {"ToolButton12", 100, 30},
    {"ToolButton21", 100, 30}, {"SpeedButton4", 80, 30}, {"SpeedButton5", 100, 30}, {"SpeedButton6", 100, 30},
};

// Image lists: folder, picture size, the indexes that controls show (the others are empty slots).
struct List {
  const char* folder;
  int size_w, size_h;
  std::vector<int> shown;
};
const List kLists[] = {
    {"TForm1.ImageList1", 24, 24, {4, 5}},
    {"TForm1.ImageList2", 100, 68, {16, 17, 18, 19}},
    {"TForm1.ImageList3", 21, 21, {0, 2, 3}},
    {"TForm1.ImageList8", 48, 48, {24, 25, 26, 31, 32, 33, 34, 35, 36, 38, 39}},
    {"TForm1.ImageList10", 110, 36, {2, 5}},
    {"TForm9.ImageList1", 166, 29, {0}},
};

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
    if (p.opaque) EXPECT_FALSE(AnyTransparent(image));
  }
}

TEST(WindowPictures, ButtonsHaveNormalAndHotPicturesThatDiffer) {
  for (const Face& f : kFaces) {
    SCOPED_TRACE(f.name);
    const QImage normal = Load(QStringLiteral(":/pic/TForm1.%1.png").arg(f.name));
    const QImage hot = Load(QStringLiteral(":/pic/TForm1.%1.hot.png").arg(f.name));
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

// ------------------------------------------------------------------ contact sheets and mock-ups

void Checkerboard(QPainter& p, const QRect& r) {
  for (int y = r.top(); y < r.bottom(); y += 8)
    for (int x = r.left(); x < r.right(); x += 8)
      p.fillRect(x, y, 8, 8, ((x + y) / 8) % 2 ? QColor(0xE4, 0xE4, 0xE4) : QColor(0xF8, 0xF8, 0xF8));
}

// Pictures in rows, each with its name under it, wrapped at a fixed width.
QImage Sheet(const QList<QPair<QString, QImage>>& items, qreal scale) {
  const int width = 1400, gap = 14, label = 18;
  QList<QRect> places;
  int x = gap, y = gap, row = 0;
  for (const auto& [name, image] : items) {
    const QSize s = (QSizeF(image.size()) * scale).toSize();
    if (x + s.width() > width - gap) {
      x = gap;
      y += row + label + gap;
      row = 0;
    }
    places.append(QRect(QPoint(x, y), s));
    x += std::max(s.width(), 90) + gap;
    row = std::max(row, s.height());
  }
  QImage sheet(width, y + row + label + gap, QImage::Format_RGB32);
  QPainter p(&sheet);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  Checkerboard(p, sheet.rect());
  p.setFont(MakeFont(QStringLiteral("Tahoma"), 7));
  p.setPen(QColor(40, 50, 70));
  for (int i = 0; i < items.size(); ++i) {
    p.drawImage(places[i], items[i].second);
    p.drawText(QRect(places[i].left(), places[i].bottom() + 2, std::max(places[i].width(), 90), label),
               Qt::AlignLeft | Qt::AlignTop, items[i].first);
  }
  return sheet;
}

void Write(const QImage& image, const QString& name) {
  const QString folder = QStringLiteral(MORVA_BUILD_DIR "/contact-sheets");
  ASSERT_TRUE(QDir().mkpath(folder));
  ASSERT_TRUE(image.save(folder + "/" + name)) << name.toStdString();
}

QString Short(const QString& path) { return path.section('/', -1); }

TEST(WindowPictures, ContactSheetsAndMockUps) {
  QList<QPair<QString, QImage>> big, small;
  for (const Picture& p : kPictures) (p.width > 300 ? big : small).append({Short(p.path), Load(p.path)});
  for (const Face& f : kFaces)
    for (const char* variant : {"", ".hot"}) {
      const QString path = QStringLiteral(":/pic/TForm1.%1%2.png").arg(f.name, variant);
      small.append({Short(path), Load(path)});
    }
  Write(Sheet(big, 0.5), "window-backgrounds-and-frames.png");
  Write(Sheet(small, 1), "window-buttons.png");
  QList<QPair<QString, QImage>> lists;
  for (const List& l : kLists)
    for (int i : l.shown)
      lists.append({QStringLiteral("%1/%2").arg(QString(l.folder).section('.', 1), QString::number(i)),
                    Load(QStringLiteral(":/imagelists/%1/%2.png").arg(l.folder).arg(i))});
  Write(Sheet(lists, 1), "window-image-lists.png");
  QList<QPair<QString, QImage>> tiny;  // the small marks, enlarged to judge their edges
  for (const auto& item : lists)
    if (item.second.width() <= 24) tiny.append(item);
  Write(Sheet(tiny, 4), "window-small-marks-x4.png");

  // The start window as the learner sees it: background, centred frame, enter and close buttons.
  {
    QImage shot(900, 560, QImage::Format_RGB32);
    QPainter p(&shot);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(shot.rect(), Load(":/pic/TForm2.Image1.jpg"));
    const QPoint o((900 - 649) / 2, (560 - 401) / 2);
    p.drawImage(o, Load(":/pic/TForm2.Image3.png"));
    p.drawImage(o + QPoint(397, 262), Load(":/pic/TForm2.Image5.png"));
    p.drawImage(o + QPoint(609, 32), Load(":/pic/TForm2.SpeedButton1.png"));
    p.setFont(MakeFont(QStringLiteral("微软雅黑"), 10));
    p.setPen(QColor(0xFF, 0x9A, 0x40));
    p.drawText(QRect(o + QPoint(470, 306), QSize(80, 19)), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("更新课件"));
    Write(shot, "mockup-start-window.png");
  }
  // The main window's frame with its tool bar, the current-lesson label and the lesson entry buttons.
  {
    QImage shot(1075, 769, QImage::Format_RGB32);
    QPainter p(&shot);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(shot.rect(), Load(":/pic/TForm1.Image1.jpg"));
    const QPoint o((1075 - 928) / 2, (769 - 690) / 2);
    p.drawImage(o, Load(":/pic/TForm1.Image3.png"));
    p.drawImage(o + QPoint(858, 14), Load(":/pic/TForm1.SpeedButton2.png"));
    p.drawImage(o + QPoint(886, 14), Load(":/pic/TForm1.SpeedButton1.hot.png"));
    const char* tools[] = {"ToolButton1", "ToolButton2", "ToolButton16", "ToolButton5", "ToolButton4",
                           "ToolButton18", "ToolButton8", "ToolButton17", "ToolButton3", "ToolButton14"};
    for (int i = 0; i < 10; ++i)
      p.drawImage(o + QPoint(46 + i * 84, 118), Load(QStringLiteral(":/pic/TForm1.%1%2.png").arg(tools[i], i == 2 ? ".hot" : "")));
    p.setFont(MakeFont(QStringLiteral("微软雅黑"), 11, true));
    p.setPen(Qt::white);
    p.drawText(QRect(o + QPoint(40, 206), QSize(300, 24)), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("当前课程：第3课"));
    const QPoint page = o + QPoint(29, 240);
    p.drawImage(page, Load(":/pic/TForm1.Image11.jpg"));
    const char* stages[] = {"ToolButton6", "ToolButton7", "ToolButton9", "ToolButton19"};
    for (int i = 0; i < 4; ++i)
      p.drawImage(page + QPoint(170 + i * 130, 24), Load(QStringLiteral(":/pic/TForm1.%1%2.png").arg(stages[i], i == 1 ? ".hot" : "")));
    p.drawImage(page + QPoint(730, 350), Load(":/imagelists/TForm1.ImageList10/2.png"));
    Write(shot, "mockup-main-window.png");
  }
}

}  // namespace
}  // namespace morva
