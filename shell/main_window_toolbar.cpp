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
const char* const kNotOpenYet = "暂未开放，敬请期待！";
const char* const kMandalaPageText =
    "集中注意力，加强提升内视觉能力。初学者先练习基础的三色卡，然后在投射框里投射出卡片中每种颜色的补色，"
    "熟练看到心像后，再进行高阶曼陀罗卡的投射训练。";
const char* const kGazeText =
    "全脑快速阅读训练中最基础的注意力提升方法，它能让我们的视觉集中能力最大限度地发挥出来，最大限度地提升注意力。";
const char* const kGazeTime = "每天早、中、晚各训练一次，每次10～15分钟。";

void GiveExercisesALesson() {
  if (CurrentLesson == -1) CurrentLesson = 0;
}

// A page whose content another part of the program has not put there yet.
bool PageEmpty(TTabSheet* sheet) {
  for (QObject* child : sheet->children()) {
    auto* control = dynamic_cast<TControl*>(child);
    if (control && control->Name() != QStringLiteral("NotOpenYet")) return false;
  }
  return true;
}
}  // namespace

void MainWindow::ShowPages() {
  if (coursePanel->Visible()) coursePanel->SetVisible(false);
  if (!pages->Visible()) pages->SetVisible(true);
}

void MainWindow::ShowPage(TTabSheet* sheet) {
  ShowPages();
  pages->SetActivePage(sheet);
  if (!PageEmpty(sheet)) return;
  auto* notice = sheet->findChild<TLabel*>(QStringLiteral("NotOpenYet"));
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
  trainingSystemButton->OnClick = [this] { OpenCoursePanel(); };
  growthRecordButton->OnClick = [this] { OpenStatisticsPage(); };
  eyeQuotientButton->OnClick = [this] { OpenEyeQuotientPage(); };
  attentionButton->OnClick = [this] { OpenAttentionPage(); };
  schulteButton->OnClick = [this] { OpenSchultePage(); };
  mandalaButton->OnClick = [this] { OpenMandalaPage(); };
  viewSpanButton->OnClick = [this] { OpenViewSpanPage(); };
  silentReadingButton->OnClick = [this] { OpenWordGroupPage(); };
  readingButton->OnClick = [this] { OpenReadingPage(); };
  studentCentreButton->OnClick = [this] { OpenStudentCentrePage(); };
  for (TToolButton* b : mainToolBar->Buttons) {
    b->OnMouseEnter = [this] { PlayHoverSound(); };
    b->OnMouseLeave = [] {};
  }
  lessonResultsButton->OnClick = [this] { ShowItemResults(); };
  for (TToolButton* b : stageToolBar->Buttons) b->OnMouseEnter = [this, b] { DescribeStage(b); };
  entryBackButton->OnClick = [this] { BackToCoursePanel(); };
  entryBackButton->OnMouseEnter = [this] { PlayHoverSound(); };

  for (TLabel* label : CourseItemLabels) {
    label->OnMouseEnter = [this, label] { HighlightCourseItem(label); };
    label->OnMouseLeave = [this] { ClearCourseItemHighlight(); };
  }
  for (TLabel* label : MenuItemLabels) {
    label->OnMouseEnter = [this, label] { HighlightMenuItem(label); };
    label->OnMouseLeave = [this] { ClearMenuItemHighlight(); };
  }
}

void MainWindow::OpenCoursePanel() {
  EyeMenuEntered = -1;
  StopMediaPlayer();
  ShowLessonPanel();
  if (TheExerciseWindow) TheExerciseWindow->FShowIntro = true;
}

void MainWindow::OpenEyeQuotientPage() {
  StopMediaPlayer();
  GiveExercisesALesson();
  EyeMenuEntered = 1;
  ShowPage(eyeQuotientPage);
  ClearExerciseMarks();
  if (TheExerciseWindow) TheExerciseWindow->FShowIntro = true;
}

void MainWindow::OpenAttentionPage() {
  ShowPages();
  StopMediaPlayer();
  ShowPage(attentionPage);
  attentionText->SetCaption(QString::fromUtf8(kGazeText));
  attentionTimeText->SetCaption(QString::fromUtf8(kGazeTime));
}

void MainWindow::OpenSchultePage() {
  ShowPages();
  GiveExercisesALesson();
  StopMediaPlayer();
  ShowPage(schultePage);
  ClearExerciseMarks();
}

void MainWindow::OpenMandalaPage() {
  ShowPages();
  if (TheExerciseWindow) {
    TheExerciseWindow->pathStepTimer.SetEnabled(false);
    TheExerciseWindow->answerTimer.SetEnabled(false);
    TheExerciseWindow->memoriseTimer.SetEnabled(false);
  }
  GiveExercisesALesson();
  StopMediaPlayer();
  ShowPage(mandalaPage);
  ClearExerciseMarks();
  windows::Exercise()->nextMandalaCardButton->SetTag(1);
  mandalaText->SetCaption(QString::fromUtf8(kMandalaPageText));
}

