// A fixture for the exercise kinds on the virtual clock: the windows, a fresh database, the loopback
// web service, the mandala pictures in the program folder, and a start of one kind in lesson mode
// (alone or through the stage) or in practice mode.
#pragma once

#include <QDir>
#include <functional>
#include <QFile>
#include <gtest/gtest.h>

#include "course/progress_store.h"
#include "views/answer_mark.h"
#include "exercises/exercise_window.h"
#include "support/exercise_window_access.h"
#include "exercises/intro_page.h"
#include "platform/database.h"
#include "shell/globals.h"
#include "shell/main_window.h"
#include "shell/launchers.h"
#include "tests/exercises/kind_answers.h"
#include "tests/exercises/exercise_window_fixture.h"
#include "tests/support/harness.h"
#include "support/web_double.h"

namespace morva::test {

class KindTest : public ExerciseWindowTest {
 protected:
  void SetUp() override {
    ExerciseWindowTest::SetUp();
    InstallShippedPictures();
  }

  // One kind of the lesson in hand, as the stage runs it (results recorded and sent).
  void StartLessonKind(int lesson, int kind) {
    CurrentLesson = lesson;
    LoadLessonProgress(lesson);
    TheExerciseWindow->SetPracticeMode(false);
    TheExerciseWindow->ForgetUploads();
    TheExerciseWindow->Show();
    TheExerciseWindow->StartExercise(kind);
  }
  // One kind on its own from a menu: nothing recorded.
  void StartPracticeKind(int kind) {
    TheExerciseWindow->SetPracticeMode(true);
    TheExerciseWindow->Show();
    TheExerciseWindow->StartExercise(kind);
  }
  // The lesson's eye-quotient stage from the lesson entry page without intro pages, gone on to `kind` as
  // 下个训练 on the card of the kind before it does. Returns once the kind's first question is set up.
  void StartStageAt(int lesson, int kind) {
    CurrentLesson = lesson;
    LoadLessonProgress(lesson);
    TheExerciseWindow->SetShowIntro(false);
    StartEyeQuotientStage();
    ASSERT_EQ(TheExerciseWindow->CurrentKind(), 1);
    if (kind == 1) return;
    SetCurrentKind(TheExerciseWindow, kind - 1);
    StartNextTraining(TheExerciseWindow);
    ASSERT_EQ(TheExerciseWindow->CurrentKind(), kind);
  }
  // A single kind from a menu without its intro page.
  void StartPracticeWithoutIntro(int kind) {
    TheExerciseWindow->SetShowIntro(false);
    StartPracticeKind(kind);
  }
  // Runs `act` each time `condition` holds, until the test ends.
  void Every(std::function<bool()> condition, const QString& label, std::function<void()> act) {
    When(condition, label, [this, condition, label, act] {
      act();
      Every(condition, label, act);
    });
  }
  // Runs until the question `index` (0-based) of the kind in hand waits for an answer.
  bool QuestionUp(int index, const std::function<bool()>& up) {
    return RunUntil([&] { return TheExerciseWindow->State().questionIndex == index && up(); });
  }
  template <class Kind>
  static Kind* Runner() {
    auto* kind = dynamic_cast<Kind*>(TheExerciseWindow->Runner());
    EXPECT_NE(kind, nullptr);
    return kind;
  }

  // The stored row of a kind in lesson `lesson`: score, passed, isok, iserr.
  QString StoredRow(int lesson, int kind) {
    const auto rows = AppDb().Query("select score, passed, isok, iserr from score where lession_idx=?1 and lession=?2",
                                    {lesson, QString("课程%1").arg(kind)});
    if (rows.empty()) return "none";
    return QString("%1 %2 %3 %4").arg(rows[0].value(0).toDouble()).arg(rows[0].value(1).toInt())
        .arg(rows[0].value(2).toInt()).arg(rows[0].value(3).toInt());
  }
  std::vector<WebDouble::Request> ResultRequests() {
    std::vector<WebDouble::Request> results;
    for (const auto& r : web.Requests())
      if (r.path == "/lession_info.asp") results.push_back(r);
    return results;
  }
  // Runs until the answer countdown of question `index` has reached 0 and the next question (or the
  // score card) is up.
  bool TimeOut(int index) {
    return RunUntil([index] { return TheExerciseWindow->State().questionIndex > index || ScoreCardUp(); });
  }
};

using KindScenarioTest = KindTest;

}  // namespace morva::test
