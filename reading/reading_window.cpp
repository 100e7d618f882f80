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

bool ReadingWindow::IntroShownOnce = false;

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

ReadingWindow::ReadingWindow(QWidget* owner) : TForm(owner, QStringLiteral("Form5")) {
  SetCaption(QStringLiteral("阅读训练"));
  SetBorderStyle(TBorderStyle::bsNone);
  FillWorkArea = true;
  SetClientSize(1280, 760);
  SetColor(clBtnFace);
  modeMarks.LoadFolder(QStringLiteral("reading_mode_marks"));
  digitImages.LoadFolder(QStringLiteral("reading_digits"));
  BuildBars();
  BuildPanels();
  BuildResultPanel();
  clockTimer.Name = "Form5.Timer1";
  clockTimer.SetInterval(1000);
  clockTimer.OnTimer = [this] { TickClock(); };
  nextTrainingTimer.Name = "Form5.Timer2";
  nextTrainingTimer.SetInterval(1000);
  nextTrainingTimer.OnTimer = [this] { CountDownNextTraining(); };
  // However the window goes, its loops and waits end with it.
  OnClose = [this](TCloseAction& action) { FormClose(action); };
  OnResize = [this] { FormResize(); };
}

void ReadingWindow::UseAnswerMark(AnswerMark* mark) { answerMark_ = mark; }

ReadingWindow::~ReadingWindow() {
  if (answerMark_ && answerMark_->Host() == this) answerMark_->HideMark();
}

void ReadingWindow::BuildBars() {
  captionBar = new TPanel(this, "Panel1");
  captionBar->SetBounds(0, 0, Width(), 41);
  captionBar->SetColor(RGB(0xEE, 0xF4, 0xFB));
  captionBar->SetAlign(TAlign::alTop);
  speedLabel = new TLabel(captionBar, "Label2");
  speedLabel->AutoSize = false;
  speedLabel->Alignment = TAlignment::taCenter;
  speedLabel->Layout = TTextLayout::tlCenter;
  speedLabel->SetFont(PixelFont("楷体", 24, RGB(0x1E, 0x3A, 0x64)));
  speedLabel->SetAlign(TAlign::alClient);
  secondsClock = new TPanel(captionBar, "Panel8");
  secondsClock->SetBounds(captionBar->Width() - 115, 0, 115, 41);
  secondsClock->SetColor(RGB(0x1C, 0x28, 0x36));
  secondsClock->SetAlign(TAlign::alRight);
  const char* digitNames[] = {"img1", "Image4", "Image3"};
  for (size_t k = 0; k < clockDigits.size(); ++k) clockDigits[k] = Digit(secondsClock, digitNames[k], 2 + 37 * int(k));
  secondsClock->SetVisible(false);

  bottomBar = new TPanel(this, "Panel2");
  bottomBar->SetBounds(0, Height() - 48, Width(), 48);
  bottomBar->SetColor(RGB(0x2E, 0x5C, 0x96));
  bottomBar->SetAlign(TAlign::alBottom);
  pauseButton = BarButton(bottomBar, "Button1", QStringLiteral("暂停"), 12);
  pauseButton->OnClick = [this] { PauseOrContinue(); };
  exitButton = BarButton(bottomBar, "Button2", QStringLiteral("退出"), 112);
  exitButton->OnClick = [this] { ExitReading(); };
  modeStrip = new TButtonGroup(bottomBar, "ButtonGroup1");
  modeStrip->Images = &modeMarks;
  modeStrip->ButtonWidth = 110;
  modeStrip->ButtonHeight = 30;
  modeStrip->SetBounds(230, 9, 3 * 110, 30);
  modeStrip->SetFont(WindowFont("微软雅黑", 10, RGB(0x20, 0x30, 0x48), true));
  modeStrip->SetShowHint(true);
  modeStrip->setCursor(Qt::PointingHandCursor);
  for (const char* name : {"线式阅读", "直视阅读", "面式阅读"}) modeStrip->AddItem(QString::fromUtf8(name), QString::fromUtf8(name));
  modeStrip->OnButtonClicked = [this](int item) { StartChosenMode(item); };
  const struct {
    TButton* ReadingWindow::*field;
    const char* name;
    const char* caption;
    void (ReadingWindow::*handler)();
  } pageButtons[] = {{&ReadingWindow::previousPageButton, "Button3", "上一页", &ReadingWindow::PreviousPage},
                     {&ReadingWindow::nextPageButton, "Button4", "下一页", &ReadingWindow::NextPage},
                     {&ReadingWindow::readingDoneButton, "Button5", "阅读完毕", &ReadingWindow::FinishReading}};
  for (const auto& entry : pageButtons) {
    TButton* b = this->*entry.field = BarButton(bottomBar, entry.name, QString::fromUtf8(entry.caption), 0);
    b->OnClick = [this, handler = entry.handler] { (this->*handler)(); };
    b->SetVisible(false);
  }
  speedEditor.label = new TLabel(bottomBar, "lbl1");
  speedEditor.label->SetCaption(QStringLiteral("速度："));
  speedEditor.edit = new TEdit(bottomBar, "edt1");
  speedEditor.changeButton = BarButton(bottomBar, "btn1", QStringLiteral("修改"), 0);
  speedEditor.changeButton->OnClick = [this] { ApplyTypedSpeed(); };
  for (TControl* c : std::initializer_list<TControl*>{speedEditor.label, speedEditor.edit, speedEditor.changeButton}) c->SetVisible(false);
}

