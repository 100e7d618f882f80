// The contents of the main window's pages: the main tool bar, the lesson entry page, the training-item
// labels and the drill pages. Their handlers live in main_window_toolbar.cpp and
// main_window_drills.cpp.
#include <QPainter>
#include <map>
#include <tuple>

#include "exercises/kinds/logic/schulte_table.h"
#include "platform/list_controls.h"
#include "platform/radio_group.h"
#include "platform/fonts.h"
#include "platform/image_codec.h"
#include "shell/launchers.h"
#include "shell/main_window.h"
#include "services/sounds.h"
#include "services/window_pictures.h"

namespace morva {

namespace {

// Navy is the colour of most page texts and the stage captions; teal is the colour of the main
// tool bar's captions, the drawn button captions and the meditation track names.
const TColor kNavyText = clNavy;
const TColor kTeal = RGB(0, 128, 128);

// Keeps one image list per folder name in a function-local map and loads a folder only when its
// list has no images yet, so each folder is read once and later calls return the cached list. A
// folder that loads no images is tried again on every call. The returned reference stays valid
// because inserting into a std::map never moves existing elements.
TImageList& PageImages(const char* folder) {
  static std::map<QString, TImageList> lists;
  TImageList& list = lists[QLatin1String(folder)];
  if (list.Images.empty()) list.LoadFolder(QLatin1String(folder));
  return list;
}

// An index outside the folder's list gives an empty picture instead of failing. For example, index
// 40 from a list of 30 images returns TPicture(), and CaptionedPicture then draws the caption
// alone because it skips a null icon.
TPicture ListPicture(const char* folder, int index) {
  const TImageList& list = PageImages(folder);
  return index >= 0 && index < list.Count() ? list.Images[size_t(index)] : TPicture();
}

// A text button's face: its icon above its caption; the hot face has a light tile behind them.
// Drawn when the button is first drawn (the hot face when the pointer first comes over it).
TPicture CaptionedPicture(const TPicture& icon, const QString& caption, QSize size, bool hot) {
  // The lambda captures its arguments by value because drawing is deferred until the face is first
  // needed, after the caller's locals are gone.
  return TPicture::Deferred([icon, caption, size, hot] {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (hot) {
      p.setPen(QPen(QColor(240, 160, 70), 1));
      p.setBrush(QColor(255, 244, 226));
      // The tile is inset by 1.5 px so the 1-px antialiased border falls wholly inside the image
      // instead of being clipped at its edge.
      p.drawRoundedRect(QRectF(image.rect()).adjusted(1.5, 1.5, -1.5, -1.5), 8, 8);
    }
    // The icon is at most 48 px and leaves 34 px of the height for the margins and caption. Every
    // button in this file is 96 to 98 px high, so each gets 48; a button shorter than 82 px would
    // get a smaller icon.
    const int iconSide = std::min(48, size.height() - 34);
    if (!icon.isNull()) p.drawImage(QRect((size.width() - iconSide) / 2, 8, iconSide, iconSide), icon);
    p.setFont(PixelFont(QStringLiteral("微软雅黑"), 14, kTeal, true).ToQFont());
    p.setPen(ToQColor(kTeal));
    // The caption box begins 2 px under the icon (top = 10 + iconSide) and its height of
    // size.height() - iconSide - 10 takes it exactly to the bottom edge.
    p.drawText(QRect(0, 8 + iconSide + 2, size.width(), size.height() - iconSide - 10), Qt::AlignHCenter | Qt::AlignTop,
               caption);
    return image;
  });
}

// The icon of a Schulte table button: its grid of cells.
QImage SchulteIcon(int cells) {
  // If SchulteSizeFor gives no grid for the cell count, the icon stays fully transparent, with no
  // tile drawn.
  QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  const auto size = SchulteSizeFor(cells);
  if (!size) return image;
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF tile(3, 3, 42, 42);
  p.setPen(QPen(QColor(186, 208, 236), 1));
  p.setBrush(QColor(240, 247, 255));
  p.drawRoundedRect(tile, 8, 8);
  // The grid is the tile inset by 7 px on each side, a 28 × 28 area starting at (10, 10).
  const QRectF grid = tile.adjusted(7, 7, -7, -7);
  p.setPen(QPen(QColor(30, 111, 217), 1));
  for (int r = 0; r < size->rows; ++r) {
    for (int c = 0; c < size->columns; ++c) {
      // Positions and sizes use floating-point division so the cells fill the grid exactly with no
      // rounding gap. For a 5 by 5 size each cell is 28 / 5 = 5.6 px and column 2 starts at 10 +
      // 11.2.
      const QRectF cell(grid.left() + grid.width() * c / size->columns, grid.top() + grid.height() * r / size->rows,
                        grid.width() / size->columns, grid.height() / size->rows);
      // This makes a checkerboard: cells where r + c is even, including the top-left one, are
      // light blue and the others white.
      p.setBrush((r + c) % 2 ? QColor(255, 255, 255) : QColor(214, 232, 252));
      p.drawRect(cell);
    }
  }
  return image;
}

// Both faces take their size from the bar's current ButtonWidth and ButtonHeight, so those must be
// set before buttons are added (AddCentredToolBar does this). The hot face is the same icon and
// caption with the tile behind them.
TToolButton* AddTextButton(TToolBar* bar, const QString& name, const QString& caption, const TPicture& icon) {
  TToolButton* b = bar->AddButton(name, caption);
  const QSize size(bar->ButtonWidth, bar->ButtonHeight);
  b->Picture = CaptionedPicture(icon, caption, size, false);
  b->HotPicture = CaptionedPicture(icon, caption, size, true);
  b->setCursor(Qt::PointingHandCursor);
  b->setAccessibleName(caption);
  return b;
}

// A tool bar of `columns` by `rows` buttons of one size, centred across a page at `top`.
TToolBar* AddCentredToolBar(QWidget* page, const char* name, QSize button, int columns, int rows, int top) {
  // 864 is the width of the pages built here. The left edge centres the whole grid: for Schulte
  // tables, 5 × 111 = 555 gives left (864 - 555) / 2 = 154 and height 2 × 98 = 196. The buttons
  // themselves are not positioned here.
  auto* bar = new TToolBar(page, QLatin1String(name));
  bar->ButtonWidth = button.width();
  bar->ButtonHeight = button.height();
  bar->SetBounds((864 - columns * button.width()) / 2, top, columns * button.width(), rows * button.height());
  return bar;
}

// AutoSize is turned off so the given bounds hold and long text wraps inside them rather than
// widening the label.
TLabel* AddText(TControl* parent, const char* name, QRect bounds, int pixels, TColor color, const QString& text,
                bool bold = false) {
  auto* label = new TLabel(parent, QLatin1String(name));
  label->AutoSize = false;
  label->WordWrap = true;
  label->SetFont(PixelFont(QStringLiteral("微软雅黑"), pixels, color, bold));
  label->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
  label->SetCaption(text);
  return label;
}

// A picture button of back_start_buttons (2 back, 5 start) at the lower right of a page.
TSpeedButton* AddPageButton(TControl* parent, const char* name, int picture, int right, int bottom) {
  // `right` and `bottom` give the button's lower-right corner inside `parent`. With 844 and 389
  // the 110 × 36 button lands at (734, 353). Picture 2 is named 返回 for accessibility and any other
  // picture 开始训练.
  auto* b = new TSpeedButton(parent, QLatin1String(name));
  b->Flat = true;
  b->Glyph = ListPicture("back_start_buttons", picture);
  b->SetBounds(right - 110, bottom - 36, 110, 36);
  b->setCursor(Qt::PointingHandCursor);
  b->setAccessibleName(picture == 2 ? QStringLiteral("返回") : QStringLiteral("开始训练"));
  return b;
}

// The background fills the whole sheet, is named after the sheet, and is asked for at the page
// size of 864 × 405.
TImage* AddBackground(TTabSheet* sheet) {
  auto* image = new TImage(sheet, sheet->Name() + QStringLiteral("Background"));
  image->Stretch = true;
  image->SetPicture(WindowPicture("main_page_background", QSize(864, 405)));
  image->SetAlign(TAlign::alClient);
  return image;
}

}  // namespace

// The main tool bar, left to right: each button's object name, the name of its pictures, caption and
// the page it opens.
struct MainWindow::ToolBarEntry {
  // `button` names the member that BuildToolBar fills with the made button, and `open` is the
  // handler that a click runs.
  const char* name;
  const char* picture;
  const char* caption;
  TToolButton* MainWindow::*button;
  void (MainWindow::*open)();
};
// The entries' order is the buttons' left-to-right order on the bar.
const MainWindow::ToolBarEntry MainWindow::kToolBar[] = {
    {"trainingSystemButton", "main_tool_training_system", "训练体系", &MainWindow::trainingSystemButton_, &MainWindow::OpenCoursePanel},
    {"growthRecordButton", "main_tool_growth_record", "成长记录", &MainWindow::growthRecordButton_, &MainWindow::OpenStatisticsPage},
    {"eyeQuotientButton", "main_tool_eye_quotient", "眼商训练", &MainWindow::eyeQuotientButton_, &MainWindow::OpenEyeQuotientPage},
    {"attentionButton", "main_tool_attention", "注意力训练", &MainWindow::attentionButton_, &MainWindow::OpenAttentionPage},
    {"schulteButton", "main_tool_schulte", "舒尔特表", &MainWindow::schulteButton_, &MainWindow::OpenSchultePage},
    {"mandalaButton", "main_tool_mandala", "曼陀罗卡", &MainWindow::mandalaButton_, &MainWindow::OpenMandalaPage},
    {"viewSpanButton", "main_tool_view_span", "视幅扩展", &MainWindow::viewSpanButton_, &MainWindow::OpenViewSpanPage},
    {"silentReadingButton", "main_tool_silent_reading", "无声阅读", &MainWindow::silentReadingButton_, &MainWindow::OpenWordGroupPage},
    {"readingButton", "main_tool_reading", "阅读训练", &MainWindow::readingButton_, &MainWindow::OpenReadingPage},
    {"studentCentreButton", "main_tool_student_centre", "学员中心", &MainWindow::studentCentreButton_, &MainWindow::OpenStudentCentrePage},
};

// The stage buttons of the lesson entry page: object name, the name of its pictures, caption, the text
// shown under the bar while the pointer is over it, and what a click starts.
struct MainWindow::StageEntry {
  // DescribeStage finds a button's text by comparing `button` members, and BuildEntryPage connects
  // `enter` to the click.
  const char* name;
  const char* picture;
  const char* caption;
  const char* description;
  TToolButton* MainWindow::*button;
  void (MainWindow::*enter)();
};
const MainWindow::StageEntry MainWindow::kStages[] = {
    {"eyeQuotientStageButton", "main_stage_eye_quotient", "   眼商训练   ",
     "    此部分通过科学的视点移动、视觉综合、全脑影像、瞬间感知、视幅扩展、视觉集中、视幅范围等训练，迅速提升训练者的记忆力以及眼睛对文字的捕捉能力。",
     &MainWindow::eyeQuotientStageButton_, &MainWindow::EnterEyeQuotientStage},
    {"methodPracticeButton", "main_stage_method_practice", "方法实战",
     "    此训练是眼商训练的进一步升华，大量精选的文章结合三大快速阅读方法，不仅让训练者快速掌握三大快速阅读方法，还能扩大训练者的知识面和阅读效率。",
     &MainWindow::methodPracticeButton_, &MainWindow::EnterMethodPractice},
    {"selfUseButton", "main_stage_self_use", "自主运用",
     "    此部分为了让训练者灵活自主的运用快速阅读方法，系统专门为训练者提供了2篇文章。在阅读的时候一定要运用快速阅读的方法进行阅读，"
     "阅读完每篇文章后回答相关的问题，回答完后，系统会自动显示阅读效果和得分。",
     &MainWindow::selfUseButton_, &MainWindow::EnterSelfUse},
    {"lessonResultsButton", "main_stage_lesson_results", "本节成绩",
     "    此部分能让训练者非常清晰地看到自己每个部分的训练效果。因此每次完成眼商训练、方法实战、自主运用这三部分训练题目后，你的得分会立刻显示出来。",
     &MainWindow::lessonResultsButton_, &MainWindow::ShowItemResults},
};


// The caption is decoded as UTF-8 because the table holds Chinese literals, while the object and
// picture names are plain ASCII read as Latin-1.
void MainWindow::BuildToolBar() {
  mainToolBar_ = new TToolBar(contentPanel_, "mainToolBar");
  mainToolBar_->ButtonWidth = 83;
  mainToolBar_->ButtonHeight = 95;
  mainToolBar_->SetBounds(46, 118, 847, 96);
  for (const ToolBarEntry& entry : kToolBar) {
    const QString name = QLatin1String(entry.name);
    const QString caption = QString::fromUtf8(entry.caption);
    TToolButton* b = mainToolBar_->AddButton(name, caption);
    b->SetFont(PixelFont("微软雅黑", 14, kTeal));
    const QString picture = QLatin1String(entry.picture);
    b->Picture = WindowPicture(picture, QSize(83, 95));
    // The normal face comes from WindowPicture at 83 × 95, and the hot face is loaded from the
    // resource ":/pic/<picture>.hot.png".
    b->HotPicture = LoadPicture(QStringLiteral(":/pic/%1.hot.png").arg(picture));
    b->setCursor(Qt::PointingHandCursor);
    b->setAccessibleName(caption);
    // The member-function pointer is captured by value so each button calls its own entry's page
    // opener.
    b->OnClick = [this, open = entry.open] { (this->*open)(); };
    // This writes the new button into the member the entry names, so fields such as readingButton_
    // are valid only after BuildToolBar has run.
    this->*entry.button = b;
  }
  // The ten buttons stand centred in the bar.
  const int offset = (mainToolBar_->Width() - int(mainToolBar_->Buttons.size()) * mainToolBar_->ButtonWidth) / 2;
  // Every button moves right by the same amount. Ten 83-px buttons take 830 of the bar's 847 px,
  // so each shifts by (847 - 830) / 2 = 8 px with integer division.
  for (TToolButton* b : mainToolBar_->Buttons) b->SetLeft(b->Left() + offset);
}

// The background is built here directly instead of through AddBackground, so its object name is
// "entryBackground".
void MainWindow::BuildEntryPage() {
  auto* entryBackground = new TImage(lessonEntryPage_, "entryBackground");
  entryBackground->Stretch = true;
  entryBackground->SetPicture(WindowPicture("main_page_background", QSize(864, 405)));
  entryBackground->SetAlign(TAlign::alClient);
  // Four 105-px buttons make a 420-px bar, so its left edge is (864 - 420) / 2 = 222 and it stands
  // 30 px from the top.
  stageToolBar_ = AddCentredToolBar(lessonEntryPage_, "stageToolBar", {105, 93}, 4, 1, 30);
  for (const StageEntry& stage : kStages) {
    const QString name = QLatin1String(stage.name);
    TToolButton* b = stageToolBar_->AddButton(name, QString::fromUtf8(stage.caption));
    b->SetFont(PixelFont("微软雅黑", 16, clNavy, true));
    b->Picture = LoadPicture(QStringLiteral(":/pic/%1.png").arg(QLatin1String(stage.picture)));
    b->HotPicture = LoadPicture(QStringLiteral(":/pic/%1.hot.png").arg(QLatin1String(stage.picture)));
    b->setCursor(Qt::PointingHandCursor);
    b->OnClick = [this, enter = stage.enter] { (this->*enter)(); };
    // Hovering a stage button replaces the text under the bar with that stage's description
    // (DescribeStage).
    b->OnMouseEnter = [this, b] { DescribeStage(b); };
    this->*stage.button = b;
  }

  // The starting text is the eye-quotient description without the four leading spaces that the
  // kStages entries carry. BuildItemLabels later copies this caption, so it must still be the
  // starting text then.
  stageDescription_ = AddText(lessonEntryPage_, "stageDescription", {107, 144, 652, 145}, 16, kNavyText,
                    QStringLiteral("此部分通过科学的视点移动、视觉综合、全脑影像、瞬间感知、视幅扩展、视觉集中、视幅范围等训练，"
                                   "迅速提升训练者的记忆力以及眼睛对文字的捕捉能力。"));
  entryBackPanel_ = new TPanel(lessonEntryPage_, "entryBackPanel");
  // The panel sits 10 px from the page's right and bottom edges at (724, 349). Inside it the back
  // button's corner at (120, 41) places the button at (10, 5).
  entryBackPanel_->SetBounds(864 - 140, 405 - 56, 130, 46);
  entryBackButton_ = AddPageButton(entryBackPanel_, "entryBackButton", 2, 120, 41);
}

// A button is matched by comparing the member each entry names, so this works only after
// BuildEntryPage has stored them. A button matching no entry leaves the text as it is but still
// plays the button sound.
void MainWindow::DescribeStage(TToolButton* button) {
  for (const StageEntry& stage : kStages) {
    if (this->*stage.button == button) stageDescription_->SetCaption(QString::fromUtf8(stage.description));
  }
  PlayButtonSound();
}

void MainWindow::BuildItemLabels() {
  // The course panel's overview makes room for the labels under its two texts.
  courseOverview_->SetBounds(150, 14, 710, 384);
  focusHeading_->SetTop(52);
  focusText_->SetBounds(110, 52, 560, 46);
  purposeHeading_->SetTop(104);
  purposeText_->SetBounds(110, 104, 560, 46);

  // The 18 kinds, then the three reading modes and free reading.
  static const char* const itemCaptions[22] = {
      "横向之字", "纵向之字", "8  字 形", "对 角 线", "小鹿乱撞", "一箭双雕",
      "数字闪卡", "字符闪卡", "字母闪卡", "综合闪卡", "舒尔特表", "与众不同",
      "曼陀罗卡", "物归原位", "句群挑一", "图组闪视", "色卡还序", "图片配对",
      "线式阅读", "直式阅读", "面式阅读", "自主阅读",
  };
  // One marker image is shared by all course labels and starts hidden.
  courseItemMarker_ = new TImage(courseOverview_, "courseItemMarker");
  courseItemMarker_->SetBounds(0, 0, 79, 31);
  courseItemMarker_->SetPicture(WindowPicture("main_course_item_marker", QSize(79, 31)));
  courseItemMarker_->SetVisible(false);
  // The 22 labels fill a grid row by row, five to a row, with the last row holding two. Label 13
  // goes to column 13 % 5 = 3 (left 447) and row 13 / 5 = 2 (top 259).
  const int courseLefts[] = {108, 220, 335, 447, 561};
  const int courseTops[] = {179, 219, 259, 299, 339};
  for (int i = 0; i < 22; ++i) {
    auto* label = new TLabel(courseOverview_, QStringLiteral("courseItem%1").arg(i + 1));
    label->SetFont(PixelFont(QStringLiteral("微软雅黑"), 16, clNavy));
    label->SetCaption(QString::fromUtf8(itemCaptions[i]));
    label->SetLeft(courseLefts[i % 5]);
    label->SetTop(courseTops[i / 5]);
    label->setCursor(Qt::PointingHandCursor);
    // A kind starts singly; a reading label opens the lesson entry page.
    if (i < 18) {
      // Label i starts kind i + 1, so the first label (横向之字) starts kind 1 and the eighteenth
      // starts kind 18.
      label->OnClick = [kind = i + 1] { StartSingleKind(kind); };
    } else {
      // The four reading labels all go through EnterLesson, which refuses entry when no lesson is
      // in hand or the lesson before it is not passed.
      label->OnClick = [this] { EnterLesson(); };
    }
    courseItemLabels_[size_t(i)] = label;
  }

  AddBackground(eyeQuotientPage_);
  eyeQuotientMenu_ = new TPanel(eyeQuotientPage_, "eyeQuotientMenu");
  eyeQuotientMenu_->SetAlign(TAlign::alClient);
  eyeQuotientTitle_ = AddText(eyeQuotientMenu_, "eyeQuotientTitle", {136, 30, 600, 32}, 22, clNavy, QStringLiteral("眼商专项训练项目"), true);
  eyeQuotientTextPanel_ = new TPanel(eyeQuotientMenu_, "eyeQuotientTextPanel");
  eyeQuotientTextPanel_->SetBounds(136, 72, 620, 80);
  eyeQuotientTextPanel_->SetEnabled(false);
  // The eye-quotient menu text is a copy of the entry page's starting description taken at this
  // moment, so later hovers over stage buttons do not change it.
  eyeQuotientText_ = AddText(eyeQuotientTextPanel_, "eyeQuotientText", {0, 0, 620, 80}, 16, clNavy, stageDescription_->Caption());
  menuItemMarker_ = new TImage(eyeQuotientMenu_, "menuItemMarker");
  menuItemMarker_->SetBounds(0, 0, 79, 31);
  menuItemMarker_->SetPicture(WindowPicture("main_menu_item_marker", QSize(79, 31)));
  menuItemMarker_->SetVisible(false);
  // The five column lefts are uneven; they are tuned to the captions' widths.
  const int menuLefts[] = {136, 266, 396, 538, 656};
  // The menu page's order: row by row, as the learner reads them.
  static const int menuOrder[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 16, 17, 15, 18};
  for (int n = 0; n < 16; ++n) {
    const int kind = menuOrder[n];
    // The object name carries the kind, while the array slot follows the menu position `n`, so
    // menuItemLabels_[14] is the label of kind 15.
    auto* label = new TLabel(eyeQuotientMenu_, QStringLiteral("menuItem%1").arg(kind));
    label->SetFont(PixelFont(QStringLiteral("微软雅黑"), 16, clNavy));
    label->SetCaption(QString::fromUtf8(itemCaptions[kind - 1]));
    label->SetLeft(menuLefts[n % 5]);
    // Sixteen labels make four rows, 40 px apart from top 179; the fourth row holds only kind 18,
    // at top 299.
    label->SetTop(179 + 40 * (n / 5));
    label->setCursor(Qt::PointingHandCursor);
    label->OnClick = [kind] { StartSingleKind(kind); };
    menuItemLabels_[size_t(n)] = label;
  }
}

void MainWindow::BuildDrillPages() {
  const char* drillIcons = "drill_button_icons";

  // Schulte tables.
  AddBackground(schultePage_);
  schulteToolBar_ = AddCentredToolBar(schultePage_, "schulteToolBar", {111, 98}, 5, 2, 14);
  const std::pair<const char*, int> tables[] = {{"schulte12Button", 12}, {"schulte16Button", 16}, {"schulte25Button", 25},
                                                {"schulte30Button", 30}, {"schulte36Button", 36}, {"schulte40Button", 40},
                                                {"schulte49Button", 49}, {"schulte56Button", 56}, {"schulte64Button", 64},
                                                {"schulte72Button", 72}};
  for (const auto& [name, cells] : tables) {
    TToolButton* b = AddTextButton(schulteToolBar_, QLatin1String(name), QStringLiteral("%1表").arg(cells), SchulteIcon(cells));
    // `n` is the index of the button just added. Its explicit bounds lay the ten tables out five
    // to a row: the 36-cell table (n = 4) sits at (444, 0) and the 40-cell table (n = 5) at (0,
    // 98).
    const int n = int(schulteToolBar_->Buttons.size()) - 1;
    b->SetBounds((n % 5) * 111, (n / 5) * 98, 111, 98);
    // Each button captures its own cell count, so the 25 button starts StartSchulteDrill(25).
    b->OnClick = [cells] { StartSchulteDrill(cells); };
  }
  schulteTextPanel_ = new TPanel(schultePage_, "schulteTextPanel");
  schulteTextPanel_->SetBounds(60, 228, 744, 110);
  schulteTextPanel_->SetEnabled(false);
  schulteText_ = AddText(schulteTextPanel_, "schulteText", {0, 0, 744, 110}, 16, clNavy,
                    QStringLiteral("初学者练习时间越长，眼球末梢视觉能力提升高越快，眼睛快速认读的能力就越好。随着训练的不断深入， "
                                   "纵横视觉幅度的提高， 视觉的稳定性、 辨别力、 定向搜索能力就会越来越强，对速读训练的一目十行，"
                                   "过目成诵非常有效。"));

  // Mandala cards.
  AddBackground(mandalaPage_);
  // The disabled blank middle button keeps the two cards apart, so the cards are Buttons[0] and
  // Buttons[2] on this bar. The text below starts empty.
  mandalaToolBar_ = AddCentredToolBar(mandalaPage_, "mandalaToolBar", {76, 96}, 3, 1, 30);
  mandalaCardButton_ = AddTextButton(mandalaToolBar_, "mandalaCardButton", QStringLiteral("曼陀罗卡"), ListPicture(drillIcons, 32));
  TToolButton* spacer = mandalaToolBar_->AddButton("mandalaSpacer", {});
  spacer->SetEnabled(false);
  threeColourCardButton_ = AddTextButton(mandalaToolBar_, "threeColourCardButton", QStringLiteral("三色卡"), ListPicture(drillIcons, 33));
  mandalaText_ = AddText(mandalaPage_, "mandalaText", {107, 160, 652, 140}, 16, clNavy, {});

  // Attention.
  AddBackground(attentionPage_);
  // BindDrillHandlers sets the hover handler by iterating this bar's Buttons, so all three buttons
  // get it.
  attentionToolBar_ = AddCentredToolBar(attentionPage_, "attentionToolBar", {91, 97}, 3, 1, 30);
  meditationButton_ = AddTextButton(attentionToolBar_, "meditationButton", QStringLiteral("冥想"), ListPicture(drillIcons, 26));
  fixedGazeButton_ = AddTextButton(attentionToolBar_, "fixedGazeButton", QStringLiteral("固点凝视"), ListPicture(drillIcons, 24));
  blackWhiteCardButton_ = AddTextButton(attentionToolBar_, "blackWhiteCardButton", QStringLiteral("黑白卡"), ListPicture(drillIcons, 25));
  attentionText_ = AddText(attentionPage_, "attentionText", {107, 160, 652, 80}, 16, clNavy, {});
  attentionTimeText_ = AddText(attentionPage_, "attentionTimeText", {107, 250, 652, 40}, 16, clNavy, {});

  // Black-and-white cards.
  AddBackground(blackWhiteCardPage_);
  blackWhiteCardToolBar_ = AddCentredToolBar(blackWhiteCardPage_, "blackWhiteCardToolBar", {110, 78}, 4, 1, 40);
  // Rectangle, triangle, circle and diamond stand in this order. BindDrillHandlers gives the
  // buttons the pictures {2, 3, 1, 4} by position, so both orders must change together.
  const std::pair<const char*, int> cards[] = {
      {"rectangleCardButton", 19}, {"triangleCardButton", 16}, {"circleCardButton", 17}, {"diamondCardButton", 18}};
  for (const auto& [name, picture] : cards) {
    TToolButton* b = blackWhiteCardToolBar_->AddButton(QLatin1String(name), {});
    b->Picture = ListPicture("card_shape_buttons", picture);
    b->setCursor(Qt::PointingHandCursor);
  }
  blackWhiteCardText_ = AddText(blackWhiteCardPage_, "blackWhiteCardText", {107, 160, 652, 30}, 16, clNavy, QStringLiteral("提升注意力和眼睛的内视觉能力。"));
  blackWhiteCardTimeText_ = AddText(blackWhiteCardPage_, "blackWhiteCardTimeText", {107, 200, 652, 30}, 16, clNavy,
                    QStringLiteral("训练时间：每天抽出30分钟的时间反复练习。"));
  // This back button uses the same lower-right corner as the meditation and word-group page
  // buttons: (844, 389) inside an 864 × 405 page.
  blackWhiteCardBackButton_ = AddPageButton(blackWhiteCardPage_, "blackWhiteCardBackButton", 2, 864 - 20, 405 - 16);

  // Meditation.
  AddBackground(meditationPage_);
  const char* meditationNames[][2] = {{"meditationTrack1Button", "meditationTrack1Name"},
                                      {"meditationTrack2Button", "meditationTrack2Name"},
                                      {"meditationTrack3Button", "meditationTrack3Name"},
                                      {"meditationTrack4Button", "meditationTrack4Name"}};
  // Four 83-px buttons with 30-px gaps take 422 px, so the row starts at (864 - 422) / 2 = 221 and
  // the buttons stand at 221, 334, 447 and 560.
  const int meditationLeft = (864 - 4 * 83 - 3 * 30) / 2;
  for (int i = 0; i < 4; ++i) {
    auto* b = new TSpeedButton(meditationPage_, QLatin1String(meditationNames[i][0]));
    b->Flat = true;
    b->Glyph = ListPicture(drillIcons, 26);
    // The face is icon 26, the same icon as the attention page's meditation button; the hot face
    // is icon 31.
    b->HotGlyph = ListPicture(drillIcons, 31);
    b->SetBounds(meditationLeft + i * (83 + 30), 30, 83, 81);
    b->setCursor(Qt::PointingHandCursor);
    // MeditationTracks() must hold at least four tracks, because slots 0 to 3 are read for both
    // the accessible name and the caption.
    b->setAccessibleName(QString::fromUtf8(MeditationTracks()[size_t(i)].name));
    meditationButtons_[size_t(i)] = b;
    // The name label is 20 px wider than its button and starts 10 px left of it, so the centred
    // name sits under the middle of the button.
    auto* name = AddText(meditationPage_, meditationNames[i][1], {b->Left() - 10, 114, 103, 24}, 15, kTeal,
                         QString::fromUtf8(MeditationTracks()[size_t(i)].name), true);
    name->Alignment = TAlignment::taCenter;
  }
  meditationText_ = AddText(meditationPage_, "meditationText", {107, 170, 652, 30}, 16, clNavy, QStringLiteral("集中注意力，放松心情，净化心灵。"));
  meditationTimeText_ = AddText(meditationPage_, "meditationTimeText", {107, 210, 652, 30}, 16, clNavy, QStringLiteral("每次5～15分钟。"));
  meditationBackButton_ = AddPageButton(meditationPage_, "meditationBackButton", 2, 864 - 20, 405 - 16);

  // View span.
  AddBackground(viewSpanPage_);
  // Five 91-px buttons give a left edge of (864 - 455) / 2 = 204. BindDrillHandlers wires these
  // buttons by position: 0 to 2 start the expanding figures, 3 and 4 the span expansions, and only
  // 0 and 2 get hover text. Reordering this table changes which drill each button starts.
  viewSpanToolBar_ = AddCentredToolBar(viewSpanPage_, "viewSpanToolBar", {91, 96}, 5, 1, 30);
  const std::tuple<const char*, const char*, int> spans[] = {{"circleSpanButton", "圆形视幅", 34},
                                                             {"squareSpanButton", "方形视幅", 38},
                                                             {"diamondSpanButton", "菱形视幅", 39},
                                                             {"upDownLeftRightButton", "上下左右", 35},
                                                             {"roundAndBackButton", "四周来回", 36}};
  for (const auto& [name, caption, picture] : spans) {
    AddTextButton(viewSpanToolBar_, QLatin1String(name), QString::fromUtf8(caption), ListPicture(drillIcons, picture));
  }
  viewSpanText_ = AddText(viewSpanPage_, "viewSpanText", {107, 160, 652, 120}, 16, clNavy,
                    QStringLiteral("眼睛视点注视中间的实心圆形、方形或者菱形图，让余光跟随不断外扩的轮廓，把不断变大的每个轮廓看得越清楚越好。"
                                   "这五个训练主要训练眼睛的视幅宽度和余光清晰度。"));
}

void MainWindow::BuildWordGroupPage() {
  AddBackground(wordGroupPage_);
  // The thirteen choices run from 3字训练 (index 0) to 15字训练 (index 12), and nine columns put them in
  // two rows of nine and four. The stored index wordGroupSize_ (default 1) selects 4字训练.
  wordGroupSizeChoice_ = new TRadioGroup(wordGroupPage_, "wordGroupSizeChoice");
  wordGroupSizeChoice_->SetColor(clWhite);
  wordGroupSizeChoice_->Columns = 9;
  wordGroupSizeChoice_->SetBounds(6, 6, 852, 99);
  wordGroupSizeChoice_->SetFont(PixelFont(QStringLiteral("微软雅黑"), 16, clNavy));
  QStringList sizes;
  for (int i = 0; i < 13; ++i) sizes << QStringLiteral("%1字训练").arg(i + 3);
  wordGroupSizeChoice_->SetItems(sizes);

  wordGroupOptionsPanel_ = new TPanel(wordGroupPage_, "wordGroupOptionsPanel");
  wordGroupOptionsPanel_->SetBounds(6, 114, 852, 44);
  wordGroupIntervalCaption_ = AddText(wordGroupOptionsPanel_, "wordGroupIntervalCaption", {20, 10, 90, 26}, 16, clNavy, QStringLiteral("间隔时间："));
  wordGroupIntervalBox_ = new TComboBox(wordGroupOptionsPanel_, "wordGroupIntervalBox");
  wordGroupIntervalBox_->SetFont(PixelFont(QStringLiteral("微软雅黑"), 15, clNavy));
  wordGroupIntervalBox_->SetBounds(112, 7, 110, 30);
  // The ten intervals are 50ms, then 100ms to 900ms in steps of 100, so the default index 3 is
  // 300ms. RunWordGroupDrill converts the chosen text into milliseconds with WordGroupIntervalMs,
  // so the text format matters.
  QStringList intervals{QStringLiteral("50ms")};
  for (int ms = 100; ms <= 900; ms += 100) intervals << QStringLiteral("%1ms").arg(ms);
  wordGroupIntervalBox_->SetItems(intervals);
  wordGroupSoundBox_ = new TCheckBox(wordGroupOptionsPanel_, "wordGroupSoundBox");
  wordGroupSoundBox_->SetFont(PixelFont(QStringLiteral("微软雅黑"), 16, clNavy));
  wordGroupSoundBox_->SetCaption(QStringLiteral("音效"));
  wordGroupSoundBox_->SetBounds(250, 10, 80, 26);

  wordGroupText_ = AddText(wordGroupPage_, "wordGroupText", {40, 172, 784, 110}, 16, clNavy,
                    QStringLiteral("迅速消除音读和心诵，提升眼睛对文字的捕捉能力以及瞬间感知能力，同时还能提升注意力，"
                                   "初学者一般从一目三字开始，配合自己的进度，不断提升难度，一直练到最后一目十二字。"));
  // Picture 5 is the start face, so this button's accessible name is 开始训练.
  wordGroupStartButton_ = AddPageButton(wordGroupPage_, "wordGroupStartButton", 5, 864 - 20, 405 - 16);
}

}  // namespace morva
