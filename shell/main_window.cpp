/*
 * Builds and runs the main window. The constructor creates the frame, the course panel and fifteen
 * pages, binds the handlers, connects the course events and leaves the window transparent.
 * OnCreate then loads the sounds, the word-group settings, the captions and the lesson states, and
 * terminates the application when the database can't be read. Each resize centres and scales the
 * main panel, puts the course panel in front, and starts a one-second timer that makes the window
 * opaque. The destructor disconnects the course events.
 */
#include "shell/main_window.h"
#include "shell/windows.h"

#include <QFile>
#include <QFileInfo>
#include <QShortcut>
#include <climits>
#include <tuple>
#include <utility>

#include "content/maintenance_page.h"
#include "content/student_centre_page.h"
#include "platform/database.h"
#include "platform/image_codec.h"
#include "platform/scaling.h"
#include "platform/sound.h"
#include "course/database_file.h"
#include "course/database_schema.h"
#include "shell/globals.h"
#include "shell/launchers.h"
#include "course/progress_store.h"
#include "shell/course_view.h"
#include "services/settings.h"
#include "services/sounds.h"
#include "services/window_pictures.h"
#include "reading/library_page.h"

namespace morva {

namespace {
// Design size of the main panel; the frame picture and the fit scaling both use 928 x 690.
constexpr int kMainPanelWidth = 928;
constexpr int kMainPanelHeight = 690;
const char* const kDatabaseFailure = "数据库读取文件失败!请检查是否文件存在,或者重新安装程序！";
}  // namespace

MainWindow::MainWindow(DatabaseOrigin origin) : TForm(nullptr, QStringLiteral("mainWindow")), databaseOrigin_(origin) {
  SetCaption(QStringLiteral("澄朗快速阅读训练系统"));
  SetBorderStyle(TBorderStyle::bsNone);
  FillWorkArea = true;
  // Alpha 0 keeps the window invisible while it is built and set up; FinishFadeIn later raises it
  // to 255.
  SetAlphaBlend(true);
  SetAlphaBlendValue(0);
  SetClientSize(1075, 769);
  SetColor(RGB(40, 84, 140));

  backgroundImage_ = new TImage(this, "backgroundImage");
  backgroundImage_->Stretch = true;
  backgroundImage_->Center = true;
  backgroundImage_->SetPicture(WindowPicture("main_background", QSize(1075, 769)));
  backgroundImage_->SetAlign(TAlign::alClient);

  BuildFrame();
  BuildCoursePanel();
  BuildPages();
  BindLessonHandlers();
  BindToolBarHandlers();
  BindDrillHandlers();
  BindChartHandlers();
  BindChromeHandlers();
  // Connected last, once every control that the course events reach exists.
  ConnectCourseView();

  fadeInTimer_.Name = "mainWindow.fadeInTimer";
  fadeInTimer_.SetInterval(1000);
  // One second after a resize enables the timer, FinishFadeIn shows the window. It disables the
  // timer, so the timer fires once per enabling.
  fadeInTimer_.OnTimer = [this] { FinishFadeIn(); };

  OnCreate = [this] { FormCreate(); };
  OnResize = [this] { FormResize(); };
  OnClose = [this](TCloseAction& action) { FormClose(action); };
}

// Clears the course callbacks set in the constructor, together with everything else in
// CourseEvents.
MainWindow::~MainWindow() { DisconnectCourseView(); }

void MainWindow::BuildFrame() {
  mainPanel_ = new TPanel(this, "mainPanel");
  mainPanel_->SetBounds(0, 0, kMainPanelWidth, kMainPanelHeight);
  mainPanel_->SetVisible(false);
  mainPanelImage_ = new TImage(mainPanel_, "mainPanelImage");
  mainPanelImage_->Stretch = true;
  mainPanelImage_->SetPicture(WindowPicture("main_frame", QSize(kMainPanelWidth, kMainPanelHeight)));
  mainPanelImage_->SetAlign(TAlign::alClient);
  contentPanel_ = new TPanel(mainPanel_, "contentPanel");
  contentPanel_->SetAlign(TAlign::alClient);

  minimiseButton_ = new TSpeedButton(contentPanel_, "minimiseButton");
  minimiseButton_->Flat = true;
  // The two buttons sit at x 858 and x 886 and are 23 wide, so the close button ends at 909, 19
  // pixels inside the 928-wide panel.
  minimiseButton_->SetBounds(858, 14, 23, 25);
  minimiseButton_->Glyph = WindowPicture("main_minimise", QSize(23, 25));
  minimiseButton_->HotGlyph = LoadPicture(":/pic/main_minimise.hot.png");
  minimiseButton_->SetHint(QStringLiteral("最小化"));
  minimiseButton_->SetShowHint(true);

  closeButton_ = new TSpeedButton(contentPanel_, "closeButton");
  closeButton_->Flat = true;
  closeButton_->SetBounds(886, 14, 23, 25);
  closeButton_->Glyph = WindowPicture("main_close", QSize(23, 25));
  closeButton_->HotGlyph = LoadPicture(":/pic/main_close.hot.png");
  closeButton_->SetHint(QStringLiteral("关闭"));
  closeButton_->SetShowHint(true);

  currentLessonLabel_ = new TLabel(contentPanel_, "currentLessonLabel");
  currentLessonLabel_->SetFont(PixelFont("微软雅黑", 15, clWhite, true));
  currentLessonLabel_->SetBounds(40, 206, 300, 24);
  currentLessonLabel_->SetCaption(QStringLiteral("当前课程：未选！"));
}

void MainWindow::BuildCoursePanel() {
  coursePanel_ = new TPanel(contentPanel_, "coursePanel");
  coursePanel_->SetBounds(27, 237, 869, 410);
  coursePanel_->SetColor(RGB(247, 247, 247));

  courseTitle_ = new TLabel(coursePanel_, "courseTitle");
  courseTitle_->SetFont(PixelFont("微软雅黑", 16, clNavy, true));
  courseTitle_->SetBounds(37, 4, 80, 22);

  lessonListPanel_ = new TPanel(coursePanel_, "lessonListPanel");
  lessonListPanel_->SetBounds(11, 29, 122, 367);
  lessonListPanel_->SetColor(RGB(247, 247, 247));
  lessonList_ = new TCategoryButtons(lessonListPanel_, "lessonList");
  // The list spans x -29 to 143 inside a 122-wide panel that shows 0 to 122. An indent of 31
  // starts the items at x 2, and a right margin of 21 ends them at 122.
  lessonList_->SetBounds(-29, 0, 172, 367);
  lessonList_->SetFont(PixelFont("微软雅黑", 16, clNavy, true));
  lessonList_->ButtonHeight = 28;
  lessonList_->SetColor(RGB(247, 247, 247));
  lessonList_->ButtonColor = RGB(247, 247, 247);
  lessonList_->HotButtonColor = RGB(252, 187, 129);
  lessonList_->SelectedButtonColor = RGB(255, 128, 64);
  lessonIcons_.LoadFolder("lesson_locks");
  lessonList_->Images = &lessonIcons_;
  TButtonCategory course;
  // One item per lesson, lesson i captioned with i, all starting at image index -1. FormCreate
  // calls UpdateLessonLockIcons after the lesson states are loaded.
  for (int i = 1; i <= kLessonCount; ++i) course.Items.push_back({QStringLiteral("   第%1课").arg(i), -1, 0});
  lessonList_->Categories = {course};
  // The list reaches past both sides of its panel; its items sit in the part that shows, and it
  // scrolls with the wheel because twenty lessons are taller than the panel.
  lessonList_->ItemIndent = 31;
  lessonList_->ItemRightMargin = 21;

  courseOverview_ = new TPanel(coursePanel_, "courseOverview");
  courseOverview_->SetBounds(150, 14, 700, 330);
  overviewTitle_ = new TLabel(courseOverview_, "overviewTitle");
  overviewTitle_->SetFont(PixelFont("微软雅黑", 20, clNavy, true));
  overviewTitle_->SetBounds(10, 8, 400, 30);
  // A heading of the overview and, beside it, the text that the chosen lesson fills in.
  const auto addTopic = [this](const char* headingName, const QString& heading, const char* textName, int top) {
    auto* title = new TLabel(courseOverview_, QLatin1String(headingName));
    title->SetFont(PixelFont("微软雅黑", 15, RGB(200, 80, 20), true));
    title->SetBounds(20, top, 90, 24);
    title->SetCaption(heading);
    auto* text = new TLabel(courseOverview_, QLatin1String(textName));
    text->AutoSize = false;
    text->WordWrap = true;
    text->SetFont(PixelFont("微软雅黑", 15, RGB(50, 50, 50)));
    text->SetBounds(110, top, 560, 70);
    return std::pair{title, text};
  };
  std::tie(focusHeading_, focusText_) = addTopic("focusHeading", QStringLiteral("训练重点："), "focusText", 60);
  std::tie(purposeHeading_, purposeText_) = addTopic("purposeHeading", QStringLiteral("训练目的："), "purposeText", 150);

  enterButtonImage_ = new TImage(coursePanel_, "enterButtonImage");
  // Placed in the bottom-right corner: x = 869 - 97 - 24 = 748 and y = 410 - 33 - 18 = 359, which
  // is 24 pixels from the panel's right edge and 18 from its bottom.
  enterButtonImage_->SetBounds(869 - 97 - 24, 410 - 33 - 18, 97, 33);
  enterButtonImage_->Stretch = true;
  enterButtonImage_->SetPicture(WindowPicture("main_enter_button", QSize(97, 33)));
  enterButton_ = new TSpeedButton(coursePanel_, "enterButton");
  enterButton_->Flat = true;
  enterButton_->SetBounds(enterButtonImage_->Left(), enterButtonImage_->Top(), 97, 33);
  enterButton_->HotGlyph = LoadPicture(":/pic/main_enter_button.hot.png");
  enterButton_->SetFont(PixelFont("微软雅黑", 15, clWhite, true));
  if (!QFile::exists(":/pic/main_enter_button.png")) enterButton_->SetCaption(QStringLiteral("进入课程"));
}

void MainWindow::BuildPages() {
  pages_ = new TPageControl(contentPanel_, "pages");
  pages_->SetBounds(29, 240, 864, 405);
  pages_->SetVisible(false);
  // The pages, in the order of the page control: each one's object name and caption (no tab shows them).
  const struct {
    // A pointer to member, so one loop can create every sheet and store each in its own field.
    TTabSheet* MainWindow::*sheet;
    const char* name;
    const char* caption;
  } sheets[] = {
      {&MainWindow::itemResultsPage_, "itemResultsPage", "单项成绩"},  {&MainWindow::maintenancePage_, "maintenancePage", "导入界面"},
      {&MainWindow::lessonEntryPage_, "lessonEntryPage", "进入界面"},  {&MainWindow::statisticsPage_, "statisticsPage", "统计"},
      {&MainWindow::readingPage_, "readingPage", "阅读"},          {&MainWindow::emptyAttentionPage_, "emptyAttentionPage", "注意力训练"},
      {&MainWindow::wordGroupPage_, "wordGroupPage", "字节训练"},    {&MainWindow::schultePage_, "schultePage", "舒尔特表"},
      {&MainWindow::studentCentrePage_, "studentCentrePage", "学员中心"}, {&MainWindow::mandalaPage_, "mandalaPage", "曼陀罗"},
      {&MainWindow::eyeQuotientPage_, "eyeQuotientPage", "眼商训练"}, {&MainWindow::blackWhiteCardPage_, "blackWhiteCardPage", "黑白卡"},
      {&MainWindow::meditationPage_, "meditationPage", "冥想"},        {&MainWindow::attentionPage_, "attentionPage", "注意力界面"},
      {&MainWindow::viewSpanPage_, "viewSpanPage", "视幅扩展"},
  };
  for (const auto& s : sheets) this->*s.sheet = new TTabSheet(pages_, QLatin1String(s.name), QString::fromUtf8(s.caption));

  BuildToolBar();
  BuildEntryPage();
  BuildItemLabels();
  BuildDrillPages();
  BuildWordGroupPage();
  BuildChartPages();

  // The article library page.
  libraryPage_ = new LibraryPage(readingPage_);
  libraryPage_->UseReaderWindow([] { return windows::Reader(); });
  // Maintenance page (maintenancePage_): its own class; Ctrl+Shift+M shows it.
  new MaintenancePage(maintenancePage_);
  auto* maintenanceKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M), this);
  QObject::connect(maintenanceKey, &QShortcut::activated, this, [this] {
    // The same visibility switch as FormResize: course panel hidden, pages shown, then the
    // maintenance sheet made active.
    if (coursePanel_->Visible()) coursePanel_->SetVisible(false);
    if (!pages_->Visible()) pages_->SetVisible(true);
    pages_->SetActivePage(maintenancePage_);
  });
  // Student centre (studentCentrePage_): its own class.
  auto* studentCentre = new StudentCentrePage(studentCentrePage_);

  // 阅读训练 fills the library tree (a page that shows anew fills it as it shows); 学员中心 opens on
  // the link page.
  onArticleLibraryOpen_ = [this] {
    if (libraryPage_->isVisible()) libraryPage_->LoadLibraryTree();
  };
  onStudentCentreOpen_ = [studentCentre] { studentCentre->ShowLinksPage(); };
}