void ReadingWindow::BuildPanels() {
  clientPanel = new TPanel(this, "Panel3");
  clientPanel->SetAlign(TAlign::alClient);
  backgroundImage = new TImage(clientPanel, "Image1");
  backgroundImage->Stretch = true;
  backgroundImage->SetPicture(WindowPicture("reading_background", QSize(1280, 720)));
  backgroundImage->SetAlign(TAlign::alClient);

  articlePanel = new TPanel(clientPanel, "Panel9");
  articlePanel->SetColor(clWhite);
  articlePanel->SetBounds(0, 15, 852, 443);
  articleBox = new TRichEdit(articlePanel, "RichEdit1");
  articleBox->SetFont(PixelFont("华文中宋", 64, clBlack));
  articleBox->SetBounds(20, 10, 812, 423);
  articlePanel->SetVisible(false);

  introPanel = new TPanel(clientPanel, "Panel10");
  introPanel->SetAlign(TAlign::alClient);
  introTitle = new TLabel(introPanel, "Label6");
  introTitle->WordWrap = true;  // a long imported title wraps (and shrinks when it must) instead of being cut
  introTitle->Alignment = TAlignment::taCenter;
  introTitle->SetFont(PixelFont("华文新魏", kTitlePixels, RGB(0x1E, 0x3A, 0x64)));
  introWordCount = new TLabel(introPanel, "Label4");
  introWordCount->AutoSize = false;
  introWordCount->Alignment = TAlignment::taCenter;
  introWordCount->SetFont(PixelFont("微软雅黑", 28, RGB(0x40, 0x40, 0x40)));
  introWordCount->SetHeight(40);
  introPanel->SetVisible(false);

  questionPanel = new TPanel(clientPanel, "Panel4");
  questionPanel->SetColor(clWhite);
  questionPanel->SetBounds(0, 0, 760, 470);
  questionHeading = new TPanel(questionPanel, "Panel6");
  questionHeading->SetBounds(0, 0, 760, 44);
  questionHeading->SetColor(RGB(0x2E, 0x5C, 0x96));
  questionHeading->SetFont(WindowFont("微软雅黑", 15, clWhite, true));
  questionHeading->SetCaption(QStringLiteral("阅读理解"));
  questionText = new TLabel(questionPanel, "Label3");
  questionText->AutoSize = false;
  questionText->WordWrap = true;
  questionText->SetFont(WindowFont("微软雅黑", 17, clBlack, true));
  questionText->SetBounds(24, 58, 712, 76);
  answerOptions = new TRadioGroup(questionPanel, "RadioGroup1");
  answerOptions->SetFont(WindowFont("微软雅黑", 16, clBlack));
  answerOptions->SetBounds(24, 140, 712, 260);
  answerOptions->OnClick = [this] { JudgeChosenOption(); };
  rightAnswerCaption = new TLabel(questionPanel, "Label5");
  rightAnswerCaption->SetFont(WindowFont("微软雅黑", 14, RGB(0x40, 0x40, 0x40)));
  rightAnswerCaption->SetBounds(24, 418, 120, 30);
  rightAnswerCaption->SetCaption(QStringLiteral("正确答案："));
  rightAnswerText = new TLabel(questionPanel, "Label7");
  rightAnswerText->AutoSize = false;
  rightAnswerText->SetFont(WindowFont("微软雅黑", 14, clRed, true));
  rightAnswerText->SetBounds(150, 418, 586, 30);
  questionPanel->SetVisible(false);
}

