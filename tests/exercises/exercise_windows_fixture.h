// The exercise window with the two windows it shows over itself (the answer mark and the intro page),
// connected as the shell connects them, for tests that need no database or main window.
#pragma once

#include "exercises/exercise_window.h"
#include "exercises/intro_page.h"
#include "shell/globals.h"
#include "shell/windows.h"
#include "tests/support/harness.h"
#include "tests/support/score_card.h"
#include "views/answer_mark.h"

namespace morva::test {

inline void MakeExerciseWindows() {
  TheExerciseWindow = new ExerciseWindow();
  TheAnswerMark = new AnswerMark();
  TheIntroPage = new IntroPage();
  ConnectWindows();
}

// The score card is up over the exercise window.
inline bool ScoreCardUp() { return Find<TPanel>(TheExerciseWindow, "cardBackdrop")->Visible(); }
// Cell i (0-71) of the Schulte table, in the order the grid lays the cells out.
inline TLabel* SchulteCell(int i) {
  return Find<TLabel>(TheExerciseWindow, QStringLiteral("SchulteCell%1").arg(i).toLatin1().constData());
}
// The cell of the table that shows `number`; null when none does.
inline TLabel* SchulteCellWith(int number) {
  for (TLabel* cell : Find<TPanel>(TheExerciseWindow, "schultePanel")->findChildren<TLabel*>()) {
    if (cell->Visible() && cell->Caption() == QString::number(number)) return cell;
  }
  return nullptr;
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
