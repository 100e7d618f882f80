// The exercise window's test fixture: a fresh database, the web double, the windows of an exercise,
// and the learner's clicks on the Schulte table.
#pragma once

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <optional>

#include "course/kind_table.h"
#include "exercises/exercise_window.h"
#include "support/exercise_window_access.h"
#include "tests/exercises/exercise_windows_fixture.h"
#include "exercises/intro_page.h"
#include "views/answer_mark.h"
#include "platform/database.h"
#include "shell/course_view.h"
#include "shell/globals.h"
#include "shell/launchers.h"
#include "shell/lessons.h"
#include "shell/main_window.h"
#include "course/progress_store.h"
#include "services/settings.h"
#include "services/sounds.h"
#include "services/web.h"
#include "tests/support/harness.h"
#include "support/web_double.h"

namespace morva::test {

class ExerciseWindowTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    UseFreshDatabase();
    WriteSetting("ServerBaseUrl", web.BaseUrl());
    web.Reply("/lession_info.asp", "ok");
    LoadSoundEffects();  // as the main window's creation does
    TheMainWindow = new MainWindow();
    MakeExerciseWindows();
  }
  void TearDown() override {
    DeleteExerciseWindows();
    delete TheMainWindow;
    ProgramTest::TearDown();
  }

  // The eye-quotient button of the lesson entry page for the lesson in hand, then straight on to the
  // lesson's Schulte table as 下个训练 on the card of the flash cards goes on to it.
  void StartLessonStage(int lesson) {
    CurrentLesson = lesson;
    LoadLessonProgress(lesson);
    StartEyeQuotientStage();
    ASSERT_EQ(TheExerciseWindow->CurrentKind(), 1) << "the stage begins with the first kind";
    SetCurrentKind(TheExerciseWindow, 10);
    stageStart_ = Now();
    StartNextTraining(TheExerciseWindow);
  }
  uint64_t stageStart_ = 0;
  // A Schulte button of the drill page.
  void StartPractice(int cells) {
    TheExerciseWindow->SetPracticeMode(true);
    TheExerciseWindow->Show();
    TheExerciseWindow->SetSchulteCellCount(cells);
    TheExerciseWindow->StartExercise(11);
  }

  TLabel* CellWith(int number) const {
    if (TLabel* cell = SchulteCellWith(number)) return cell;
    ADD_FAILURE() << "no cell shows " << number;
    return SchulteCell(0);
  }
  static std::vector<int> InOrder(int n) {
    std::vector<int> order;
    for (int i = 1; i <= n; ++i) order.push_back(i);
    return order;
  }
  // Clicks the numbers one after another; the click that completes a table returns once the mark has
  // shown and the next table (or the score card) is up.
  void ClickNumbers(const std::vector<int>& order) {
    for (int n : order) Click(CellWith(n));
  }

  int Count(const QString& sql) { return AppDb().Scalar(sql).toInt(); }
  int Sounds(const QString& effect) const { return int(audio.events.count("effect:" + effect)); }

  WebDouble web;
};

}  // namespace morva::test
