#include "shell/main_window.h"
#include "shell/windows.h"

#include <QFile>
#include <QFileInfo>
#include <QShortcut>
#include <climits>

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
constexpr int kMainPanelWidth = 928;
constexpr int kMainPanelHeight = 690;
const char* const kDatabaseFailure = "数据库读取文件失败!请检查是否文件存在,或者重新安装程序！";
}  // namespace

MainWindow::MainWindow(DatabaseOrigin origin) : TForm(nullptr, QStringLiteral("mainWindow")), databaseOrigin_(origin) {
  SetCaption(QStringLiteral("澄朗快速阅读训练系统"));
  SetBorderStyle(TBorderStyle::bsNone);
  FillWorkArea = true;
  SetAlphaBlend(true);
  SetAlphaBlendValue(0);
  SetClientSize(1075, 769);
  SetColor(RGB(40, 84, 140));

  backgroundImage = new TImage(this, "backgroundImage");
  backgroundImage->Stretch = true;
  backgroundImage->Center = true;
  backgroundImage->SetPicture(WindowPicture("main_background", QSize(1075, 769)));
  backgroundImage->SetAlign(TAlign::alClient);

  BuildFrame();
  BuildCoursePanel();
  BuildPages();
  BindLessonHandlers();
  BindToolBarHandlers();
  BindDrillHandlers();
  BindChartHandlers();
  BindChromeHandlers();
  ConnectCourseView();

  fadeInTimer.Name = "mainWindow.fadeInTimer";
  fadeInTimer.SetInterval(1000);
  fadeInTimer.OnTimer = [this] { FinishFadeIn(); };

  OnCreate = [this] { FormCreate(); };
  OnResize = [this] { FormResize(); };
  OnClose = [this](TCloseAction& action) { FormClose(action); };
}

MainWindow::~MainWindow() { DisconnectCourseView(); }

void MainWindow::BuildFrame() {
  mainPanel = new TPanel(this, "mainPanel");
  mainPanel->SetBounds(0, 0, kMainPanelWidth, kMainPanelHeight);
  mainPanel->SetVisible(false);
  mainPanelImage = new TImage(mainPanel, "mainPanelImage");
  mainPanelImage->Stretch = true;
  mainPanelImage->SetPicture(WindowPicture("main_frame", QSize(kMainPanelWidth, kMainPanelHeight)));
  mainPanelImage->SetAlign(TAlign::alClient);
  contentPanel = new TPanel(mainPanel, "contentPanel");
  contentPanel->SetAlign(TAlign::alClient);

  minimiseButton = new TSpeedButton(contentPanel, "minimiseButton");
  minimiseButton->Flat = true;
  minimiseButton->SetBounds(858, 14, 23, 25);
  minimiseButton->Glyph = WindowPicture("main_minimise", QSize(23, 25));
  minimiseButton->HotGlyph = LoadPicture(":/pic/main_minimise.hot.png");
  minimiseButton->SetHint(QStringLiteral("最小化"));
  minimiseButton->SetShowHint(true);

  closeButton = new TSpeedButton(contentPanel, "closeButton");
  closeButton->Flat = true;
  closeButton->SetBounds(886, 14, 23, 25);
  closeButton->Glyph = WindowPicture("main_close", QSize(23, 25));
  closeButton->HotGlyph = LoadPicture(":/pic/main_close.hot.png");
  closeButton->SetHint(QStringLiteral("关闭"));
  closeButton->SetShowHint(true);

  currentLessonLabel = new TLabel(contentPanel, "currentLessonLabel");
  currentLessonLabel->SetFont(PixelFont("微软雅黑", 15, clWhite, true));
  currentLessonLabel->SetBounds(40, 206, 300, 24);
  currentLessonLabel->SetCaption(QStringLiteral("当前课程：未选！"));
}

