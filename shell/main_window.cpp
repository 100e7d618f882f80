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
#include "platform/paths.h"
#include "platform/scaling.h"
#include "platform/sound.h"
#include "course/database_file.h"
#include "course/database_schema.h"
#include "shell/globals.h"
#include "shell/launchers.h"
#include "shell/start_window.h"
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

TForm1::TForm1() : TForm(nullptr, QStringLiteral("Form1")) {
  SetCaption(QStringLiteral("澄朗快速阅读训练系统"));
  SetBorderStyle(TBorderStyle::bsNone);
  FillWorkArea = true;
  SetAlphaBlend(true);
  SetAlphaBlendValue(0);
  SetClientSize(1075, 769);
  SetColor(RGB(40, 84, 140));

  Image1 = new TImage(this, "Image1");
  Image1->Stretch = true;
  Image1->Center = true;
  Image1->SetPicture(WindowPicture("TForm1.Image1", QSize(1075, 769)));
  Image1->SetAlign(TAlign::alClient);

  BuildFrame();
  BuildCoursePanel();
  BuildPages();
  BindLessonHandlers();
  BindStageHandlers();
  BindToolBarHandlers();
  BindDrillHandlers();
  BindChartHandlers();
  BindChromeHandlers();
  ConnectCourseView();

  Timer1.Name = "Form1.Timer1";
  Timer1.SetInterval(1000);
  Timer1.OnTimer = [this] { Timer1Timer(); };

  OnCreate = [this] { FormCreate(); };
  OnResize = [this] { FormResize(); };
  OnClose = [this](TCloseAction& action) { FormClose(action); };
}

TForm1::~TForm1() { DisconnectCourseView(); }

void TForm1::BuildFrame() {
  Panel1 = new TPanel(this, "Panel1");
  Panel1->SetBounds(0, 0, kMainPanelWidth, kMainPanelHeight);
  Panel1->SetVisible(false);
  Image3 = new TImage(Panel1, "Image3");
  Image3->Stretch = true;
  Image3->SetPicture(WindowPicture("TForm1.Image3", QSize(kMainPanelWidth, kMainPanelHeight)));
  Image3->SetAlign(TAlign::alClient);
  Panel2 = new TPanel(Panel1, "Panel2");
  Panel2->SetAlign(TAlign::alClient);

  SpeedButton2 = new TSpeedButton(Panel2, "SpeedButton2");
  SpeedButton2->Flat = true;
  SpeedButton2->SetBounds(858, 14, 23, 25);
  SpeedButton2->Glyph = WindowPicture("TForm1.SpeedButton2", QSize(23, 25));
  SpeedButton2->HotGlyph = LoadPicture(":/pic/TForm1.SpeedButton2.hot.png");
  SpeedButton2->SetHint(QStringLiteral("最小化"));
  SpeedButton2->SetShowHint(true);

  SpeedButton1 = new TSpeedButton(Panel2, "SpeedButton1");
  SpeedButton1->Flat = true;
  SpeedButton1->SetBounds(886, 14, 23, 25);
  SpeedButton1->Glyph = WindowPicture("TForm1.SpeedButton1", QSize(23, 25));
  SpeedButton1->HotGlyph = LoadPicture(":/pic/TForm1.SpeedButton1.hot.png");
  SpeedButton1->SetHint(QStringLiteral("关闭"));
  SpeedButton1->SetShowHint(true);

  lbl3 = new TLabel(Panel2, "lbl3");
  lbl3->SetFont(PixelFont("微软雅黑", 15, clWhite, true));
  lbl3->SetBounds(40, 206, 300, 24);
  lbl3->SetCaption(QStringLiteral("当前课程：未选！"));
}

