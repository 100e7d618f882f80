// The course list and the lesson entry: a click makes a lesson the lesson in hand, loads its progress and
// opens the stages that progress allows; the entry button lets the learner in once the lesson before
// is passed.
#include "platform/dialogs.h"
#include "reading/reading_window.h"
#include "shell/globals.h"
#include "course/stage_rules.h"
#include "shell/lessons.h"
#include "shell/main_window.h"
#include "course/progress_store.h"
#include "shell/course_view.h"
#include "services/sounds.h"

namespace morva {

namespace {
const char* const kCaption = "温馨提示";
const char* const kUnlockNotice =
    "亲爱的学员：本课时中的眼商训练、方法实战中的三个科目以及自主运用的实战测试，每一项的训练成绩须达到80分及以上，"
    "系统才会自动解锁下一课时的训练内容。";
const char* const kPreviousNotPassed = "您前面的测试未达标,请努力训练,早日晋级!";
const char* const kChooseLesson = "请先在左边列表选择学习课程!";
const char* const kEntryRefused = "您前面的测试未达标,请先在左边列表选择学习课程!";

bool LessonPassed(int lesson) { return LessonStates[size_t(lesson)].passed == 1; }
}  // namespace

void MainWindow::BindLessonHandlers() {
  lessonList_->OnButtonClicked = [this](int category, int item) { SelectLesson(category, item); };
  enterButton_->OnClick = [this] { EnterLesson(); };
}

// The stage buttons of the lesson in hand, from its loaded progress.
void MainWindow::ApplyOpenStages() {
  const StageButtons open =
      OpenStages(LessonStates[size_t(CurrentLesson)], ExerciseResults[19].score, ExerciseResults[20].score,
                 ExerciseResults[21].score);
  EnableEyeTrainingButton(open.eyeTraining);
  EnableMethodPracticeButton(open.methodPractice);
  EnableSelfUseButton(open.selfUse);
}

void MainWindow::SelectLesson(int category, int item) {
  if (item < 0 || item >= kLessonCount || category < 0 || category >= int(lessonList_->Categories.size())) return;
  const QString itemCaption = lessonList_->Categories[size_t(category)].Items[size_t(item)].Caption;

  ClearExerciseMarks();
  SelectedLessonItem = item;
  ResetUsedArticleIds();
  ScoreChartLesson = item;
  CurrentLesson = item;
  LoadLessonProgress(CurrentLesson);

  if (item == 0) {
    currentLessonLabel_->SetCaption(QStringLiteral("正式课程：") + itemCaption);
    if (!LessonPassed(0)) MessageBox(kUnlockNotice, kCaption, MB_OK | MB_ICONWARNING);
  } else if (LessonPassed(item - 1)) {
    if (!LessonPassed(item)) MessageBox(kUnlockNotice, kCaption, MB_OK | MB_ICONWARNING);
    currentLessonLabel_->SetCaption(QStringLiteral("正式课程：") + itemCaption);
  } else {
    // A locked lesson is still the lesson in hand; only the entry refuses it.
    MessageBox(kPreviousNotPassed, kCaption, MB_OK | MB_ICONWARNING);
    lessonList_->SelectItem(-1, -1);
    currentLessonLabel_->SetCaption(QStringLiteral("正式课程：        第1课"));
  }

  ApplyOpenStages();
  SetLessonDrillParameters();
}

void MainWindow::EnterLesson() {
  if (CurrentLesson < 0 || CurrentLesson >= kLessonCount) {
    MessageBox(kChooseLesson, kCaption, MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (CurrentLesson >= 1 && !LessonPassed(CurrentLesson - 1)) {
    MessageBox(kEntryRefused, kCaption, MB_OK | MB_ICONWARNING);
    return;
  }
  // A lesson set from a menu page was never clicked, so its progress is not in memory yet: load it
  // now, or the results of this visit would be saved over the stored ones.
  if (SelectedLessonItem != CurrentLesson) {
    SelectedLessonItem = CurrentLesson;
    LoadLessonProgress(CurrentLesson);
    ApplyOpenStages();
    SetLessonDrillParameters();
  }

  coursePanel_->SetVisible(false);
  pages_->SetVisible(true);
  StopMediaPlayer();
  PlayBeepSound();
  pages_->SetActivePage(lessonEntryPage_);
}

void MainWindow::ShowLessonLocks() {
  if (lessonList_->Categories.empty()) return;
  auto& items = lessonList_->Categories.front().Items;
  for (int i = 0; i < int(items.size()); ++i) {
    items[size_t(i)].ImageIndex = LessonOpen(i) ? kOpenLessonImage : kLockedLessonImage;
  }
  lessonList_->update();
}

void MainWindow::EnableEyeQuotientStage(bool on) { eyeQuotientStageButton_->SetEnabled(on); }
void MainWindow::EnableMethodPractice(bool on) { methodPracticeButton_->SetEnabled(on); }
void MainWindow::EnableSelfUse(bool on) { selfUseButton_->SetEnabled(on); }

}  // namespace morva
