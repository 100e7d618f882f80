// The reading window: its controls and layout, waits, pause, exit, the practice entry and the
// dispatch to the routines.
#include "reading/reading_window.h"

#include <QFontMetricsF>
#include <algorithm>

#include "exercises/answer_mark.h"
#include "exercises/image_pictures.h"
#include "reading/text_layout.h"
#include "services/sounds.h"
#include "services/window_pictures.h"

namespace morva {

bool TForm5::IntroShownOnce = false;

namespace {
// The intro title's font: its own size, and the least it steps down to for a very long title.
constexpr int kTitlePixels = 32;
constexpr int kSmallestTitlePixels = 16;

TButton* BarButton(QWidget* parent, const char* name, const QString& caption, int left) {
  auto* b = new TButton(parent, QString::fromLatin1(name));
  b->SetCaption(caption);
  b->SetBounds(left, 9, 92, 30);
  b->SetFont(WindowFont("微软雅黑", 11, RGB(0x1E, 0x3A, 0x64), true));
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

TImage* Digit(QWidget* parent, const char* name, int left) {
  auto* image = new TImage(parent, QString::fromLatin1(name));
  image->Stretch = true;
  image->SetBounds(left, 2, 37, 37);
  return image;
}
}  // namespace

TForm5::TForm5(QWidget* owner) : TForm(owner, QStringLiteral("Form5")) {
  SetCaption(QStringLiteral("阅读训练"));
  SetBorderStyle(TBorderStyle::bsNone);
  FillWorkArea = true;
  SetClientSize(1280, 760);
  SetColor(clBtnFace);
  ImageList7.LoadFolder(QStringLiteral("TForm5.ImageList7"));
  other_ico.LoadFolder(QStringLiteral("TForm5.other_ico"));
  BuildBars();
  BuildPanels();
  BuildResultPanel();
  Timer1.Name = "Form5.Timer1";
  Timer1.SetInterval(1000);
  Timer1.OnTimer = [this] { Timer1Timer(); };
  Timer2.Name = "Form5.Timer2";
  Timer2.SetInterval(1000);
  Timer2.OnTimer = [this] { Timer2Timer(); };
  // However the window goes, its loops and waits end with it.
  OnClose = [this](TCloseAction& action) { FormClose(action); };
  OnResize = [this] { FormResize(); };
}

void TForm5::UseAnswerMark(TForm4* mark) { answerMark_ = mark; }

TForm5::~TForm5() {
  if (answerMark_ && answerMark_->Host() == this) answerMark_->HideMark();
}

void TForm5::BuildBars() {
  Panel1 = new TPanel(this, "Panel1");
  Panel1->SetBounds(0, 0, Width(), 41);
  Panel1->SetColor(RGB(0xEE, 0xF4, 0xFB));
  Panel1->SetAlign(TAlign::alTop);
  Label2 = new TLabel(Panel1, "Label2");
  Label2->AutoSize = false;
  Label2->Alignment = TAlignment::taCenter;
  Label2->Layout = TTextLayout::tlCenter;
  Label2->SetFont(PixelFont("楷体", 24, RGB(0x1E, 0x3A, 0x64)));
  Label2->SetAlign(TAlign::alClient);
  Panel8 = new TPanel(Panel1, "Panel8");
  Panel8->SetBounds(Panel1->Width() - 115, 0, 115, 41);
  Panel8->SetColor(RGB(0x1C, 0x28, 0x36));
  Panel8->SetAlign(TAlign::alRight);
  img1 = Digit(Panel8, "img1", 2);
  Image4 = Digit(Panel8, "Image4", 39);
  Image3 = Digit(Panel8, "Image3", 76);
  Panel8->SetVisible(false);

  Panel2 = new TPanel(this, "Panel2");
  Panel2->SetBounds(0, Height() - 48, Width(), 48);
  Panel2->SetColor(RGB(0x2E, 0x5C, 0x96));
  Panel2->SetAlign(TAlign::alBottom);
  Button1 = BarButton(Panel2, "Button1", QStringLiteral("暂停"), 12);
  Button1->OnClick = [this] { Button1Click(); };
  Button2 = BarButton(Panel2, "Button2", QStringLiteral("退出"), 112);
  Button2->OnClick = [this] { Button2Click(); };
  ButtonGroup1 = new TButtonGroup(Panel2, "ButtonGroup1");
  ButtonGroup1->Images = &ImageList7;
  ButtonGroup1->ButtonWidth = 110;
  ButtonGroup1->ButtonHeight = 30;
  ButtonGroup1->SetBounds(230, 9, 3 * 110, 30);
  ButtonGroup1->SetFont(WindowFont("微软雅黑", 10, RGB(0x20, 0x30, 0x48), true));
  ButtonGroup1->SetShowHint(true);
  ButtonGroup1->setCursor(Qt::PointingHandCursor);
  for (const char* name : {"线式阅读", "直视阅读", "面式阅读"}) ButtonGroup1->AddItem(QString::fromUtf8(name), QString::fromUtf8(name));
  ButtonGroup1->OnButtonClicked = [this](int item) { ButtonGroup1Click(item); };
  Button3 = BarButton(Panel2, "Button3", QStringLiteral("上一页"), 0);
  Button3->OnClick = [this] { Button3Click(); };
  Button4 = BarButton(Panel2, "Button4", QStringLiteral("下一页"), 0);
  Button4->OnClick = [this] { Button4Click(); };
  Button5 = BarButton(Panel2, "Button5", QStringLiteral("阅读完毕"), 0);
  Button5->OnClick = [this] { Button5Click(); };
  for (TButton* b : {Button3, Button4, Button5}) b->SetVisible(false);
  lbl1 = new TLabel(Panel2, "lbl1");
  lbl1->SetCaption(QStringLiteral("速度："));
  edt1 = new TEdit(Panel2, "edt1");
  btn1 = BarButton(Panel2, "btn1", QStringLiteral("修改"), 0);
  btn1->OnClick = [this] { btn1Click(); };
  for (TControl* c : std::initializer_list<TControl*>{lbl1, edt1, btn1}) c->SetVisible(false);
}

void TForm5::BuildPanels() {
  Panel3 = new TPanel(this, "Panel3");
  Panel3->SetAlign(TAlign::alClient);
  Image1 = new TImage(Panel3, "Image1");
  Image1->Stretch = true;
  Image1->SetPicture(WindowPicture("TForm5.Image1", QSize(1280, 720)));
  Image1->SetAlign(TAlign::alClient);

  Panel9 = new TPanel(Panel3, "Panel9");
  Panel9->SetColor(clWhite);
  Panel9->SetBounds(0, 15, 852, 443);
  RichEdit1 = new TRichEdit(Panel9, "RichEdit1");
  RichEdit1->SetFont(PixelFont("华文中宋", 64, clBlack));
  RichEdit1->SetBounds(20, 10, 812, 423);
  Panel9->SetVisible(false);

  Panel10 = new TPanel(Panel3, "Panel10");
  Panel10->SetAlign(TAlign::alClient);
  Label6 = new TLabel(Panel10, "Label6");
  Label6->WordWrap = true;  // a long imported title wraps (and shrinks when it must) instead of being cut
  Label6->Alignment = TAlignment::taCenter;
  Label6->SetFont(PixelFont("华文新魏", kTitlePixels, RGB(0x1E, 0x3A, 0x64)));
  Label4 = new TLabel(Panel10, "Label4");
  Label4->AutoSize = false;
  Label4->Alignment = TAlignment::taCenter;
  Label4->SetFont(PixelFont("微软雅黑", 28, RGB(0x40, 0x40, 0x40)));
  Label4->SetHeight(40);
  Panel10->SetVisible(false);

  Panel4 = new TPanel(Panel3, "Panel4");
  Panel4->SetColor(clWhite);
  Panel4->SetBounds(0, 0, 760, 470);
  Panel6 = new TPanel(Panel4, "Panel6");
  Panel6->SetBounds(0, 0, 760, 44);
  Panel6->SetColor(RGB(0x2E, 0x5C, 0x96));
  Panel6->SetFont(WindowFont("微软雅黑", 15, clWhite, true));
  Panel6->SetCaption(QStringLiteral("阅读理解"));
  Label3 = new TLabel(Panel4, "Label3");
  Label3->AutoSize = false;
  Label3->WordWrap = true;
  Label3->SetFont(WindowFont("微软雅黑", 17, clBlack, true));
  Label3->SetBounds(24, 58, 712, 76);
  RadioGroup1 = new TRadioGroup(Panel4, "RadioGroup1");
  RadioGroup1->SetFont(WindowFont("微软雅黑", 16, clBlack));
  RadioGroup1->SetBounds(24, 140, 712, 260);
  RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
  Label5 = new TLabel(Panel4, "Label5");
  Label5->SetFont(WindowFont("微软雅黑", 14, RGB(0x40, 0x40, 0x40)));
  Label5->SetBounds(24, 418, 120, 30);
  Label5->SetCaption(QStringLiteral("正确答案："));
  Label7 = new TLabel(Panel4, "Label7");
  Label7->AutoSize = false;
  Label7->SetFont(WindowFont("微软雅黑", 14, clRed, true));
  Label7->SetBounds(150, 418, 586, 30);
  Panel4->SetVisible(false);
}

void TForm5::FormResize() {
  Panel10->SetAlign(TAlign::alClient);
  Label4->SetBounds(0, (Panel10->Height() - Label4->Height()) / 2 + 20, Panel10->Width(), Label4->Height());
  // The title wraps within the panel's width less a margin and sits above the character count; one
  // that still has no room there steps its font down until it has.
  const int margin = 40;
  const int room = std::max(1, Label4->Top() - 10);
  Label6->SetBounds(margin, 0, std::max(1, Panel10->Width() - 2 * margin), 0);
  TFont font = Label6->Font();
  for (int pixels = kTitlePixels;; pixels -= 2) {
    font.Pixels = pixels;
    Label6->SetFont(font);
    Label6->AdjustSize();  // the height of the wrapped text
    if (Label6->Height() <= room || pixels <= kSmallestTitlePixels) break;
  }
  const int top = std::min((Panel10->Height() - Label6->Height()) / 2 - 50, room - Label6->Height());
  Label6->SetTop(std::max(0, top));
}

void TForm5::WaitMs(unsigned ms) {
  const int run = FRunId;
  Scheduler::Instance().RunUntil([this, run] { return !Running(run); }, Scheduler::Instance().NowMs() + ms);
}

bool TForm5::WaitUntil(uint64_t dueMs) {
  const int run = FRunId;
  Scheduler::Instance().RunUntil([this, run] { return !Running(run); }, dueMs);
  return Running(run);
}

bool TForm5::Running(int run) const {
  return run == FRunId && !FStopRequested && !Scheduler::Instance().Terminated();
}

void TForm5::Button1Click() {
  FPaused = !FPaused;
  Button1->SetCaption(FPaused ? QStringLiteral("继续") : QStringLiteral("暂停"));
}

void TForm5::Button2Click() { Close(); }

void TForm5::FormClose(TCloseAction&) {
  FStopRequested = true;
  Timer1.SetEnabled(false);
  Timer2.SetEnabled(false);
  StopMediaPlayer();
  if (answerMark_ && answerMark_->Host() == this) answerMark_->HideMark();
}

void TForm5::ButtonGroup1Click(int index) { StartMode(index + 1); }

void TForm5::Button83Click() { StartMode(FMode); }

void TForm5::Button84Click() {
  FScore = 0;
  FRightCount = 0;
  FWrongCount = 0;
  if (FMode < 3) {
    Timer2.SetEnabled(false);
    StartMode(FMode + 1);
  }
}

void TForm5::Timer2Timer() {
  Timer2.SetTag(Timer2.Tag() - 1);
  Button84->SetCaption(QStringLiteral("下一训练  (%1)").arg(Timer2.Tag()));
  if (Timer2.Tag() <= 0) {
    Timer2.SetEnabled(false);
    Button84Click();
  }
}

void TForm5::btn1Click() {
  bool ok = false;
  const int speed = edt1->Text().trimmed().toInt(&ok);
  if (ok && speed > 0) FSpeed = float(speed);
}

void TForm5::StartMode(int mode) {
  const int run = ++FRunId;
  FScore = 0;
  FRightCount = 0;
  FWrongCount = 0;
  if (mode >= 1 && mode <= 3) ButtonGroup1->SetImageIndex(mode - 1, 0);
  FQuestionsAsked = 0;
  Button3->SetTag(1);
  FAnsweredCount = 0;
  FMode = mode;
  BeginReading();
  if (run == FRunId) FScore = 0;
}

void TForm5::BeginReading() {
  Button1->SetVisible(true);
  Timer1.SetEnabled(false);
  Label7->SetCaption(QStringLiteral("  "));
  Panel1->SetCaption(QString());
  for (TControl* c : std::initializer_list<TControl*>{Panel4, Panel27, Button3, Button4, Button5}) c->SetVisible(false);
  if (answerMark_ && answerMark_->Host() == this) answerMark_->HideMark();
  FPaused = false;
  Button1->SetCaption(QStringLiteral("暂停"));
  ButtonGroup1->SetVisible(true);
  Button84->SetVisible(true);
  switch (RoutineFor(FMode, CurrentLesson)) {
    case Routine::LineA: RunLineReadingA(); break;
    case Routine::LineB: RunLineReadingB(); break;
    case Routine::LineC: RunLineReadingC(); break;
    case Routine::VerticalA: RunVerticalReadingA(); break;
    case Routine::VerticalB: RunVerticalReadingB(2); break;
    case Routine::Area:
      Button84->SetVisible(false);
      RunAreaReading();
      break;
    case Routine::Free:
      Button84->SetVisible(false);
      for (TButton* b : {Button3, Button4, Button5}) b->SetVisible(true);
      ButtonGroup1->SetVisible(false);
      RunFreeReading();
      break;
    case Routine::None: break;
  }
}

void TForm5::ShowSeconds(int n) {
  if (n < 0) return;
  n = std::min(n, 999);
  const int hundreds = n / 100, tens = n % 100 / 10, ones = n % 10;
  DrawImageListPicture(other_ico, hundreds == 0 ? 10 : hundreds, *img1);
  DrawImageListPicture(other_ico, hundreds == 0 && tens == 0 ? 10 : tens, *Image4);
  DrawImageListPicture(other_ico, ones, *Image3);
}

void TForm5::ShowAnswerMark(int x, int y, int mark) {
  if (!answerMark_) return;
  if (mark == 1 || mark == 2) {
    DrawImageListPicture(answerMark_->ImageList1, mark - 1, *answerMark_->Image1);
    answerMark_->ShowOver(this, x, y);
  } else {
    answerMark_->Image1->SetPicture(QImage());
    answerMark_->HideMark();
  }
}

QStringList TForm5::DisplayLines(const QString& text, bool joined) const {
  const QFontMetricsF metrics(RichEdit1->font());
  const QStringList paragraphs = joined ? QStringList{JoinedArticleText(text)} : ArticleParagraphs(text);
  if (joined && paragraphs.first().isEmpty()) return {};
  // A pixel to spare: the box must never need to scroll sideways.
  return BreakLines(paragraphs, RichEdit1->LineWidth() - 1,
                    [&metrics](const QString& s) { return metrics.horizontalAdvance(s); });
}

int TForm5::MeasureTextHeight(TRichEdit* box) const { return box->LaidOutHeight(); }

namespace {
// Height of one more line of the box's font, as the box lays it out.
int LineHeightOf(TRichEdit* box) {
  box->SetLines({QStringLiteral("1")}, clBlack);
  const int h1 = box->LaidOutHeight();
  box->SetLines({QStringLiteral("1"), QStringLiteral("2")}, clBlack);
  const int h2 = box->LaidOutHeight();
  return h2 - h1;
}
}  // namespace

int TForm5::GetLinesPerPage(TRichEdit* box) { return LinesPerPage(box->ClientHeight(), LineHeightOf(box)); }

void TForm5::PlaceReadingBox() {
  // The box takes the client area's height; its width is the design's 812 pixels, or less on a
  // narrow screen. A last line that counts as fitting gets the height it needs, so none is cut.
  const int boxWidth = std::min(812, std::max(200, Panel3->Width() - 60));
  Panel9->SetBounds((Panel1->Width() - (boxWidth + 40)) / 2, 15, boxWidth + 40, std::max(120, Panel3->Height() - 35));
  RichEdit1->SetBounds(20, 10, boxWidth, Panel9->Height() - 30);
  FLinesPerPage = GetLinesPerPage(RichEdit1);
  const int lineHeight = std::max(1, LineHeightOf(RichEdit1));
  RichEdit1->SetHeight(std::max(RichEdit1->Height(), FLinesPerPage * lineHeight + 2));
  RichEdit1->Clear();
}

}  // namespace morva