void MainWindow::BuildCoursePanel() {
  coursePanel = new TPanel(contentPanel, "coursePanel");
  coursePanel->SetBounds(27, 237, 869, 410);
  coursePanel->SetColor(RGB(247, 247, 247));

  courseTitle = new TLabel(coursePanel, "courseTitle");
  courseTitle->SetFont(PixelFont("微软雅黑", 16, clNavy, true));
  courseTitle->SetBounds(37, 4, 80, 22);

  lessonListPanel = new TPanel(coursePanel, "lessonListPanel");
  lessonListPanel->SetBounds(11, 29, 122, 367);
  lessonListPanel->SetColor(RGB(247, 247, 247));
  lessonList = new TCategoryButtons(lessonListPanel, "CategoryButtons1");
  lessonList->SetBounds(-29, 0, 172, 367);
  lessonList->SetFont(PixelFont("微软雅黑", 16, clNavy, true));
  lessonList->ButtonHeight = 28;
  lessonList->SetColor(RGB(247, 247, 247));
  lessonList->ButtonColor = RGB(247, 247, 247);
  lessonList->HotButtonColor = RGB(252, 187, 129);
  lessonList->SelectedButtonColor = RGB(255, 128, 64);
  lessonIcons.LoadFolder("lesson_locks");
  lessonList->Images = &lessonIcons;
  TButtonCategory course;
  for (int i = 1; i <= kLessonCount; ++i) course.Items.push_back({QStringLiteral("   第%1课").arg(i), -1, 0});
  lessonList->Categories = {course};
  // The list reaches past both sides of its panel; its items sit in the part that shows, and it
  // scrolls with the wheel because twenty lessons are taller than the panel.
  lessonList->ItemIndent = 31;
  lessonList->ItemRightMargin = 21;

  courseOverview = new TPanel(coursePanel, "courseOverview");
  courseOverview->SetBounds(150, 14, 700, 330);
  overviewTitle = new TLabel(courseOverview, "overviewTitle");
  overviewTitle->SetFont(PixelFont("微软雅黑", 20, clNavy, true));
  overviewTitle->SetBounds(10, 8, 400, 30);
  focusHeading = new TLabel(courseOverview, "LabelFocusHeading");
  focusHeading->SetFont(PixelFont("微软雅黑", 15, RGB(200, 80, 20), true));
  focusHeading->SetBounds(20, 60, 90, 24);
  focusHeading->SetCaption(QStringLiteral("训练重点："));
  focusText = new TLabel(courseOverview, "focusText");
  focusText->AutoSize = false;
  focusText->WordWrap = true;
  focusText->SetFont(PixelFont("微软雅黑", 15, RGB(50, 50, 50)));
  focusText->SetBounds(110, 60, 560, 70);
  purposeHeading = new TLabel(courseOverview, "LabelPurposeHeading");
  purposeHeading->SetFont(PixelFont("微软雅黑", 15, RGB(200, 80, 20), true));
  purposeHeading->SetBounds(20, 150, 90, 24);
  purposeHeading->SetCaption(QStringLiteral("训练目的："));
  purposeText = new TLabel(courseOverview, "purposeText");
  purposeText->AutoSize = false;
  purposeText->WordWrap = true;
  purposeText->SetFont(PixelFont("微软雅黑", 15, RGB(50, 50, 50)));
  purposeText->SetBounds(110, 150, 560, 70);

  enterButtonImage = new TImage(coursePanel, "enterButtonImage");
  enterButtonImage->SetBounds(869 - 97 - 24, 410 - 33 - 18, 97, 33);
  enterButtonImage->Stretch = true;
  enterButtonImage->SetPicture(WindowPicture("main_enter_button", QSize(97, 33)));
  enterButton = new TSpeedButton(coursePanel, "enterButton");
  enterButton->Flat = true;
  enterButton->SetBounds(enterButtonImage->Left(), enterButtonImage->Top(), 97, 33);
  enterButton->HotGlyph = LoadPicture(":/pic/main_enter_button.hot.png");
  enterButton->SetFont(PixelFont("微软雅黑", 15, clWhite, true));
  if (!QFile::exists(":/pic/main_enter_button.png")) enterButton->SetCaption(QStringLiteral("进入课程"));
}

