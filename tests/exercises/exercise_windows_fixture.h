// The exercise window with the two windows it shows over itself (the answer mark and the intro page),
// connected as the shell connects them, for tests that need no database or main window.
#pragma once

#include "exercises/exercise_window.h"
#include "exercises/intro_page.h"
#include "shell/globals.h"
#include "shell/windows.h"
#include "tests/support/harness.h"
#include "views/answer_mark.h"

namespace morva::test {

inline void MakeExerciseWindows() {
  TheExerciseWindow = new ExerciseWindow();
  TheAnswerMark = new AnswerMark();
  TheIntroPage = new IntroPage();
  ConnectWindows();
}

inline void DeleteExerciseWindows() {
  delete TheIntroPage;
  delete TheAnswerMark;
  delete TheExerciseWindow;
}

class ExerciseWindowsTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    MakeExerciseWindows();
  }
  void TearDown() override {
    DeleteExerciseWindows();
    ProgramTest::TearDown();
  }
};

}  // namespace morva::test
