// The reading window: its controls and layout, waits, pause, exit, the practice entry and the
// dispatch to the routines.
#include "reading/reading_window.h"

#include <QFontMetricsF>
#include <algorithm>

#include "views/answer_mark.h"
#include "views/image_pictures.h"
#include "reading/text_layout.h"
#include "services/sounds.h"
#include "services/window_pictures.h"
#include "views/training_window.h"

namespace morva {

// Shared by every reading window in the program run; ForgetFirstIntro sets it back to false.
bool ReadingWindow::introShownOnce_ = false;

namespace {
// The intro title's font: its own size, and the least it steps down to for a very long title.
constexpr int kTitlePixels = 32;
// FormResize steps the title font down by 2 pixels from kTitlePixels. That is 32, 30, … 16, so at
// most nine sizes are tried.
constexpr int kSmallestTitlePixels = 16;

// Makes a 92x30 button at top 9, which centres it in the 48-pixel bottom bar (9 + 30 + 9). The
// page buttons are created at left 0 and placed elsewhere.
TButton* BarButton(QWidget* parent, const char* name, const QString& caption, int left) {
  auto* b = new TButton(parent, QString::fromLatin1(name));
  b->SetCaption(caption);
  b->SetBounds(left, 9, 92, 30);
  b->SetFont(WindowFont("微软雅黑", 11, RGB(0x1E, 0x3A, 0x64), true));
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

// Makes one 37x37 clock digit at top 2. BuildBars puts the three at left 2, 39 and 76, filling 113
// of the clock panel's 115 pixels.
TImage* Digit(QWidget* parent, const char* name, int left) {
  auto* image = new TImage(parent, QString::fromLatin1(name));
  image->Stretch = true;
  image->SetBounds(left, 2, 37, 37);
  return image;
}
}  // namespace

// The image lists are loaded before BuildBars, because the mode strip keeps a pointer to
// modeMarks_ and ShowSeconds draws from digitImages_.
ReadingWindow::ReadingWindow(QWidget* owner) : TForm(owner, QStringLiteral("readingWindow")) {
  SetUpTrainingWindow(*this, QStringLiteral("阅读训练"), 1280, 760);
  modeMarks_.LoadFolder(QStringLiteral("reading_mode_marks"));
  digitImages_.LoadFolder(QStringLiteral("reading_digits"));
  BuildBars();
  BuildPanels();
  BuildResultPanel();
  // The clock timer fires TickClock once a second while it is enabled. BeginReading and FormClose
  // switch it off.
  clockTimer_.Name = "readingWindow.clockTimer";
  clockTimer_.SetInterval(1000);
  clockTimer_.OnTimer = [this] { TickClock(); };
  // However the window goes, its loops and waits end with it.
  OnClose = [this](TCloseAction& action) { FormClose(action); };
  // Each resize re-lays the intro title and the character count, so a long title is re-wrapped for
  // the new width.
  OnResize = [this] { FormResize(); };
}

// Held in a QPointer, so if the mark object is destroyed the pointer becomes null and every use
// below is skipped.
void ReadingWindow::UseAnswerMark(AnswerMark* mark) { answerMark_ = mark; }

// Takes the mark off this window so it does not stay shown over a window that is gone.
ReadingWindow::~ReadingWindow() {
  if (answerMark_) answerMark_->HideOver(this);
}

void ReadingWindow::BuildBars() {
  captionBar_ = new TPanel(this, "captionBar");
  captionBar_->SetBounds(0, 0, Width(), 41);
  captionBar_->SetColor(RGB(0xEE, 0xF4, 0xFB));
  captionBar_->SetAlign(TAlign::alTop);
  speedLabel_ = new TLabel(captionBar_, "speedLabel");
  speedLabel_->AutoSize = false;
  speedLabel_->Alignment = TAlignment::taCenter;
  speedLabel_->Layout = TTextLayout::tlCenter;
  speedLabel_->SetFont(PixelFont("楷体", 24, RGB(0x1E, 0x3A, 0x64)));
  speedLabel_->SetAlign(TAlign::alClient);
  secondsClock_ = new TPanel(captionBar_, "secondsClock");
  secondsClock_->SetBounds(captionBar_->Width() - 115, 0, 115, 41);
  secondsClock_->SetColor(RGB(0x1C, 0x28, 0x36));
  secondsClock_->SetAlign(TAlign::alRight);
  // One name per entry of clockDigits_, ordered hundreds, tens, ones.
  const char* digitNames[] = {"clockHundreds", "clockTens", "clockOnes"};
  for (size_t k = 0; k < clockDigits_.size(); ++k) clockDigits_[k] = Digit(secondsClock_, digitNames[k], 2 + 37 * int(k));
  // Hidden here; the clock stays hidden until a routine shows it.
  secondsClock_->SetVisible(false);

  bottomBar_ = new TPanel(this, "bottomBar");
  bottomBar_->SetBounds(0, Height() - 48, Width(), 48);
  bottomBar_->SetColor(RGB(0x2E, 0x5C, 0x96));
  bottomBar_->SetAlign(TAlign::alBottom);
  pauseButton_ = BarButton(bottomBar_, "pauseButton", QStringLiteral("暂停"), 12);
  pauseButton_->OnClick = [this] { PauseOrContinue(); };
  exitButton_ = BarButton(bottomBar_, "exitButton", QStringLiteral("退出"), 112);
  exitButton_->OnClick = [this] { ExitReading(); };
  // Three 110-wide items in a 330-wide strip at left 230. That is just right of the exit button,
  // which ends at 204.
  modeStrip_ = new TButtonGroup(bottomBar_, "modeStrip");
  modeStrip_->Images = &modeMarks_;
  modeStrip_->ButtonWidth = 110;
  modeStrip_->ButtonHeight = 30;
  modeStrip_->SetBounds(230, 9, 3 * 110, 30);
  modeStrip_->SetFont(WindowFont("微软雅黑", 10, RGB(0x20, 0x30, 0x48), true));
  modeStrip_->SetShowHint(true);
  modeStrip_->setCursor(Qt::PointingHandCursor);
  for (const char* name : {"线式阅读", "直视阅读", "面式阅读"}) modeStrip_->AddItem(QString::fromUtf8(name), QString::fromUtf8(name));
  // Strip items 0-2 start modes 1-3 through StartChosenMode.
  modeStrip_->OnButtonClicked = [this](int item) { StartChosenMode(item); };
  // Each entry names a member pointer to fill, the button's name and caption, and the member
  // function its click calls. This builds the three page buttons in one loop.
  const struct {
    TButton* ReadingWindow::*field;
    const char* name;
    const char* caption;
    void (ReadingWindow::*handler)();
  } pageButtons[] = {{&ReadingWindow::previousPageButton_, "previousPageButton", "上一页", &ReadingWindow::PreviousPage},
                     {&ReadingWindow::nextPageButton_, "nextPageButton", "下一页", &ReadingWindow::NextPage},
                     {&ReadingWindow::readingDoneButton_, "readingDoneButton", "阅读完毕", &ReadingWindow::FinishReading}};
  for (const auto& entry : pageButtons) {
    // The chained assignment stores the new button both in the named field and in b.
    TButton* b = this->*entry.field = BarButton(bottomBar_, entry.name, QString::fromUtf8(entry.caption), 0);
    b->OnClick = [this, handler = entry.handler] { (this->*handler)(); };
    // All three start hidden; BeginReading shows them only for the free-reading routine.
    b->SetVisible(false);
  }
}

// The article, intro and question panels sit on the client panel over the background image, and
// all start hidden.
void ReadingWindow::BuildPanels() {
  clientPanel_ = new TPanel(this, "clientPanel");
  clientPanel_->SetAlign(TAlign::alClient);
  backgroundImage_ = new TImage(clientPanel_, "backgroundImage");
  backgroundImage_->Stretch = true;
  backgroundImage_->SetPicture(WindowPicture("reading_background", QSize(1280, 720)));
  backgroundImage_->SetAlign(TAlign::alClient);

  articlePanel_ = new TPanel(clientPanel_, "articlePanel");
  articlePanel_->SetColor(clWhite);
  // These bounds hold only until PlaceReadingBox sizes the panel to the client area.
  articlePanel_->SetBounds(0, 15, 852, 443);
  articleBox_ = new TRichEdit(articlePanel_, "articleBox");
  articleBox_->SetFont(PixelFont("华文中宋", 64, clBlack));
  articleBox_->SetBounds(20, 10, 812, 423);
  articlePanel_->SetVisible(false);

  introPanel_ = new TPanel(clientPanel_, "introPanel");
  introPanel_->SetAlign(TAlign::alClient);
  introTitle_ = new TLabel(introPanel_, "introTitle");
  introTitle_->WordWrap = true;  // a long imported title wraps (and shrinks when it must) instead of being cut
  introTitle_->Alignment = TAlignment::taCenter;
  introTitle_->SetFont(PixelFont("华文新魏", kTitlePixels, RGB(0x1E, 0x3A, 0x64)));
  introWordCount_ = new TLabel(introPanel_, "introWordCount");
  introWordCount_->AutoSize = false;
  introWordCount_->Alignment = TAlignment::taCenter;
  introWordCount_->SetFont(PixelFont("微软雅黑", 28, RGB(0x40, 0x40, 0x40)));
  introWordCount_->SetHeight(40);
  introPanel_->SetVisible(false);

  questionPanel_ = new TPanel(clientPanel_, "questionPanel");
  questionPanel_->SetColor(clWhite);
  questionPanel_->SetBounds(0, 0, 760, 470);
  questionHeading_ = new TPanel(questionPanel_, "questionHeading");
  questionHeading_->SetBounds(0, 0, 760, 44);
  questionHeading_->SetColor(RGB(0x2E, 0x5C, 0x96));
  questionHeading_->SetFont(WindowFont("微软雅黑", 15, clWhite, true));
  questionHeading_->SetCaption(QStringLiteral("阅读理解"));
  questionText_ = new TLabel(questionPanel_, "questionText");
  questionText_->AutoSize = false;
  questionText_->WordWrap = true;
  questionText_->SetFont(WindowFont("微软雅黑", 17, clBlack, true));
  questionText_->SetBounds(24, 58, 712, 76);
  answerOptions_ = new TRadioGroup(questionPanel_, "answerOptions");
  answerOptions_->SetFont(WindowFont("微软雅黑", 16, clBlack));
  answerOptions_->SetBounds(24, 140, 712, 260);
  // Picking an option judges it at once; there is no separate confirm step.
  answerOptions_->OnClick = [this] { JudgeChosenOption(); };
  rightAnswerCaption_ = new TLabel(questionPanel_, "rightAnswerCaption");
  rightAnswerCaption_->SetFont(WindowFont("微软雅黑", 14, RGB(0x40, 0x40, 0x40)));
  rightAnswerCaption_->SetBounds(24, 418, 120, 30);
  rightAnswerCaption_->SetCaption(QStringLiteral("正确答案："));
  rightAnswerText_ = new TLabel(questionPanel_, "rightAnswerText");
  rightAnswerText_->AutoSize = false;
  rightAnswerText_->SetFont(WindowFont("微软雅黑", 14, clRed, true));
  rightAnswerText_->SetBounds(150, 418, 586, 30);
  questionPanel_->SetVisible(false);
}

// Puts the character count 20 pixels below the intro panel's middle, then fits the wrapped title
// into the space above it.
void ReadingWindow::FormResize() {
  introPanel_->SetAlign(TAlign::alClient);
  introWordCount_->SetBounds(0, (introPanel_->Height() - introWordCount_->Height()) / 2 + 20, introPanel_->Width(), introWordCount_->Height());
  // The title wraps within the panel's width less a margin and sits above the character count; one
  // that still has no room there steps its font down until it has.
  const int margin = 40;
  // Room for the title is the space above the count less a 10-pixel gap, never below 1.
  const int room = std::max(1, introWordCount_->Top() - 10);
  // The height of 0 is temporary: AdjustSize in the loop sets the height of the wrapped text.
  introTitle_->SetBounds(margin, 0, std::max(1, introPanel_->Width() - 2 * margin), 0);
  TFont font = introTitle_->Font();
  for (int pixels = kTitlePixels;; pixels -= 2) {
    font.Pixels = pixels;
    introTitle_->SetFont(font);
    introTitle_->AdjustSize();  // the height of the wrapped text
    // The loop stops at the first size that fits, or at 16 even when the title is still too tall.
    if (introTitle_->Height() <= room || pixels <= kSmallestTitlePixels) break;
  }
  // The title is centred 50 pixels above the middle, but never lower than room allows. Example:
  // panel height 700 and count height 40 put the count's top at 350, so room is 340. A 120-high
  // title gets min(240, 220) = 220.
  const int top = std::min((introPanel_->Height() - introTitle_->Height()) / 2 - 50, room - introTitle_->Height());
  // A title taller than the room would get a negative top; it is pinned to 0 instead.
  introTitle_->SetTop(std::max(0, top));
}

// Keeps the window working until ms have passed. The run is captured at the call, so a close or a
// newer StartMode (which bumps runId_) ends the wait early.
void ReadingWindow::WaitMs(unsigned ms) {
  const int run = runId_;
  Scheduler::Instance().RunUntil([this, run] { return !Running(run); }, Scheduler::Instance().NowMs() + ms);
}

// Like WaitMs but against an absolute due time. The result tells the caller whether its practice
// may go on.
bool ReadingWindow::WaitUntil(uint64_t dueMs) {
  const int run = runId_;
  Scheduler::Instance().RunUntil([this, run] { return !Running(run); }, dueMs);
  return Running(run);
}

// False once a newer practice has started, the window has closed, or the scheduler is terminating.
bool ReadingWindow::Running(int run) const {
  return run == runId_ && !stopRequested_ && !Scheduler::Instance().Terminated();
}

// Only flips paused_ and shows 继续 while paused. Nothing here stops a wait or the clock.
void ReadingWindow::PauseOrContinue() {
  paused_ = !paused_;
  pauseButton_->SetCaption(paused_ ? QStringLiteral("继续") : QStringLiteral("暂停"));
}

void ReadingWindow::ExitReading() { Close(); }

// Setting stopRequested_ makes every Running check false, so any waits inside StartMode return and
// the practice unwinds.
void ReadingWindow::FormClose(TCloseAction&) {
  stopRequested_ = true;
  clockTimer_.SetEnabled(false);
  StopMediaPlayer();
  if (answerMark_) answerMark_->HideOver(this);
}

// Clears a stop left by an earlier close, so waits work again. It also clears the uploaded keys,
// so this opening sends its results afresh.
void ReadingWindow::BeginOpening() {
  stopRequested_ = false;
  noRecord_ = false;
  uploadedKeys_.clear();
}

// Image index -1 takes the mark off every strip item.
void ReadingWindow::ClearModeMarks() {
  for (int item = 0; item < int(modeStrip_->Items.size()); ++item) modeStrip_->SetImageIndex(item, -1);
}

// Strip items are 0-based; modes start at 1.
void ReadingWindow::StartChosenMode(int index) { StartMode(index + 1); }

void ReadingWindow::RetakeTest() { StartMode(mode_); }

// Only modes 1 and 2 move on, to modes 2 and 3. After mode 3 or 4 the counters are cleared and
// nothing starts.
void ReadingWindow::StartNextTraining() {
  score_ = 0;
  rightCount_ = 0;
  wrongCount_ = 0;
  if (mode_ < 3) StartMode(mode_ + 1);
}

// The whole practice runs inside this call. Bumping runId_ first makes any practice already
// running stop at its next wait.
void ReadingWindow::StartMode(int mode) {
  const int run = ++runId_;
  score_ = 0;
  rightCount_ = 0;
  wrongCount_ = 0;
  // Image 0 marks the method mode being practised; ShowResult may switch it to 1.
  if (mode >= 1 && mode <= 3) modeStrip_->SetImageIndex(mode - 1, 0);
  questionsAsked_ = 0;
  // Counts from 1 because the free-reading article in hand is included.
  freeArticlesRead_ = 1;
  answeredCount_ = 0;
  mode_ = mode;
  BeginReading();
  // On return the score is cleared only if no newer practice started during this one. A nested
  // start, such as a retake from the result card, keeps its own score.
  if (run == runId_) score_ = 0;
}

// Resets the panels, the answer mark, pause and the buttons for a fresh practice, then runs the
// routine the mode and the lesson choose.
void ReadingWindow::BeginReading() {
  pauseButton_->SetVisible(true);
  clockTimer_.SetEnabled(false);
  rightAnswerText_->SetCaption(QStringLiteral("  "));
  captionBar_->SetCaption(QString());
  for (TControl* c : std::initializer_list<TControl*>{questionPanel_, card_.cardBackdrop}) c->SetVisible(false);
  for (TButton* b : PageButtons()) b->SetVisible(false);
  if (answerMark_) answerMark_->HideOver(this);
  paused_ = false;
  pauseButton_->SetCaption(QStringLiteral("暂停"));
  modeStrip_->SetVisible(true);
  nextTrainingButton_->SetVisible(true);
  // Area and Free hide 下个训练. Free also shows the page buttons and hides the mode strip. None runs
  // nothing, leaving the panels cleared.
  const Routine routine = RoutineFor(mode_, CurrentLesson);
  switch (routine) {
    case Routine::Area:
      nextTrainingButton_->SetVisible(false);
      RunPacedPractice(routine);
      break;
    case Routine::Free:
      nextTrainingButton_->SetVisible(false);
      for (TButton* b : PageButtons()) b->SetVisible(true);
      modeStrip_->SetVisible(false);
      RunFreeReading();
      break;
    case Routine::None: break;
    // Every other routine shares the paced flow, with 下个训练 kept visible.
    default: RunPacedPractice(routine); break;
  }
}

// Negative values are ignored; anything above 999 shows as 999.
void ReadingWindow::ShowSeconds(int n) {
  if (n < 0) return;
  n = std::min(n, 999);
  // Leading zeros show blank (picture 10); the ones always show.
  const int places[] = {n / 100, n / 10 % 10, n % 10};
  bool leading = true;
  for (size_t k = 0; k < clockDigits_.size(); ++k) {
    // A place stays blank only while every place before it was 0, and the ones place is never
    // blanked. So 7 shows blank, blank, 7; 105 shows 1, 0, 5; 0 shows blank, blank, 0.
    leading = leading && places[k] == 0 && k + 1 < clockDigits_.size();
    DrawImageListPicture(digitImages_, leading ? 10 : places[k], *clockDigits_[k]);
  }
}

void ReadingWindow::ShowAnswerMark(int x, int y, int mark) {
  if (answerMark_) answerMark_->ShowMark(this, x, y, mark);
}

// Joined mode runs all paragraphs into one, so an empty article gives no lines. Otherwise each
// paragraph starts its own line. Widths are measured with the box's font.
QStringList ReadingWindow::DisplayLines(const QString& text, bool joined) const {
  const QFontMetricsF metrics(articleBox_->font());
  const QStringList paragraphs = joined ? QStringList{JoinedArticleText(text)} : ArticleParagraphs(text);
  if (joined && paragraphs.first().isEmpty()) return {};
  // A pixel to spare: the box must never need to scroll sideways.
  return BreakLines(paragraphs, articleBox_->LineWidth() - 1,
                    [&metrics](const QString& s) { return metrics.horizontalAdvance(s); });
}

namespace {
// Height of one more line of the box's font, as the box lays it out.
int LineHeightOf(TRichEdit* box) {
  // Lays out one line and then two, and takes the difference, so the box's padding and margins
  // cancel out. The box is left holding the two measuring lines.
  box->SetLines({QStringLiteral("1")}, clBlack);
  const int h1 = box->LaidOutHeight();
  box->SetLines({QStringLiteral("1"), QStringLiteral("2")}, clBlack);
  const int h2 = box->LaidOutHeight();
  return h2 - h1;
}
}  // namespace

// LinesPerPage counts a last part-line as a whole line when more than 0.92 of it fits.
int ReadingWindow::GetLinesPerPage(TRichEdit* box) { return LinesPerPage(box->ClientHeight(), LineHeightOf(box)); }

void ReadingWindow::PlaceReadingBox() {
  // The box takes the client area's height; its width is the design's 812 pixels, or less on a
  // narrow screen. A last line that counts as fitting gets the height it needs, so none is cut.
  const int boxWidth = std::min(812, std::max(200, clientPanel_->Width() - 60));
  // The panel is 40 wider than the box (20 each side) and centred on the caption bar. Its height
  // is at least 120.
  articlePanel_->SetBounds((captionBar_->Width() - (boxWidth + 40)) / 2, 15, boxWidth + 40, std::max(120, clientPanel_->Height() - 35));
  articleBox_->SetBounds(20, 10, boxWidth, articlePanel_->Height() - 30);
  linesPerPage_ = GetLinesPerPage(articleBox_);
  const int lineHeight = std::max(1, LineHeightOf(articleBox_));
  // The box is raised so that every counted line fits whole. A client height of 445 with 90-pixel
  // lines gives a ratio of 4.94, which counts as 5 lines, so the box grows to at least 452.
  articleBox_->SetHeight(std::max(articleBox_->Height(), linesPerPage_ * lineHeight + 2));
  // Removes the lines LineHeightOf left behind, so the box starts empty.
  articleBox_->Clear();
}

}  // namespace morva