void MainWindow::BuildPages() {
  pages = new TPageControl(contentPanel, "pages");
  pages->SetBounds(29, 240, 864, 405);
  pages->SetVisible(false);
  // The pages, in the order of the page control: each one's object name and caption (no tab shows them).
  const struct {
    TTabSheet* MainWindow::*sheet;
    const char* name;
    const char* caption;
  } sheets[] = {
      {&MainWindow::itemResultsPage, "itemResultsPage", "单项成绩"},  {&MainWindow::maintenancePage, "maintenancePage", "导入界面"},
      {&MainWindow::lessonEntryPage, "lessonEntryPage", "进入界面"},  {&MainWindow::statisticsPage, "statisticsPage", "统计"},
      {&MainWindow::readingPage, "readingPage", "阅读"},          {&MainWindow::emptyAttentionPage, "emptyAttentionPage", "注意力训练"},
      {&MainWindow::wordGroupPage, "wordGroupPage", "字节训练"},    {&MainWindow::schultePage, "schultePage", "舒尔特表"},
      {&MainWindow::studentCentrePage, "studentCentrePage", "学员中心"}, {&MainWindow::mandalaPage, "mandalaPage", "曼陀罗"},
      {&MainWindow::eyeQuotientPage, "eyeQuotientPage", "眼商训练"}, {&MainWindow::blackWhiteCardPage, "blackWhiteCardPage", "黑白卡"},
      {&MainWindow::meditationPage, "meditationPage", "冥想"},        {&MainWindow::attentionPage, "attentionPage", "注意力界面"},
      {&MainWindow::viewSpanPage, "viewSpanPage", "视幅扩展"},
  };
  for (const auto& s : sheets) this->*s.sheet = new TTabSheet(pages, QLatin1String(s.name), QString::fromUtf8(s.caption));

  BuildToolBar();
  BuildEntryPage();
  BuildItemLabels();
  BuildDrillPages();
  BuildWordGroupPage();
  BuildChartPages();

  // The article library page.
  libraryPage = new LibraryPage(readingPage);
  libraryPage->UseReaderWindow([] { return windows::Reader(); });
  // Maintenance page (maintenancePage): its own class; Ctrl+Shift+M shows it.
  new MaintenancePage(maintenancePage);
  auto* maintenanceKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M), this);
  QObject::connect(maintenanceKey, &QShortcut::activated, this, [this] {
    if (coursePanel->Visible()) coursePanel->SetVisible(false);
    if (!pages->Visible()) pages->SetVisible(true);
    pages->SetActivePage(maintenancePage);
  });
  // Student centre (studentCentrePage): its own class.
  auto* studentCentre = new StudentCentrePage(studentCentrePage);

  // 阅读训练 fills the library tree (a page that shows anew fills it as it shows); 学员中心 opens on
  // the link page.
  OnArticleLibraryOpen = [this] {
    if (libraryPage->isVisible()) libraryPage->LoadLibraryTree();
  };
  OnStudentCentreOpen = [studentCentre] { studentCentre->subPages->SetActivePage(studentCentre->linksPage.sheet); };
}

void MainWindow::FormCreate() {
  Application->ShowMainForm = false;

  LoadSoundEffects();
  const WordGroupSettings wordGroups = ReadWordGroupSettings();
  WordGroupIntervalIndex = wordGroups.intervalIndex;
  WordGroupSizeIndex = wordGroups.sizeIndex;
  WordGroupSound = wordGroups.sound;
  ShowWordGroupSettings();

  SetAlphaBlend(true);
  SetAlphaBlendValue(0);
  focusText->SetCaption(QStringLiteral("正式课程是林墨川快速阅读训练法的核心训练课程，必须认真完成系统的规定的每一项科目。"));
  purposeText->SetCaption(QStringLiteral("让学员能够清楚了解自己每一课真实的阅读水平和效率，为下一课中的每种训练方法打下基础。"));
  overviewTitle->SetCaption(QStringLiteral("  正式训练课程内容"));
  courseTitle->SetBounds(37, 4, courseTitle->Width(), courseTitle->Height());
  courseTitle->SetCaption(QStringLiteral("正式课程"));
  lessonListPanel->SetBounds(11, 29, 122, 367);
  lessonList->SetBounds(-29, 0, 172, lessonListPanel->Height());

  try {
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
    QString text = QString::fromUtf8(kDatabaseFailure);
    const QString problem = DescribeDatabaseProblem(DbFilePath);
    if (!problem.isEmpty()) text += QStringLiteral("\n") + problem;
    MessageBox(text, QStringLiteral("温馨提示"), MB_OK | MB_ICONWARNING);
    Application->Terminate();
  }
  UpdateLessonLockIcons();
  Application->ShowMainForm = true;
  pages->BrushColor = TColor(0xF7AA5A);
}

void MainWindow::CenterMainPanel() {
  // On a screen too small for the panel (1024 x 600) its pages shrink to fit, so every control is
  // whole and in reach; on a larger one they keep their own size.
  ScaleToFactor(mainPanel, FitFactor(QSize(kMainPanelWidth, kMainPanelHeight), size()));
  mainPanel->CenterInParent();
  mainPanel->SetVisible(true);
}

void MainWindow::ShowLessonPanel() {
  if (!coursePanel->Visible()) coursePanel->SetVisible(true);
  if (pages->Visible()) pages->SetVisible(false);
}

void MainWindow::FormResize() {
  CenterMainPanel();
  if (coursePanel->Visible()) coursePanel->SetVisible(false);
  if (!pages->Visible()) pages->SetVisible(true);
  pages->SetActivePage(emptyAttentionPage);
  pages->SetActivePage(mandalaPage);
  ShowLessonPanel();
  fadeInTimer.SetEnabled(true);
}

void MainWindow::FinishFadeIn() {
  fadeInTimer.SetEnabled(false);
  SetAlphaBlendValue(255);
}

void MainWindow::FormClose(TCloseAction&) { FExitRequested = true; }

}  // namespace morva