void MainWindow::OpenViewSpanPage() {
  ShowPages();
  GiveExercisesALesson();
  StopMediaPlayer();
  ShowPage(viewSpanPage);
  ClearExerciseMarks();
}

void MainWindow::OpenWordGroupPage() {
  ShowPages();
  StopMediaPlayer();
  ShowPage(wordGroupPage);
}

void MainWindow::OpenReadingPage() {
  ShowPages();
  StopMediaPlayer();
  if (OnArticleLibraryOpen) OnArticleLibraryOpen();
  ShowPage(readingPage);
}

void MainWindow::OpenStudentCentrePage() {
  // The one page button that leaves the music playing.
  if (OnStudentCentreOpen) OnStudentCentreOpen();
  ShowPage(studentCentrePage);
}

void MainWindow::PlayHoverSound() {
  StopMediaPlayer();
  PlayButtonSound();
}

void MainWindow::DescribeStage(TToolButton* button) {
  static const std::pair<const char*, const char*> texts[] = {
      {"ToolButton6",
       "    此部分通过科学的视点移动、视觉综合、全脑影像、瞬间感知、视幅扩展、视觉集中、视幅范围等训练，迅速提升训练者的记忆力以及眼睛对文字的捕捉能力。"},
      {"ToolButton7",
       "    此训练是眼商训练的进一步升华，大量精选的文章结合三大快速阅读方法，不仅让训练者快速掌握三大快速阅读方法，还能扩大训练者的知识面和阅读效率。"},
      {"ToolButton9",
       "    此部分为了让训练者灵活自主的运用快速阅读方法，系统专门为训练者提供了2篇文章。在阅读的时候一定要运用快速阅读的方法进行阅读，"
       "阅读完每篇文章后回答相关的问题，回答完后，系统会自动显示阅读效果和得分。"},
      {"ToolButton19",
       "    此部分能让训练者非常清晰地看到自己每个部分的训练效果。因此每次完成眼商训练、方法实战、自主运用这三部分训练题目后，你的得分会立刻显示出来。"},
  };
  for (const auto& [name, text] : texts) {
    if (button->Name() == QLatin1String(name)) stageDescription->SetCaption(QString::fromUtf8(text));
  }
  PlayButtonSound();
}

void MainWindow::HighlightCourseItem(TLabel* label) {
  courseItemMarker->SetBounds(label->Left() - 8, label->Top() - 3, courseItemMarker->Width(), courseItemMarker->Height());
  courseItemMarker->SetVisible(true);
}

void MainWindow::ClearCourseItemHighlight() { courseItemMarker->SetVisible(false); }

void MainWindow::HighlightMenuItem(TLabel* label) {
  menuItemMarker->SetBounds(label->Left() - 8, label->Top() - 3, menuItemMarker->Width(), menuItemMarker->Height());
  menuItemMarker->SetVisible(true);
}

void MainWindow::ClearMenuItemHighlight() { menuItemMarker->SetVisible(false); }

void MainWindow::DescribeAttentionDrill(TToolButton* button) {
  if (button == meditationButton) {
    attentionText->SetCaption(QStringLiteral("集中注意力，放松心情，净化心灵。"));
    attentionTimeText->SetCaption(QStringLiteral("每次5～15分钟。"));
  } else if (button == fixedGazeButton) {
    attentionText->SetCaption(QString::fromUtf8(kGazeText));
    attentionTimeText->SetCaption(QString::fromUtf8(kGazeTime));
  } else if (button == blackWhiteCardButton) {
    attentionText->SetCaption(QStringLiteral("提升注意力和眼睛的内视觉能力。"));
    attentionTimeText->SetCaption(QStringLiteral("每天抽出30分钟的时间反复练习。"));
  }
  PlayButtonSound();
}

void MainWindow::DescribeMandalaCard(TToolButton* button) {
  if (button == mandalaCardButton) {
    mandalaText->SetCaption(QStringLiteral("为了能够随心所欲地看到自己希望看到的心像，也就是激发内视觉。这也叫右脑的活化，"
                                       "通过这种活化而使大脑具备照相式记忆的能力。"));
  } else if (button == threeColourCardButton) {
    mandalaText->SetCaption(QStringLiteral("眼睛直视屏幕中间的卡30秒钟，然后盯着电脑白屏并投射出卡片上各种颜色的互补色、形状、原色、心像。"));
  } else {
    mandalaText->SetCaption({});
  }
  PlayButtonSound();
}

void MainWindow::BackToCoursePanel() { ShowLessonPanel(); }

}  // namespace morva