void ReadingWindow::FormResize() {
  introPanel->SetAlign(TAlign::alClient);
  introWordCount->SetBounds(0, (introPanel->Height() - introWordCount->Height()) / 2 + 20, introPanel->Width(), introWordCount->Height());
  // The title wraps within the panel's width less a margin and sits above the character count; one
  // that still has no room there steps its font down until it has.
  const int margin = 40;
  const int room = std::max(1, introWordCount->Top() - 10);
  introTitle->SetBounds(margin, 0, std::max(1, introPanel->Width() - 2 * margin), 0);
  TFont font = introTitle->Font();
  for (int pixels = kTitlePixels;; pixels -= 2) {
    font.Pixels = pixels;
    introTitle->SetFont(font);
    introTitle->AdjustSize();  // the height of the wrapped text
    if (introTitle->Height() <= room || pixels <= kSmallestTitlePixels) break;
  }
  const int top = std::min((introPanel->Height() - introTitle->Height()) / 2 - 50, room - introTitle->Height());
  introTitle->SetTop(std::max(0, top));
}

void ReadingWindow::WaitMs(unsigned ms) {
  const int run = FRunId;
  Scheduler::Instance().RunUntil([this, run] { return !Running(run); }, Scheduler::Instance().NowMs() + ms);
}

bool ReadingWindow::WaitUntil(uint64_t dueMs) {
  const int run = FRunId;
  Scheduler::Instance().RunUntil([this, run] { return !Running(run); }, dueMs);
  return Running(run);
}

bool ReadingWindow::Running(int run) const {
  return run == FRunId && !FStopRequested && !Scheduler::Instance().Terminated();
}

void ReadingWindow::PauseOrContinue() {
  FPaused = !FPaused;
  pauseButton->SetCaption(FPaused ? QStringLiteral("继续") : QStringLiteral("暂停"));
}

void ReadingWindow::ExitReading() { Close(); }

void ReadingWindow::FormClose(TCloseAction&) {
  FStopRequested = true;
  clockTimer.SetEnabled(false);
  nextTrainingTimer.SetEnabled(false);
  StopMediaPlayer();
  if (answerMark_ && answerMark_->Host() == this) answerMark_->HideMark();
}

void ReadingWindow::StartChosenMode(int index) { StartMode(index + 1); }

void ReadingWindow::RetakeTest() { StartMode(FMode); }

void ReadingWindow::StartNextTraining() {
  FScore = 0;
  FRightCount = 0;
  FWrongCount = 0;
  if (FMode < 3) {
    nextTrainingTimer.SetEnabled(false);
    StartMode(FMode + 1);
  }
}

void ReadingWindow::CountDownNextTraining() {
  nextTrainingTimer.SetTag(nextTrainingTimer.Tag() - 1);
  nextTrainingButton->SetCaption(QStringLiteral("下一训练  (%1)").arg(nextTrainingTimer.Tag()));
  if (nextTrainingTimer.Tag() <= 0) {
    nextTrainingTimer.SetEnabled(false);
    StartNextTraining();
  }
}

void ReadingWindow::ApplyTypedSpeed() {
  bool ok = false;
  const int speed = speedEditor.edit->Text().trimmed().toInt(&ok);
  if (ok && speed > 0) FSpeed = float(speed);
}

void ReadingWindow::StartMode(int mode) {
  const int run = ++FRunId;
  FScore = 0;
  FRightCount = 0;
  FWrongCount = 0;
  if (mode >= 1 && mode <= 3) modeStrip->SetImageIndex(mode - 1, 0);
  FQuestionsAsked = 0;
  previousPageButton->SetTag(1);
  FAnsweredCount = 0;
  FMode = mode;
  BeginReading();
  if (run == FRunId) FScore = 0;
}