void TForm1::BuildCoursePanel() {
  Panel12 = new TPanel(Panel2, "Panel12");
  Panel12->SetBounds(27, 237, 869, 410);
  Panel12->SetColor(RGB(247, 247, 247));

  lbl2 = new TLabel(Panel12, "lbl2");
  lbl2->SetFont(PixelFont("微软雅黑", 16, clNavy, true));
  lbl2->SetBounds(37, 4, 80, 22);

  Panel13 = new TPanel(Panel12, "Panel13");
  Panel13->SetBounds(11, 29, 122, 367);
  Panel13->SetColor(RGB(247, 247, 247));
  CategoryButtons1 = new TCategoryButtons(Panel13, "CategoryButtons1");
  CategoryButtons1->SetBounds(-29, 0, 172, 367);
  CategoryButtons1->SetFont(PixelFont("微软雅黑", 16, clNavy, true));
  CategoryButtons1->ButtonHeight = 28;
  CategoryButtons1->SetColor(RGB(247, 247, 247));
  CategoryButtons1->ButtonColor = RGB(247, 247, 247);
  CategoryButtons1->HotButtonColor = RGB(252, 187, 129);
  CategoryButtons1->SelectedButtonColor = RGB(255, 128, 64);
  ImageList1.LoadFolder("TForm1.ImageList1");
  CategoryButtons1->Images = &ImageList1;
  TButtonCategory course;
  for (int i = 1; i <= kLessonCount; ++i) course.Items.push_back({QStringLiteral("   第%1课").arg(i), -1, 0});
  CategoryButtons1->Categories = {course};
  // The list reaches past both sides of its panel; its items sit in the part that shows, and it
  // scrolls with the wheel because twenty lessons are taller than the panel.
  CategoryButtons1->ItemIndent = 31;
  CategoryButtons1->ItemRightMargin = 21;

  Panel25 = new TPanel(Panel12, "Panel25");
  Panel25->SetBounds(150, 14, 700, 330);
  Label35 = new TLabel(Panel25, "Label35");
  Label35->SetFont(PixelFont("微软雅黑", 20, clNavy, true));
  Label35->SetBounds(10, 8, 400, 30);
  LabelFocusHeading = new TLabel(Panel25, "LabelFocusHeading");
  LabelFocusHeading->SetFont(PixelFont("微软雅黑", 15, RGB(200, 80, 20), true));
  LabelFocusHeading->SetBounds(20, 60, 90, 24);
  LabelFocusHeading->SetCaption(QStringLiteral("训练重点："));
  Label7 = new TLabel(Panel25, "Label7");
  Label7->AutoSize = false;
  Label7->WordWrap = true;
  Label7->SetFont(PixelFont("微软雅黑", 15, RGB(50, 50, 50)));
  Label7->SetBounds(110, 60, 560, 70);
  LabelPurposeHeading = new TLabel(Panel25, "LabelPurposeHeading");
  LabelPurposeHeading->SetFont(PixelFont("微软雅黑", 15, RGB(200, 80, 20), true));
  LabelPurposeHeading->SetBounds(20, 150, 90, 24);
  LabelPurposeHeading->SetCaption(QStringLiteral("训练目的："));
  Label10 = new TLabel(Panel25, "Label10");
  Label10->AutoSize = false;
  Label10->WordWrap = true;
  Label10->SetFont(PixelFont("微软雅黑", 15, RGB(50, 50, 50)));
  Label10->SetBounds(110, 150, 560, 70);

  Image15 = new TImage(Panel12, "Image15");
  Image15->SetBounds(869 - 97 - 24, 410 - 33 - 18, 97, 33);
  Image15->Stretch = true;
  Image15->SetPicture(WindowPicture("TForm1.Image15", QSize(97, 33)));
  SpeedButton11 = new TSpeedButton(Panel12, "SpeedButton11");
  SpeedButton11->Flat = true;
  SpeedButton11->SetBounds(Image15->Left(), Image15->Top(), 97, 33);
  SpeedButton11->HotGlyph = LoadPicture(":/pic/TForm1.Image15.hot.png");
  SpeedButton11->SetFont(PixelFont("微软雅黑", 15, clWhite, true));
  if (!QFile::exists(":/pic/TForm1.Image15.png")) SpeedButton11->SetCaption(QStringLiteral("进入课程"));
}

void TForm1::BuildPages() {
  PageControl1 = new TPageControl(Panel2, "PageControl1");
  PageControl1->SetBounds(29, 240, 864, 405);
  PageControl1->SetVisible(false);
  bskntbsht9 = new TTabSheet(PageControl1, "bskntbsht9", QStringLiteral("单项成绩"));
  bskntbsht7 = new TTabSheet(PageControl1, "bskntbsht7", QStringLiteral("导入界面"));
  bskntbsht1 = new TTabSheet(PageControl1, "bskntbsht1", QStringLiteral("进入界面"));
  bskntbsht2 = new TTabSheet(PageControl1, "bskntbsht2", QStringLiteral("统计"));
  bskntbsht3 = new TTabSheet(PageControl1, "bskntbsht3", QStringLiteral("阅读"));
  bskntbsht4 = new TTabSheet(PageControl1, "bskntbsht4", QStringLiteral("注意力训练"));
  bskntbsht5 = new TTabSheet(PageControl1, "bskntbsht5", QStringLiteral("字节训练"));
  bskntbsht6 = new TTabSheet(PageControl1, "bskntbsht6", QStringLiteral("舒尔特表"));
  bskntbsht8 = new TTabSheet(PageControl1, "bskntbsht8", QStringLiteral("学员中心"));
  bskntbsht10 = new TTabSheet(PageControl1, "bskntbsht10", QStringLiteral("曼陀罗"));
  bsSkinTabSheet2 = new TTabSheet(PageControl1, "bsSkinTabSheet2", QStringLiteral("眼商训练"));
  TabSheet10 = new TTabSheet(PageControl1, "TabSheet10", QStringLiteral("黑白卡"));
  TabSheet11 = new TTabSheet(PageControl1, "TabSheet11", QStringLiteral("冥想"));
  TabSheet12 = new TTabSheet(PageControl1, "TabSheet12", QStringLiteral("注意力界面"));
  ts1 = new TTabSheet(PageControl1, "ts1", QStringLiteral("视幅扩展"));

  BuildToolBar();
  BuildEntryPage();
  BuildItemLabels();
  BuildDrillPages();
  BuildWordGroupPage();
  BuildChartPages();

  // The article library page.
  libraryPage = new LibraryPage(bskntbsht3);
  libraryPage->UseReaderWindow([] { return windows::Reader(); });
  // Maintenance page (bskntbsht7): its own class; Ctrl+Shift+M shows it.
  new MaintenancePage(bskntbsht7);
  auto* maintenanceKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M), this);
  QObject::connect(maintenanceKey, &QShortcut::activated, this, [this] {
    if (Panel12->Visible()) Panel12->SetVisible(false);
    if (!PageControl1->Visible()) PageControl1->SetVisible(true);
    PageControl1->SetActivePage(bskntbsht7);
  });
  // Student centre (bskntbsht8): its own class.
  auto* studentCentre = new StudentCentrePage(bskntbsht8);

  // 阅读训练 fills the library tree (a page that shows anew fills it as it shows); 学员中心 opens on
  // the link page.
  OnArticleLibraryOpen = [this] {
    if (libraryPage->isVisible()) libraryPage->LoadLibraryTree();
  };
  OnStudentCentreOpen = [studentCentre] { studentCentre->PageControl3->SetActivePage(studentCentre->TabSheet13); };
}

