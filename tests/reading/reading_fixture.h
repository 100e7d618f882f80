// What the reading window's tests share: a database of lesson articles with ten questions each, the
// windows the reading window talks to, and a learner who answers every question as told.
#pragma once

#include <QRadioButton>
#include <functional>

#include "course/course_state.h"
#include "views/answer_mark.h"
#include "platform/database.h"
#include "reading/reading_window.h"
#include "shell/globals.h"
#include "shell/lessons.h"
#include "shell/main_window.h"
#include "shell/result_upload.h"
#include "services/settings.h"
#include "services/sounds.h"
#include "services/web.h"
#include "tests/support/harness.h"
#include "tests/support/score_card.h"
#include "support/web_double.h"

namespace morva::test {

class ReadingTest : public ProgramTest {
 public:
  // How the learner answers question n (0-based, counted from the start of the practice).
  enum class Answer { Right, Wrong, None };

 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    UseFreshDatabase();
    WriteSetting("ServerBaseUrl", web.BaseUrl());
    web.Reply("/lession_info.asp", "ok");
    LoadSoundEffects();
    TheMainWindow = new MainWindow();
    TheAnswerMark = new AnswerMark();
    TheReadingWindow = new ReadingWindow();
    ConnectWindows();
    ReadingWindow::ForgetFirstIntro();
    ResetUsedArticleIds();
  }
  void TearDown() override {
    // A result still on its way tells the window that sent it: let it arrive while the window lives.
    WaitForUploads(5000);
    Scheduler::Instance().ProcessMessages();
    delete TheReadingWindow;
    delete TheAnswerMark;
    delete TheMainWindow;
    ProgramTest::TearDown();
  }

  static QString Text(int paragraphs) {
    QString t;
    for (int p = 0; p < paragraphs; ++p) {
      t += QStringLiteral("　　清晨的小河边，薄雾慢慢散开，几只白鹭站在浅水里，安静地望着水面。远处传来孩子们的笑声，"
                          "他们背着书包，沿着田埂向学校走去。\r\n");
    }
    return t;
  }
  // An article of lesson `lesson` (1-based) with ten good questions; the right option of question q
  // is option q % 4.
  int AddArticle(int lesson, const QString& text = Text(4), const QString& words = "300", int edition = 0) {
    AppDb().Exec("insert into lession (title, txt, words, types, lession_no, xxs) values (?1, ?2, ?3, 1, ?4, ?5)",
                 {QStringLiteral("第%1课的文章").arg(lesson), text, words, lesson, edition});
    const int id = int(AppDb().LastInsertId());
    for (int q = 0; q < 10; ++q) AddQuestion(id, q, "甲,乙,丙,丁", QStringList{"甲", "乙", "丙", "丁"}[q % 4]);
    return id;
  }
  void AddQuestion(int article, int n, const QString& answer, const QString& isok) {
    AppDb().Exec("insert into answer (lession, question, answer, isok) values (?1, ?2, ?3, ?4)",
                 {article, QStringLiteral("第%1题：文中说了什么？").arg(n + 1), answer, isok});
  }
  void ChooseLesson(int lesson) {
    CurrentLesson = lesson;
    SetLessonDrillParameters();
  }
  // Shows the window as the launchers do, at a size a learner's screen has.
  void ShowWindow() {
    TheReadingWindow->Show();
    TheReadingWindow->SetBounds(0, 0, 1280, 800);
  }

  // The learner answers every question shown: how, by its number in the practice.
  void Answering(std::function<Answer(int n)> how) {
    how_ = std::move(how);
    ArmAnswer();
  }
  void ArmAnswer() {
    When(
        [this] {
          if (TheReadingWindow->PracticeStarts() != run_) {
            run_ = TheReadingWindow->PracticeStarts();
            handled_ = 0;
          }
          return TheReadingWindow->Question() == ReadingWindow::QuestionState::Asked &&
                 TheReadingWindow->RightCount() + TheReadingWindow->WrongCount() == handled_;
        },
        "answer", [this] {
          const Answer a = how_(handled_++);
          const int right = TheReadingWindow->RightOption();
          if (a != Answer::None) Click(Find<TRadioGroup>(TheReadingWindow, "answerOptions")->ItemButton(a == Answer::Right ? right : (right + 1) % 4));
          ArmAnswer();
        });
  }
  // Free reading: the learner turns a page and says 阅读完毕 once the article shows.
  void ReadingFreely() {
    When([] { return Find<TPanel>(TheReadingWindow, "articlePanel")->Visible() && Find<TButton>(TheReadingWindow, "readingDoneButton")->Visible() && !TheReadingWindow->ReadingDone(); }, "read",
         [this] {
           const int page = TheReadingWindow->Page();
           Click(Find<TButton>(TheReadingWindow, "nextPageButton"));
           if (TheReadingWindow->Page() != page) ++pagesTurned_;
           Click(Find<TButton>(TheReadingWindow, "readingDoneButton"));
           ReadingFreely();
         });
  }
  std::vector<WebDouble::Request> ResultRequests() {
    std::vector<WebDouble::Request> out;
    for (const auto& r : web.Requests()) {
      if (r.path == "/lession_info.asp") out.push_back(r);
    }
    return out;
  }

  WebDouble web;
  std::function<Answer(int)> how_;
  int handled_ = 0;
  int pagesTurned_ = 0;
  int run_ = -1;
};

}  // namespace morva::test
