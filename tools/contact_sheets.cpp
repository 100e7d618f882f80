// Renders every picture set of the exercise and drill windows and the mandala cards onto contact sheets
// in the folder given (by default <build>/contact-sheets/), read the way the program reads them, so a
// person can look them over. Build and run with: cmake --build build --target contact-sheets
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QGuiApplication>
#include <cstdio>

#include "platform/fonts.h"
#include "platform/image_codec.h"
#include "support/window_picture_table.h"

namespace morva {
namespace {

// The output folder, which main sets before any sheet is rendered. Save creates it on first use,
// so it need not exist beforehand.
QString g_folder;
// Counts every picture that could not be read and every sheet that could not be written. Rendering
// goes on regardless, and main turns a nonzero count into exit status 1.
int g_failures = 0;

// Reports and counts but never stops. A picture that failed stays a null image, which takes a 0 ×
// 0 place and draws nothing.
void Fail(const QString& what) {
  std::fprintf(stderr, "contact sheets: %s\n", qPrintable(what));
  ++g_failures;
}

// A caption and the pictures under it, each drawn at scale times its own size and truncated to
// whole pixels. At 0.5, a 105 × 105 picture becomes 52 × 52.
struct Row {
  QString title;
  QList<QImage> pictures;
  qreal scale;
};

// Rows of pictures with a caption each, on a checkerboard so that transparent grounds show.
QImage RenderSheet(const QList<Row>& rows) {
  // This first pass sizes the sheet with the same truncating arithmetic the drawing pass uses
  // below, so the two must stay in step. Example: three 105 × 105 pictures at scale 1 give a
  // rowWidth of 16 + 3 × (105 + 10) = 361 and a width of 377, which the minimum then raises to
  // 400. The row adds 26 + 105 + 16 = 147 to the height.
  const int margin = 16, gap = 10, captionHeight = 26;
  int width = 0, height = margin;
  for (const Row& row : rows) {
    int rowWidth = margin, rowHeight = 0;
    for (const QImage& picture : row.pictures) {
      rowWidth += int(picture.width() * row.scale) + gap;
      rowHeight = std::max(rowHeight, int(picture.height() * row.scale));
    }
    width = std::max(width, rowWidth + margin);
    height += captionHeight + rowHeight + margin;
  }
  // The 400-pixel minimum gives a caption room even over a row of small pictures.
  QImage sheet(std::max(width, 400), height, QImage::Format_RGB32);
  QPainter painter(&sheet);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // 8-pixel tiles alternate on the parity of (x + y) / 8: the tile at (0, 0) is the lighter grey,
  // and the tile at (8, 0) is the darker one.
  for (int y = 0; y < sheet.height(); y += 8)
    for (int x = 0; x < sheet.width(); x += 8)
      painter.fillRect(x, y, 8, 8, ((x + y) / 8) % 2 ? QColor(0xE6, 0xE6, 0xE6) : QColor(0xF8, 0xF8, 0xF8));
  // main installs the font substitutions before any sheet is drawn, so this font request is made
  // after them.
  painter.setFont(MakeFont(QStringLiteral("微软雅黑"), 11, true));
  int y = margin;
  for (const Row& row : rows) {
    painter.setPen(QColor(0x20, 0x30, 0x50));
    // The caption spans the width between the margins. An empty title still takes its 26-pixel
    // band, which leaves a blank strip above that row.
    painter.drawText(QRect(margin, y, sheet.width() - 2 * margin, captionHeight), Qt::AlignLeft | Qt::AlignVCenter, row.title);
    y += captionHeight;
    int x = margin, rowHeight = 0;
    for (const QImage& picture : row.pictures) {
      const QSize size(int(picture.width() * row.scale), int(picture.height() * row.scale));
      painter.drawImage(QRect(QPoint(x, y), size), picture);
      x += size.width() + gap;
      rowHeight = std::max(rowHeight, size.height());
    }
    y += rowHeight + margin;
  }
  // Ends the painting before the sheet is handed out to be saved.
  painter.end();
  return sheet;
}

// Picture i is read from :/imagelists/<list>/<i>.png for i from 0 to count − 1. A failed picture
// is still appended, as a null image, so the rest keep their indices.
QList<QImage> LoadList(const QString& list, int count) {
  QList<QImage> pictures;
  for (int i = 0; i < count; ++i) {
    const QString path = QStringLiteral(":/imagelists/%1/%2.png").arg(list).arg(i);
    const QImage picture = LoadPicture(path);
    if (picture.isNull()) Fail(QStringLiteral("can't read ") + path);
    pictures.append(picture);
  }
  return pictures;
}

QImage LoadOne(const QString& path) {
  const QImage picture = LoadPicture(path);
  if (picture.isNull()) Fail(QStringLiteral("can't read ") + path);
  return picture;
}

void Save(const QImage& sheet, const QString& name) {
  const QString path = g_folder + "/" + name;
  if (!QDir().mkpath(g_folder) || !sheet.save(path)) {
    Fail(QStringLiteral("can't write ") + path);
    return;
  }
  std::printf("%s\n", qPrintable(path));
}

void ExerciseWindowPictures() {
  // The sizes in the captions are text only; each picture is drawn at its own size times the row's
  // scale.
  QList<Row> rows = {
      {"pictures_kitchen_tools 厨具 (105 × 105)", LoadList("pictures_kitchen_tools", 9), 1},
      {"pictures_fruit 水果 (105 × 105)", LoadList("pictures_fruit", 9), 1},
      {"pictures_birds 鸟 (105 × 105)", LoadList("pictures_birds", 9), 1},
  };
  // Pairs of a list folder and the words for its caption, twelve pictures each.
  const char* lists[][2] = {{"icons_plants", "植物"}, {"icons_birds", "鸟"}, {"icons_clothes", "衣服"},
                            {"icons_insects", "昆虫与小动物"}, {"icons_aircraft_ships", "飞行器与船"},
                            {"icons_road_vehicles", "道路车辆"}};
  for (const auto& list : lists)
    rows.append({QStringLiteral("%1 %2 (72 × 72)").arg(list[0], QString::fromUtf8(list[1])), LoadList(list[0], 12), 1});
  Save(RenderSheet(rows), "exercise-picture-lists.png");

  // The intro digits are drawn at 37/72 of their size. The empty-titled row sits under the
  // answer_marks caption, which names both lists.
  Save(RenderSheet({
           {"exercise_digits (72 × 72)", LoadList("exercise_digits", 13), 1},
           {"intro_digits, shown at 37 × 37", LoadList("intro_digits", 13), 37.0 / 72},
           {"drill_digits (72 × 72)", LoadList("drill_digits", 13), 1},
           {"answer_marks (128 × 128) and exercise_progress_marks (18 × 18, shown × 3)", LoadList("answer_marks", 2), 1},
           {"", LoadList("exercise_progress_marks", 2), 3},
           {"exercise_leave_button, exercise_next_card_button, drill_previous_button, drill_next_button, drill_back_button",
            {LoadOne(":/pic/exercise_leave_button.png"), LoadOne(":/pic/exercise_next_card_button.png"),
             LoadOne(":/pic/drill_previous_button.png"), LoadOne(":/pic/drill_next_button.png"),
             LoadOne(":/pic/drill_back_button.png")},
            1},
       }),
       "marks-digits-buttons.png");

  Save(RenderSheet({
           {"exercise_moving_path_target (275 × 193), exercise_moving_path_count (313 × 193), exercise_score_card (469 × 349)",
            {LoadOne(":/pic/exercise_moving_path_target.png"), LoadOne(":/pic/exercise_moving_path_count.png"), LoadOne(":/pic/exercise_score_card.jpg")},
            1},
           {"exercise_colour_field, exercise_score_backdrop, intro_background (shown at 1/3)",
            {LoadOne(":/pic/exercise_colour_field.jpg"), LoadOne(":/pic/exercise_score_backdrop.jpg"), LoadOne(":/pic/intro_background.jpg")},
            1.0 / 3},
       }),
       "exercise-backgrounds.png");
}

// The pictures with the texts and pictures the windows put on them, at the layout's places.
void PanelMockUps() {
  // Conversion to a premultiplied ARGB format lets QPainter draw on pictures that were read in
  // formats it cannot paint on, such as indexed ones.
  QImage targetPanel = LoadOne(":/pic/exercise_moving_path_target.png").convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QImage countPanel = LoadOne(":/pic/exercise_moving_path_count.png").convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QImage scoreCard = LoadOne(":/pic/exercise_score_card.jpg").convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // Stretched to 960 × 600 regardless of aspect, because the positions below are given for that
  // size.
  QImage intro = LoadOne(":/pic/intro_background.jpg").scaled(960, 600, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  {
    QPainter p(&targetPanel);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(MakeFont(QStringLiteral("微软雅黑"), 19));
    // drawText at a point takes the baseline, so adding the ascent puts the top of the text at y =
    // 22.
    p.drawText(40, 22 + p.fontMetrics().ascent(), QStringLiteral("请记忆图片出现的次数"));
    p.drawImage(QRect(85, 58, 105, 105), LoadOne(":/imagelists/pictures_fruit/5.png"));
  }
  {
    QPainter p(&countPanel);
    p.setFont(MakeFont(QStringLiteral("微软雅黑"), 16, true));
    p.drawText(80, 33 + p.fontMetrics().ascent(), QStringLiteral("请选择图片出现的次数"));
    p.setFont(MakeFont(QStringLiteral("华文中宋"), 19));
    // Four 13 × 13 choice circles at these left edges, each followed by its number 3, 4, 5 or 6.
    // The text is set 4 pixels above the ascent-based baseline.
    const int lefts[] = {41, 112, 181, 249};
    for (int i = 0; i < 4; ++i) {
      p.setPen(Qt::black);
      p.setBrush(Qt::white);
      p.drawEllipse(lefts[i], 144, 13, 13);
      p.drawText(lefts[i] + 18, 140 + p.fontMetrics().ascent() - 4, QString::number(i + 3));
    }
  }
  {
    QPainter p(&scoreCard);
    p.setFont(MakeFont(QStringLiteral("宋体"), 21, true));
    p.setPen(QColor(0, 0, 0x80));
    p.drawText(QRect(26, 25, 415, 50), Qt::AlignCenter, QStringLiteral("舒尔特表训练"));
    const char* names[] = {"你的成绩:", "正确数:", "错误数:"};
    const char* values[] = {"4", "2", "0"};
    // Each row is 38 pixels below the last, with tops at 109, 147 and 185. The values sit 5 pixels
    // higher, in a larger font.
    for (int i = 0; i < 3; ++i) {
      p.setPen(Qt::black);
      p.setFont(MakeFont(QStringLiteral("宋体"), 20));
      p.drawText(70, 109 + 38 * i + p.fontMetrics().ascent(), QString::fromUtf8(names[i]));
      p.setPen(Qt::red);
      p.setFont(MakeFont(QStringLiteral("Tahoma"), 21));
      p.drawText(284, 104 + 38 * i + p.fontMetrics().ascent(), QString::fromUtf8(values[i]));
    }
    p.setPen(QColor(0xC0, 0xC0, 0xC0));
    p.setFont(MakeFont(QStringLiteral("微软雅黑"), 16));
    p.drawText(70, 226 + p.fontMetrics().ascent(), QStringLiteral("恭喜你，本项训练已经达标！"));
    p.setPen(Qt::black);
    p.setBrush(QColor(0xF0, 0xF0, 0xF0));
    // The button frame and its centred caption share the same 76 × 27 rectangle at (203, 277).
    p.drawRect(203, 277, 76, 27);
    p.setFont(MakeFont(QStringLiteral("微软雅黑"), 9));
    p.drawText(QRect(203, 277, 76, 27), Qt::AlignCenter, QStringLiteral("下个训练"));
  }
  {
    QPainter p(&intro);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setPen(QColor(0, 0, 0x80));
    p.setFont(MakeFont(QStringLiteral("田氏颜体大字库"), 35));
    p.drawText(QRect(0, 50, intro.width(), 60), Qt::AlignCenter, QStringLiteral("曼陀罗卡训练"));
    p.setFont(MakeFont(QStringLiteral("微软雅黑"), 24));
    // The leading spaces of the text indent its first line; the box leaves 70 pixels on each side
    // and 50 pixels at the bottom.
    p.drawText(QRect(70, 160, intro.width() - 140, intro.height() - 210), Qt::TextWordWrap,
               QStringLiteral("          集中注意力，看清楚图片及全部颜色，待图片消失后，从右上角选出各种颜色的补色，"
                              "填补到相对应的空白区域里。"));
    // A dark box the countdown box's size, 89 × 41, 10 pixels in from the right edge. It holds two
    // 37 × 37 digits laid out as CountdownBox::Show draws a value below ten: picture 10 in the
    // tens place, then 4.
    p.fillRect(intro.width() - 99, 20, 89, 41, QColor(0x10, 0x10, 0x10));
    p.drawImage(QRect(intro.width() - 97, 22, 37, 37), LoadOne(":/imagelists/intro_digits/10.png"));
    p.drawImage(QRect(intro.width() - 60, 22, 37, 37), LoadOne(":/imagelists/intro_digits/4.png"));
  }
  Save(RenderSheet({{"target and count panels of the exercise window, the score card", {targetPanel, countPanel, scoreCard}, 1},
                    {"The intro page at 960 × 600", {intro}, 1}}),
       "exercise-mock-ups.png");
}

void DrillWindowPictures() {
  // colour_cards is read twice, all 11 pictures each time, so one unreadable card counts as two
  // failures. mid(6) takes indices 6 to 10.
  Save(RenderSheet({
           {"gaze_figures (256 × 256, shown at 1/2)", LoadList("gaze_figures", 5), 0.5},
           {"colour_cards 0-5 (255 × 170)", LoadList("colour_cards", 11).mid(0, 6), 1},
           {"colour_cards 6-10", LoadList("colour_cards", 11).mid(6), 1},
       }),
       "drill-pictures.png");
}

// The cards are read from the source tree on disk rather than from resources. Each half holds five
// numbers, 1–5 and then 6–10, with a coloured (s) and an outline (n) picture for each.
void MandalaCards() {
  QList<Row> rows;
  for (int half = 0; half < 2; ++half) {
    QList<QImage> coloured, outlines;
    for (int n = half * 5 + 1; n <= half * 5 + 5; ++n) {
      // arg(n, 2, 10, '0') zero-pads to two digits, so 7 gives …/pic/07 and the files read are
      // 07s.jpg and 07n.jpg.
      const QString stem = QStringLiteral(MORVA_SOURCE_DIR "/resources/program/pic/%1").arg(n, 2, 10, QLatin1Char('0'));
      coloured.append(LoadOne(stem + "s.jpg"));
      outlines.append(LoadOne(stem + "n.jpg"));
    }
    // For half 1 this caption reads pic/06s.jpg … 10s.jpg.
    rows.append({QStringLiteral("pic/%1s.jpg … %2s.jpg").arg(half * 5 + 1, 2, 10, QLatin1Char('0')).arg(half * 5 + 5, 2, 10, QLatin1Char('0')), coloured, 1});
    rows.append({QStringLiteral("pic/%1n.jpg … %2n.jpg").arg(half * 5 + 1, 2, 10, QLatin1Char('0')).arg(half * 5 + 5, 2, 10, QLatin1Char('0')), outlines, 1});
  }
  Save(RenderSheet(rows), "mandala-cards.png");
}

// ------------------------------------------------------------------ window pictures and mock-ups

using namespace pictures;

// Tiles start at the rectangle's top-left, but their shade follows the parity of the absolute
// coordinates.
void Checkerboard(QPainter& p, const QRect& r) {
  for (int y = r.top(); y < r.bottom(); y += 8)
    for (int x = r.left(); x < r.right(); x += 8)
      p.fillRect(x, y, 8, 8, ((x + y) / 8) % 2 ? QColor(0xE4, 0xE4, 0xE4) : QColor(0xF8, 0xF8, 0xF8));
}

// Pictures in rows, each with its name under it, wrapped at a fixed width.
QImage NamedSheet(const QList<QPair<QString, QImage>>& items, qreal scale) {
  // Places pictures left to right. Each place is at least 90 pixels wide so that its label fits,
  // and a row wraps when the next picture would pass width − gap. Example: from x = 14, a picture
  // drawn 300 wide moves x to 328, while one 40 wide still moves it by 90 + 14.
  const int width = 1400, gap = 14, label = 18;
  QList<QRect> places;
  int x = gap, y = gap, row = 0;
  for (const auto& [name, image] : items) {
    const QSize s = (QSizeF(image.size()) * scale).toSize();
    if (x + s.width() > width - gap) {
      x = gap;
      // The next row starts below the tallest picture of this row, its 18-pixel label band and a
      // gap.
      y += row + label + gap;
      row = 0;
    }
    places.append(QRect(QPoint(x, y), s));
    x += std::max(s.width(), 90) + gap;
    row = std::max(row, s.height());
  }
  // The height follows from the last row's top, its tallest picture, the label band and a gap.
  QImage sheet(width, y + row + label + gap, QImage::Format_RGB32);
  QPainter p(&sheet);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  Checkerboard(p, sheet.rect());
  p.setFont(MakeFont(QStringLiteral("Tahoma"), 7));
  p.setPen(QColor(40, 50, 70));
  for (int i = 0; i < items.size(); ++i) {
    p.drawImage(places[i], items[i].second);
    // The label sits 2 pixels under the picture, in a box at least 90 pixels wide.
    p.drawText(QRect(places[i].left(), places[i].bottom() + 2, std::max(places[i].width(), 90), label),
               Qt::AlignLeft | Qt::AlignTop, items[i].first);
  }
  return sheet;
}

// The last part of a path: :/pic/a.png gives a.png.
QString ShortName(const QString& path) { return path.section('/', -1); }

void WindowSheets() {
  QList<QPair<QString, QImage>> big, small;
  // Pictures wider than 300 pixels go on a sheet drawn at half size; the rest are drawn at full
  // size.
  for (const Picture& p : kPictures) (p.width > 300 ? big : small).append({ShortName(p.path), LoadOne(p.path)});
  // Each face adds two buttons, :/pic/<name>.png and its .hot variant :/pic/<name>.hot.png.
  for (const Face& f : kFaces)
    for (const char* variant : {"", ".hot"}) {
      const QString path = QStringLiteral(":/pic/%1%2.png").arg(f.name, variant);
      small.append({ShortName(path), LoadOne(path)});
    }
  Save(NamedSheet(big, 0.5), "window-backgrounds-and-frames.png");
  Save(NamedSheet(small, 1), "window-buttons.png");
  QList<QPair<QString, QImage>> lists;
  // Only the indices in shown are read. Each label drops the folder name up to its first dot, so
  // a.b gives b, while the picture is read from the full folder.
  for (const List& l : kLists)
    for (int i : l.shown)
      lists.append({QStringLiteral("%1/%2").arg(QString(l.folder).section('.', 1), QString::number(i)),
                    LoadOne(QStringLiteral(":/imagelists/%1/%2.png").arg(l.folder).arg(i))});
  Save(NamedSheet(lists, 1), "window-image-lists.png");
  QList<QPair<QString, QImage>> tiny;  // the small marks, enlarged to judge their edges
  // Pictures at most 24 pixels wide are drawn a second time at four times their size.
  for (const auto& item : lists)
    if (item.second.width() <= 24) tiny.append(item);
  Save(NamedSheet(tiny, 4), "window-small-marks-x4.png");

  // The start window as the learner sees it: background, centred frame, enter and close buttons.
  {
    QImage shot(900, 560, QImage::Format_RGB32);
    QPainter p(&shot);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(shot.rect(), LoadOne(":/pic/start_background.jpg"));
    // Centres the 649 × 401 panel with integer division: o = (125, 79). The buttons are placed
    // relative to o, so they move with the panel.
    const QPoint o((900 - 649) / 2, (560 - 401) / 2);
    p.drawImage(o, LoadOne(":/pic/start_panel.png"));
    p.drawImage(o + QPoint(397, 262), LoadOne(":/pic/start_enter_button.png"));
    p.drawImage(o + QPoint(609, 32), LoadOne(":/pic/start_close.png"));
    p.setFont(MakeFont(QStringLiteral("微软雅黑"), 10));
    p.setPen(QColor(0xFF, 0x9A, 0x40));
    p.drawText(QRect(o + QPoint(470, 306), QSize(80, 19)), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("更新课件"));
    Save(shot, "mockup-start-window.png");
  }
  // The main window's frame with its tool bar, the current-lesson label and the lesson entry buttons.
  {
    QImage shot(1075, 769, QImage::Format_RGB32);
    QPainter p(&shot);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(shot.rect(), LoadOne(":/pic/main_background.jpg"));
    // Centres the 928 × 690 frame: o = (73, 39). The tool bar, label and page are all placed
    // relative to it.
    const QPoint o((1075 - 928) / 2, (769 - 690) / 2);
    p.drawImage(o, LoadOne(":/pic/main_frame.png"));
    p.drawImage(o + QPoint(858, 14), LoadOne(":/pic/main_minimise.png"));
    p.drawImage(o + QPoint(886, 14), LoadOne(":/pic/main_close.hot.png"));
    const char* tools[] = {"main_tool_training_system", "main_tool_growth_record", "main_tool_eye_quotient", "main_tool_attention", "main_tool_schulte",
                           "main_tool_mandala", "main_tool_view_span", "main_tool_silent_reading", "main_tool_reading", "main_tool_student_centre"};
    // Ten tool buttons, 84 pixels apart; only the third is drawn in its .hot variant.
    for (int i = 0; i < 10; ++i)
      p.drawImage(o + QPoint(46 + i * 84, 118), LoadOne(QStringLiteral(":/pic/%1%2.png").arg(tools[i], i == 2 ? ".hot" : "")));
    p.setFont(MakeFont(QStringLiteral("微软雅黑"), 11, true));
    p.setPen(Qt::white);
    p.drawText(QRect(o + QPoint(40, 206), QSize(300, 24)), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("当前课程：第3课"));
    // The lesson page sits at (29, 240) within the frame. Its four stage buttons are 130 pixels
    // apart, and the second is drawn in its .hot variant.
    const QPoint page = o + QPoint(29, 240);
    p.drawImage(page, LoadOne(":/pic/main_page_background.jpg"));
    const char* stages[] = {"main_stage_eye_quotient", "main_stage_method_practice", "main_stage_self_use", "main_stage_lesson_results"};
    for (int i = 0; i < 4; ++i)
      p.drawImage(page + QPoint(170 + i * 130, 24), LoadOne(QStringLiteral(":/pic/%1%2.png").arg(stages[i], i == 1 ? ".hot" : "")));
    p.drawImage(page + QPoint(730, 350), LoadOne(":/imagelists/back_start_buttons/2.png"));
    Save(shot, "mockup-main-window.png");
  }
}


}  // namespace
}  // namespace morva

int main(int argc, char** argv) {
  // The offscreen platform must be set before QGuiApplication is constructed, so the tool runs
  // without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // Installed before any sheet is drawn, since every caption and mock-up text asks for a font.
  morva::InstallFontSubstitutions();
  // The first argument is read in the local 8-bit encoding; otherwise the folder is under the
  // build folder.
  morva::g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(MORVA_BUILD_DIR "/contact-sheets");
  morva::ExerciseWindowPictures();
  morva::PanelMockUps();
  morva::DrillWindowPictures();
  morva::MandalaCards();
  morva::WindowSheets();
  // Every sheet has been attempted by now, and any failure along the way gives exit status 1.
  return morva::g_failures == 0 ? 0 : 1;
}