void TForm1::FormCreate() {
  Application->ShowMainForm = false;

  // The database: area.ck in the data folder, made from the shipped data.mdb on the first start
  // (copied, because the program folder may be read-only), or carried over from the program folder.
  DbFilePath = DataDir() + QStringLiteral("area.ck");
  const DatabaseOrigin origin = PrepareDatabaseFile(ProgramDir(), DataDir());

  LoadSoundEffects();
  // Courseware edition: the one the last courseware installation chose (the update check sends it).
  CourseEdition = ReadRegInt(QStringLiteral("CourseEdition"), 0, 0, 2);

  const WordGroupSettings wordGroups = ReadWordGroupSettings();
  WordGroupIntervalIndex = wordGroups.intervalIndex;
  WordGroupSizeIndex = wordGroups.sizeIndex;
  WordGroupSound = wordGroups.sound;
  ShowWordGroupSettings();

  Form2 = new TForm2(this);
  Form2->ShowModal();

  if (FExitRequested || Application->Terminated()) {
    Application->Terminate();
    return;
  }

  SetAlphaBlend(true);
  SetAlphaBlendValue(0);
  Label7->SetCaption(QStringLiteral("正式课程是林墨川快速阅读训练法的核心训练课程，必须认真完成系统的规定的每一项科目。"));
  Label10->SetCaption(QStringLiteral("让学员能够清楚了解自己每一课真实的阅读水平和效率，为下一课中的每种训练方法打下基础。"));
  Label35->SetCaption(QStringLiteral("  正式训练课程内容"));
  lbl2->SetBounds(37, 4, lbl2->Width(), lbl2->Height());
  lbl2->SetCaption(QStringLiteral("正式课程"));
  Panel13->SetBounds(11, 29, 122, 367);
  CategoryButtons1->SetBounds(-29, 0, 172, Panel13->Height());

  try {
    LoadLessonStates();
    if (origin == DatabaseOrigin::CarriedOver) {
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
  PageControl1->BrushColor = TColor(0xF7AA5A);
}

void TForm1::CenterMainPanel() {
  // On a screen too small for the panel (1024 x 600) its pages shrink to fit, so every control is
  // whole and in reach; on a larger one they keep their own size.
  ScaleToFactor(Panel1, FitFactor(QSize(kMainPanelWidth, kMainPanelHeight), size()));
  Panel1->CenterInParent();
  Panel1->SetVisible(true);
}

void TForm1::ShowLessonPanel() {
  if (!Panel12->Visible()) Panel12->SetVisible(true);
  if (PageControl1->Visible()) PageControl1->SetVisible(false);
}

void TForm1::FormResize() {
  CenterMainPanel();
  if (Panel12->Visible()) Panel12->SetVisible(false);
  if (!PageControl1->Visible()) PageControl1->SetVisible(true);
  PageControl1->SetActivePage(bskntbsht4);
  PageControl1->SetActivePage(bskntbsht10);
  ShowLessonPanel();
  Timer1.SetEnabled(true);
}

void TForm1::Timer1Timer() {
  Timer1.SetEnabled(false);
  SetAlphaBlendValue(255);
}

void TForm1::FormClose(TCloseAction&) { FExitRequested = true; }

}  // namespace morva
