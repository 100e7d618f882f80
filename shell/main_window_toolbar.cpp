// The main tool bar: it switches between the course panel and the pages; its buttons, and most
// buttons of the pages, answer the pointer with the button sound.
#include "exercises/exercise_window.h"
#include "platform/controls.h"
#include "shell/globals.h"
#include "shell/launchers.h"
#include "shell/lessons.h"
#include "shell/main_window.h"
#include "services/sounds.h"

namespace morva {

namespace {
// The notice ShowPage puts on a page that has no controls of its own.
const char* const kNotOpenYet = "暂未开放，敬请期待！";
const char* const kMandalaPageText =
    "集中注意力，加强提升内视觉能力。初学者先练习基础的三色卡，然后在投射框里投射出卡片中每种颜色的补色，"
    "熟练看到心像后，再进行高阶曼陀罗卡的投射训练。";
// Shared by OpenAttentionPage and the fixed-gaze entry of DescribeAttentionDrill, so both show the
// same text.
const char* const kGazeText =
    "全脑快速阅读训练中最基础的注意力提升方法，它能让我们的视觉集中能力最大限度地发挥出来，最大限度地提升注意力。";
const char* const kGazeTime = "每天早、中、晚各训练一次，每次10～15分钟。";

// A page whose content another part of the program has not put there yet.
bool PageEmpty(TTabSheet* sheet) {
  // Only TControl children count; the notice itself is ignored, so a page holding just the notice
  // still counts as empty.
  for (QObject* child : sheet->children()) {
    auto* control = dynamic_cast<TControl*>(child);
    if (control && control->Name() != QStringLiteral("NotOpenYet")) return false;
  }
  return true;
}
}  // namespace

void MainWindow::ShowPages() {
  // The visibility checks skip setting a state that is already in place.
  if (coursePanel_->Visible()) coursePanel_->SetVisible(false);
  if (!pages_->Visible()) pages_->SetVisible(true);
}

void MainWindow::ShowPage(TTabSheet* sheet) {
  ShowPages();
  // The chart pages need their charts set up before they are shown; SetUpCharts does nothing after
  // its first run.
  if (sheet == statisticsPage_ || sheet == itemResultsPage_) SetUpCharts();
  pages_->SetActivePage(sheet);
  if (!PageEmpty(sheet)) return;
  auto* notice = sheet->findChild<TLabel*>(QStringLiteral("NotOpenYet"));
  // An earlier notice is reused, so opening an empty page again does not stack labels.
  if (!notice) {
    notice = new TLabel(sheet, QStringLiteral("NotOpenYet"));
    notice->AutoSize = false;
    notice->Alignment = TAlignment::taCenter;
    notice->Layout = TTextLayout::tlCenter;
    notice->SetFont(PixelFont(QStringLiteral("微软雅黑"), 22, clNavy, true));
    notice->SetCaption(QString::fromUtf8(kNotOpenYet));
    notice->SetAlign(TAlign::alClient);
    notice->SetVisible(true);
  }
}

void MainWindow::BindToolBarHandlers() {
  for (TToolButton* b : mainToolBar_->Buttons) {
    b->OnMouseEnter = [this] { PlayHoverSound(); };
    // The leave handler is replaced by one that does nothing, so only entering a button plays the
    // sound.
    b->OnMouseLeave = [] {};
  }
  entryBackButton_->OnClick = [this] { BackToCoursePanel(); };
  entryBackButton_->OnMouseEnter = [this] { PlayHoverSound(); };

  for (TLabel* label : courseItemLabels_) {
    // Each label captures itself, so the shared marker moves to whichever label the pointer
    // enters.
    label->OnMouseEnter = [this, label] { HighlightCourseItem(label); };
    label->OnMouseLeave = [this] { ClearCourseItemHighlight(); };
  }
  for (TLabel* label : menuItemLabels_) {
    label->OnMouseEnter = [this, label] { HighlightMenuItem(label); };
    label->OnMouseLeave = [this] { ClearMenuItemHighlight(); };
  }
}

void MainWindow::OpenCoursePanel() {
  // OpenEyeQuotientPage sets this flag to true, and returning to the course panel clears it.
  EyeMenuOpened = false;
  StopMediaPlayer();
  ShowLessonPanel();
  if (TheExerciseWindow) TheExerciseWindow->SetShowIntro(true);
}

void MainWindow::OpenEyeQuotientPage() {
  StopMediaPlayer();
  GiveExerciseALesson();
  EyeMenuOpened = true;
  ShowPage(eyeQuotientPage_);
  ClearExerciseMarks();
  if (TheExerciseWindow) TheExerciseWindow->SetShowIntro(true);
}

void MainWindow::OpenAttentionPage() {
  ShowPages();
  StopMediaPlayer();
  ShowPage(attentionPage_);
  // The text is reset on every opening, replacing any drill hint shown earlier.
  attentionText_->SetCaption(QString::fromUtf8(kGazeText));
  attentionTimeText_->SetCaption(QString::fromUtf8(kGazeTime));
}

void MainWindow::OpenSchultePage() {
  ShowPages();
  GiveExerciseALesson();
  StopMediaPlayer();
  ShowPage(schultePage_);
  ClearExerciseMarks();
}

void MainWindow::OpenMandalaPage() {
  ShowPages();
  // The exercise timers are stopped before the lesson is handed over, and the practice card is
  // then reset to card 1.
  if (TheExerciseWindow) TheExerciseWindow->StopTimers();
  GiveExerciseALesson();
  StopMediaPlayer();
  ShowPage(mandalaPage_);
  ClearExerciseMarks();
  windows::Exercise()->SetPracticeMandalaCard(1);
  mandalaText_->SetCaption(QString::fromUtf8(kMandalaPageText));
}

void MainWindow::OpenViewSpanPage() {
  ShowPages();
  GiveExerciseALesson();
  StopMediaPlayer();
  ShowPage(viewSpanPage_);
  ClearExerciseMarks();
}

void MainWindow::OpenWordGroupPage() {
  ShowPages();
  StopMediaPlayer();
  ShowPage(wordGroupPage_);
}

void MainWindow::OpenReadingPage() {
  ShowPages();
  StopMediaPlayer();
  if (onArticleLibraryOpen_) onArticleLibraryOpen_();
  ShowPage(readingPage_);
}

void MainWindow::OpenStudentCentrePage() {
  // The one page button that leaves the music playing.
  if (onStudentCentreOpen_) onStudentCentreOpen_();
  ShowPage(studentCentrePage_);
}

void MainWindow::PlayHoverSound() {
  // Stopping the media player first means that hovering over any button with this handler stops
  // the music.
  StopMediaPlayer();
  PlayButtonSound();
}

void MainWindow::HighlightCourseItem(TLabel* label) {
  // The marker keeps its size and sits 8 px left of and 3 px above the label, e.g. a label at
  // (100, 50) puts it at (92, 47).
  courseItemMarker_->SetBounds(label->Left() - 8, label->Top() - 3, courseItemMarker_->Width(), courseItemMarker_->Height());
  courseItemMarker_->SetVisible(true);
}

void MainWindow::ClearCourseItemHighlight() { courseItemMarker_->SetVisible(false); }

void MainWindow::HighlightMenuItem(TLabel* label) {
  menuItemMarker_->SetBounds(label->Left() - 8, label->Top() - 3, menuItemMarker_->Width(), menuItemMarker_->Height());
  menuItemMarker_->SetVisible(true);
}

void MainWindow::ClearMenuItemHighlight() { menuItemMarker_->SetVisible(false); }

void MainWindow::DescribeAttentionDrill(TToolButton* button) {
  const struct {
    TToolButton* button;
    const char* text;
    const char* time;
  } hints[] = {
      {meditationButton_, "集中注意力，放松心情，净化心灵。", "每次5～15分钟。"},
      {fixedGazeButton_, kGazeText, kGazeTime},
      {blackWhiteCardButton_, "提升注意力和眼睛的内视觉能力。", "每天抽出30分钟的时间反复练习。"},
  };
  for (const auto& hint : hints) {
    // An unlisted button leaves both texts as they were, but the sound still plays.
    if (hint.button != button) continue;
    attentionText_->SetCaption(QString::fromUtf8(hint.text));
    attentionTimeText_->SetCaption(QString::fromUtf8(hint.time));
  }
  PlayButtonSound();
}

void MainWindow::DescribeMandalaCard(TToolButton* button) {
  const std::pair<TToolButton*, const char*> hints[] = {
      {mandalaCardButton_,
       "为了能够随心所欲地看到自己希望看到的心像，也就是激发内视觉。这也叫右脑的活化，通过这种活化而使大脑具备照相式记忆的能力。"},
      {threeColourCardButton_, "眼睛直视屏幕中间的卡30秒钟，然后盯着电脑白屏并投射出卡片上各种颜色的互补色、形状、原色、心像。"},
  };
  QString text;  // another button of the bar clears the text
  for (const auto& [hinted, hint] : hints) {
    if (hinted == button) text = QString::fromUtf8(hint);
  }
  mandalaText_->SetCaption(text);
  PlayButtonSound();
}

void MainWindow::BackToCoursePanel() { ShowLessonPanel(); }

}  // namespace morva