void ReadingWindow::BeginReading() {
  pauseButton->SetVisible(true);
  clockTimer.SetEnabled(false);
  rightAnswerText->SetCaption(QStringLiteral("  "));
  captionBar->SetCaption(QString());
  for (TControl* c : std::initializer_list<TControl*>{questionPanel, cardBackdrop}) c->SetVisible(false);
  for (TButton* b : PageButtons()) b->SetVisible(false);
  if (answerMark_ && answerMark_->Host() == this) answerMark_->HideMark();
  FPaused = false;
  pauseButton->SetCaption(QStringLiteral("暂停"));
  modeStrip->SetVisible(true);
  nextTrainingButton->SetVisible(true);
  switch (RoutineFor(FMode, CurrentLesson)) {
    case Routine::LineA: RunLineReadingA(); break;
    case Routine::LineB: RunLineReadingB(); break;
    case Routine::LineC: RunLineReadingC(); break;
    case Routine::VerticalA: RunVerticalReadingA(); break;
    case Routine::VerticalB: RunVerticalReadingB(2); break;
    case Routine::Area:
      nextTrainingButton->SetVisible(false);
      RunAreaReading();
      break;
    case Routine::Free:
      nextTrainingButton->SetVisible(false);
      for (TButton* b : PageButtons()) b->SetVisible(true);
      modeStrip->SetVisible(false);
      RunFreeReading();
      break;
    case Routine::None: break;
  }
}

void ReadingWindow::ShowSeconds(int n) {
  if (n < 0) return;
  n = std::min(n, 999);
  // Leading zeros show blank (picture 10); the ones always show.
  const int places[] = {n / 100, n / 10 % 10, n % 10};
  bool leading = true;
  for (size_t k = 0; k < clockDigits.size(); ++k) {
    leading = leading && places[k] == 0 && k + 1 < clockDigits.size();
    DrawImageListPicture(digitImages, leading ? 10 : places[k], *clockDigits[k]);
  }
}

void ReadingWindow::ShowAnswerMark(int x, int y, int mark) {
  if (!answerMark_) return;
  if (mark == 1 || mark == 2) {
    DrawImageListPicture(answerMark_->markPictures, mark - 1, *answerMark_->markImage);
    answerMark_->ShowOver(this, x, y);
  } else {
    answerMark_->markImage->SetPicture(QImage());
    answerMark_->HideMark();
  }
}

QStringList ReadingWindow::DisplayLines(const QString& text, bool joined) const {
  const QFontMetricsF metrics(articleBox->font());
  const QStringList paragraphs = joined ? QStringList{JoinedArticleText(text)} : ArticleParagraphs(text);
  if (joined && paragraphs.first().isEmpty()) return {};
  // A pixel to spare: the box must never need to scroll sideways.
  return BreakLines(paragraphs, articleBox->LineWidth() - 1,
                    [&metrics](const QString& s) { return metrics.horizontalAdvance(s); });
}

int ReadingWindow::MeasureTextHeight(TRichEdit* box) const { return box->LaidOutHeight(); }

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

int ReadingWindow::GetLinesPerPage(TRichEdit* box) { return LinesPerPage(box->ClientHeight(), LineHeightOf(box)); }

void ReadingWindow::PlaceReadingBox() {
  // The box takes the client area's height; its width is the design's 812 pixels, or less on a
  // narrow screen. A last line that counts as fitting gets the height it needs, so none is cut.
  const int boxWidth = std::min(812, std::max(200, clientPanel->Width() - 60));
  articlePanel->SetBounds((captionBar->Width() - (boxWidth + 40)) / 2, 15, boxWidth + 40, std::max(120, clientPanel->Height() - 35));
  articleBox->SetBounds(20, 10, boxWidth, articlePanel->Height() - 30);
  FLinesPerPage = GetLinesPerPage(articleBox);
  const int lineHeight = std::max(1, LineHeightOf(articleBox));
  articleBox->SetHeight(std::max(articleBox->Height(), FLinesPerPage * lineHeight + 2));
  articleBox->Clear();
}

}  // namespace morva