void MainWindow::FormCreate() {
  // The main form stays unshown until the setup below has run; ShowMainForm is set back to true at
  // the end.
  Application->ShowMainForm = false;

  // Loaded here so that the first play of an effect needs no loading.
  LoadSoundEffects();
  const WordGroupSettings wordGroups = ReadWordGroupSettings();
  wordGroupInterval_ = wordGroups.intervalIndex;
  wordGroupSize_ = wordGroups.sizeIndex;
  wordGroupSound_ = wordGroups.sound;
  // Runs after the three fields are set from the stored settings.
  ShowWordGroupSettings();

  SetAlphaBlend(true);
  SetAlphaBlendValue(0);
  focusText_->SetCaption(QStringLiteral("正式课程是林墨川快速阅读训练法的核心训练课程，必须认真完成系统的规定的每一项科目。"));
  purposeText_->SetCaption(QStringLiteral("让学员能够清楚了解自己每一课真实的阅读水平和效率，为下一课中的每种训练方法打下基础。"));
  overviewTitle_->SetCaption(QStringLiteral("  正式训练课程内容"));
  // Only the title's position is reset; its current width and height are kept.
  courseTitle_->SetBounds(37, 4, courseTitle_->Width(), courseTitle_->Height());
  courseTitle_->SetCaption(QStringLiteral("正式课程"));
  lessonListPanel_->SetBounds(11, 29, 122, 367);
  lessonList_->SetBounds(-29, 0, 172, lessonListPanel_->Height());

  try {
    // Both notices can show in one run: a carried-over database that is also read-only gives the
    // copy message and then the warning.
    LoadLessonStates();
    if (databaseOrigin_ == DatabaseOrigin::CarriedOver) {
      MessageBox(QStringLiteral("已将程序文件夹中的学习记录复制到“%1”，以后的成绩保存在这里。").arg(DbFilePath),
                 QStringLiteral("温馨提示"), MB_OK | MB_ICONINFORMATION);
    }
    if (AppDbReadOnly()) {
      MessageBox(QStringLiteral("学习记录文件“%1”只能读取，不能写入：可以查看以前的成绩，本次训练的成绩将不能保存。")
                     .arg(DbFilePath),
                 QStringLiteral("温馨提示"), MB_OK | MB_ICONWARNING);
    }
  } catch (const std::exception&) {
    // For example, when a problem is described, the text is the failure message, a line break and
    // the problem; with an empty description it is the failure message alone.
    QString text = QString::fromUtf8(kDatabaseFailure);
    const QString problem = DescribeDatabaseProblem(DbFilePath);
    if (!problem.isEmpty()) text += QStringLiteral("\n") + problem;
    MessageBox(text, QStringLiteral("温馨提示"), MB_OK | MB_ICONWARNING);
    // After Terminate, execution continues below: the lock icons are still updated and
    // ShowMainForm is set to true again.
    Application->Terminate();
  }
  UpdateLessonLockIcons();
  Application->ShowMainForm = true;
  pages_->BrushColor = TColor(0xF7AA5A);
}

