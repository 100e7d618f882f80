#include "shell/main_window.h"

#include <QFile>
#include <QFileInfo>
#include <climits>

#include "platform/database.h"
#include "platform/image_codec.h"
#include "platform/paths.h"
#include "platform/sound.h"
#include "course/database_schema.h"
#include "shell/globals.h"
#include "shell/start_window.h"
#include "course/progress_store.h"
#include "shell/course_view.h"
#include "shell/services.h"
#include "shell/window_pictures.h"

namespace morva {

namespace {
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
  Panel1->SetBounds(0, 0, 928, 690);
  Panel1->SetVisible(false);
  Image3 = new TImage(Panel1, "Image3");
  Image3->Stretch = true;
  Image3->SetPicture(WindowPicture("TForm1.Image3", QSize(928, 690)));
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
  SpeedButton2->OnClick = [this] { showMinimized(); };

  SpeedButton1 = new TSpeedButton(Panel2, "SpeedButton1");
  SpeedButton1->Flat = true;
  SpeedButton1->SetBounds(886, 14, 23, 25);
  SpeedButton1->Glyph = WindowPicture("TForm1.SpeedButton1", QSize(23, 25));
  SpeedButton1->HotGlyph = LoadPicture(":/pic/TForm1.SpeedButton1.hot.png");
  SpeedButton1->SetHint(QStringLiteral("关闭"));
  SpeedButton1->SetShowHint(true);
  SpeedButton1->OnClick = [this] {
    if (MessageBox("您正在练习中，你确定需要退出吗？", "温馨提示", MB_YESNO | MB_ICONWARNING) == mrYes) Close();
  };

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
  CategoryButtons1->SetBounds(-29, -3, 172, 367);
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
  bskntbsht1 = new TTabSheet(PageControl1, "bskntbsht1", QStringLiteral("进入界面"));
  bskntbsht3 = new TTabSheet(PageControl1, "bskntbsht3", QStringLiteral("阅读"));
  bskntbsht4 = new TTabSheet(PageControl1, "bskntbsht4", QStringLiteral("注意力训练"));
  bskntbsht7 = new TTabSheet(PageControl1, "bskntbsht7", QStringLiteral("导入界面"));
  bskntbsht8 = new TTabSheet(PageControl1, "bskntbsht8", QStringLiteral("学员中心"));
  bskntbsht10 = new TTabSheet(PageControl1, "bskntbsht10", QStringLiteral("曼陀罗"));

  auto* entryBackground = new TImage(bskntbsht1, "Image11");
  entryBackground->Stretch = true;
  entryBackground->SetPicture(WindowPicture("TForm1.Image11", QSize(864, 405)));
  entryBackground->SetAlign(TAlign::alClient);
  ToolBar2 = new TToolBar(bskntbsht1, "ToolBar2");
  ToolBar2->ButtonWidth = 105;
  ToolBar2->ButtonHeight = 93;
  ToolBar2->SetBounds((864 - 4 * 105) / 2, 30, 4 * 105, 93);
  const std::pair<const char*, const char*> stages[] = {
      {"ToolButton6", "   眼商训练   "}, {"ToolButton7", "方法实战"}, {"ToolButton9", "自主运用"}, {"ToolButton19", "本节成绩"}};
  for (const auto& [name, caption] : stages) {
    TToolButton* b = ToolBar2->AddButton(QLatin1String(name), QString::fromUtf8(caption));
    b->SetFont(PixelFont("微软雅黑", 16, clNavy, true));
    b->Picture = LoadPicture(QStringLiteral(":/pic/TForm1.%1.png").arg(QLatin1String(name)));
    b->HotPicture = LoadPicture(QStringLiteral(":/pic/TForm1.%1.hot.png").arg(QLatin1String(name)));
  }
  ToolButton6 = ToolBar2->Buttons[0];
  ToolButton7 = ToolBar2->Buttons[1];
  ToolButton9 = ToolBar2->Buttons[2];
  ToolButton19 = ToolBar2->Buttons[3];
}

void TForm1::FormCreate() {
  Application->ShowMainForm = false;

  // The database: area.ck in the data folder, made from the shipped data.mdb on the first start
  // (copied, because the program folder may be read-only).
  DbFilePath = DataDir() + QStringLiteral("area.ck");
  if (!QFileInfo::exists(DbFilePath)) CopySeedDatabase(ProgramDir() + QStringLiteral("data.mdb"), DbFilePath);

  LoadSoundEffects();

  WordGroupIntervalIndex = ReadRegInt(QStringLiteral("字节训练显示间隔"), 3, 0, 9);
  WordGroupSizeIndex = ReadRegInt(QStringLiteral("字节训练字数"), 1, 0, 12);
  WordGroupSound = ReadRegInt(QStringLiteral("字节训练音效"), 1, INT_MIN, INT_MAX) != 0;
  // Reading window: the courseware edition whose lesson articles it reads.
  CourseEdition = ReadRegInt(QStringLiteral("CourseEdition"), 0, 0, 2);

  Form2 = new TForm2(this);
  Form2->ShowModal();

  if (FExitRequested) {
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
  CategoryButtons1->SetBounds(-29, -3, 172, Panel13->Height());

  try {
    LoadLessonStates();
  } catch (const std::exception&) {
    MessageBox(kDatabaseFailure, "温馨提示", MB_OK | MB_ICONWARNING);
    Application->Terminate();
  }
  UpdateLessonLockIcons();
  Application->ShowMainForm = true;
  PageControl1->BrushColor = TColor(0xF7AA5A);
}

void TForm1::CenterMainPanel() {
  Panel1->SetBounds((Width() - Panel1->Width()) / 2, (Height() - Panel1->Height()) / 2, Panel1->Width(), Panel1->Height());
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
