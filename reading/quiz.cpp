// The questions after every article (ten when it has them): each with a nine-second countdown, judged once (a choice or
// the time-out) with a sound and a tick or cross beside the right option.
#include <QRadioButton>
#include <QtGlobal>
#include <utility>
#include <vector>

#include "course/course_state.h"
#include "platform/database.h"
#include "platform/named_resources.h"
#include "platform/sound.h"
#include "reading/reading_window.h"
#include "services/sounds.h"

namespace morva {

void TForm5::RunArticleQuiz(int articleId, int mode) {
  const int run = FRunId;
  Panel9->SetVisible(false);
  Panel8->SetVisible(true);
  FAnsweredCount = 0;
  Panel4->SetBounds((Panel3->Width() - Panel4->Width()) / 2, (Panel3->Height() - Panel4->Height()) / 2, Panel4->Width(),
                    Panel4->Height());
  Panel4->SetVisible(true);
  Panel4->BringToFront();
  FQuestion = QuestionState::None;
  Panel1->SetCaption(QString());
  std::vector<ArticleRecord> rows;
  try {
    rows = LoadQuestions(AppDb(), articleId);
  } catch (const std::exception& e) {
    qWarning("reading: the questions of article %d can't be read: %s", articleId, e.what());
  }
  // The usable questions first: the points of each follow how many the article can ask.
  std::vector<QuizQuestion> questions;
  for (size_t k = 0; k < rows.size() && int(questions.size()) < FQuestionsPerArticle; ++k) {
    QuizQuestion q = ParseQuestion(rows[k].question, rows[k].answer, rows[k].isok);
    if (!q.usable) {
      qWarning("reading: question %d of article %d skipped: %s", int(k) + 1, articleId, qPrintable(q.problem));
      continue;
    }
    questions.push_back(std::move(q));
  }
  FArticleBaseScore = FScore;
  FArticleRight = 0;
  FArticleQuestions = int(questions.size());
  for (const QuizQuestion& q : questions) {
    if (!Running(run) || FMode != mode) break;
    ShowQuestion(q);
    if (mode == 4) ++FQuestionsAsked;
    Scheduler::Instance().RunUntil(
        [this, run, mode] { return FQuestion == QuestionState::Released || !Running(run) || FMode != mode; });
  }
  if (run == FRunId) {
    Timer1.SetEnabled(false);
    FAnsweredCount = 0;
  }
}

void TForm5::ShowQuestion(const QuizQuestion& question) {
  FQuestion = QuestionState::Asked;
  FRightOption = question.right;
  RadioGroup1->SetItems(question.options);
  RadioGroup1->SetItemIndex(-1);
  Panel1->SetTag(9);
  Panel1->SetVisible(true);
  ShowSeconds(9);
  Timer1.SetEnabled(true);
  Label7->SetCaption(QString());
  Button1->SetVisible(false);
  Label3->SetCaption(QStringLiteral("   ") + question.text);
  RadioGroup1->SetHint(question.options.value(question.right));
  RadioGroup1->SetEnabled(true);
}

void TForm5::RadioGroup1Click() { JudgeQuestion(RadioGroup1->ItemIndex()); }

void TForm5::Timer1Timer() {
  Panel1->SetVisible(true);
  Panel1->SetTag(Panel1->Tag() + (FCountUp == 1 ? 1 : -1));
  ShowSeconds(int(Panel1->Tag()));
  if (FCountUp != 1 && Panel1->Tag() <= 0) {
    Timer1.SetEnabled(false);
    JudgeQuestion(-1);
  }
}

void TForm5::JudgeQuestion(int choice) {
  // One judgement a question: a second click, a click after the time-out or a time-out after a click
  // finds it judged already.
  if (FQuestion != QuestionState::Asked) return;
  FQuestion = QuestionState::Judging;
  const int run = FRunId;
  RadioGroup1->SetEnabled(false);
  Timer1.SetEnabled(false);
  const QStringList& options = RadioGroup1->Items();
  const QString rightText = RadioGroup1->Hint();
  int mark = 2;
  if (choice < 0) {
    PlayResourceSound(QStringLiteral("err"));
    ++FWrongCount;
  } else if (options.value(choice) == rightText) {
    PlayRightSound();
    ++FRightCount;
    ++FArticleRight;
    FScore = FArticleBaseScore + ArticlePoints(FMode, FArticleRight, FArticleQuestions);
    mark = 1;
  } else {
    ++FWrongCount;
    PlayErrorSound();
  }
  Label7->SetCaption(rightText);
  // The mark goes beside the right option, whichever was chosen.
  const QPoint item = RadioGroup1->mapTo(this, RadioGroup1->ItemPos(FRightOption));
  const int markHeight = 128;
  const int x = item.x() + RadioGroup1->Width() - 200;
  const int y = item.y() + 20 - markHeight / 2;
  ShowAnswerMark(x, y, mark);
  WaitMs(choice < 0 ? 1000 : 500);
  ShowAnswerMark(x, y, 0);
  WaitMs(1000);
  if (run != FRunId) return;  // a newer practice took over meanwhile
  ++FAnsweredCount;
  FQuestion = QuestionState::Released;
}

void TForm5::PlayResourceSound(const QString& name) {
  if (FindResource(QStringLiteral("WAV"), name)) Audio().PlayEffect(name);
}

}  // namespace morva
