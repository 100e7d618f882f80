// The exercise window with the main window behind it, a fresh database and the web double, for the
// scenarios of the kinds on the virtual clock.
#pragma once

#include <functional>
#include <gtest/gtest.h>

#include "course/progress_store.h"
#include "exercises/answer_mark.h"
#include "exercises/exercise_window.h"
#include "exercises/intro_page.h"
#include "platform/database.h"
#include "shell/globals.h"
#include "shell/launchers.h"
#include "shell/main_window.h"
#include "shell/services.h"
#include "tests/exercises/kind_answers.h"
#include "tests/support/harness.h"
#include "tests/support/web_double.h"

namespace morva::test {

class KindScenarioTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    MakeFreshDatabase();
    DbFilePath = DataPath("area.ck");
    WriteRegString("ServerBaseUrl", web.BaseUrl());
    web.Reply("/lession_info.asp", "ok");
    LoadSoundEffects();
    Form1 = new TForm1();
    Form3 = new TForm3();
    Form4 = new TForm4();
    Form7 = new TForm7();
  }
  void TearDown() override {
    delete Form7;
    delete Form4;
    delete Form3;
    delete Form1;
    ProgramTest::TearDown();
  }

  // The lesson's eye-quotient stage from the lesson entry page, gone on to `kind` as 下个训练 on the
  // card of the kind before it does. Returns once the kind's first question is set up.
  void StartLessonKind(int lesson, int kind) {
    CurrentLesson = lesson;
    LoadLessonProgress(1, lesson);
    Form3->FShowIntro = false;
    StartEyeQuotientStage();
    ASSERT_EQ(Form3->CurrentKind(), 1);
    if (kind == 1) return;
    Form3->FKind = kind - 1;
    Form3->Button84Click();
    ASSERT_EQ(Form3->CurrentKind(), kind);
  }
  // A single kind from a menu: practice mode, nothing recorded.
  void StartPracticeKind(int kind) {
    Form3->FShowIntro = false;
    Form3->FPracticeMode = true;
    Form3->Show();
    Form3->StartExercise(kind);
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
    return RunUntil([&] { return Form3->FQuestionIndex == index && up(); });
  }

  int Count(const QString& sql) { return AppDb().Scalar(sql).toInt(); }
  int Sounds(const QString& effect) const { return int(audio.events.count("effect:" + effect)); }
  bool AnyTimerRunning() const {
    for (const TTimer* t : {&Form3->Timer1, &Form3->Timer2, &Form3->Timer3, &Form3->Timer4}) {
      if (Scheduler::Instance().IsArmed(t)) return true;
    }
    return false;
  }
  std::vector<WebDouble::Request> ResultRequests() {
    std::vector<WebDouble::Request> out;
    for (const auto& r : web.Requests()) {
      if (r.path == "/lession_info.asp") out.push_back(r);
    }
    return out;
  }

  WebDouble web;
};

}  // namespace morva::test