void MainWindow::CenterMainPanel() {
  // On a screen too small for the panel (1024 x 600) its pages shrink to fit, so every control is
  // whole and in reach; on a larger one they keep their own size.
  ScaleToFactor(mainPanel_, FitFactor(QSize(kMainPanelWidth, kMainPanelHeight), size()));
  mainPanel_->CenterInParent();
  // The panel, hidden since BuildFrame, first becomes visible here on the first resize.
  mainPanel_->SetVisible(true);
}

void MainWindow::ShowLessonPanel() {
  // Each switch is made only when needed, so calling this with the course panel already in front
  // changes nothing.
  if (!coursePanel_->Visible()) coursePanel_->SetVisible(true);
  if (pages_->Visible()) pages_->SetVisible(false);
}

void MainWindow::FormResize() {
  CenterMainPanel();
  // On every resize the pages are shown, the empty attention sheet and then the mandala sheet are
  // made active, and finally the course panel is put back in front with the pages hidden. A resize
  // therefore always returns the learner to the lesson list.
  if (coursePanel_->Visible()) coursePanel_->SetVisible(false);
  if (!pages_->Visible()) pages_->SetVisible(true);
  pages_->SetActivePage(emptyAttentionPage_);
  pages_->SetActivePage(mandalaPage_);
  ShowLessonPanel();
  fadeInTimer_.SetEnabled(true);
}

void MainWindow::FinishFadeIn() {
  fadeInTimer_.SetEnabled(false);
  SetAlphaBlendValue(255);
}

// Only records the request; the close action is left as it was passed in.
void MainWindow::FormClose(TCloseAction&) { exitRequested_ = true; }

}  // namespace morva
