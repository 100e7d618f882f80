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

void ReadingWindow::RunArticleQuiz(int articleId, int mode) {
  const int run = FRunId;
  articlePanel->SetVisible(false);
  secondsClock->SetVisible(true);
  FAnsweredCount = 0;
  questionPanel->SetBounds((clientPanel->Width() - questionPanel->Width()) / 2, (clientPanel->Height() - questionPanel->Height()) / 2, questionPanel->Width(),
                    questionPanel->Height());
  questionPanel->SetVisible(true);
  questionPanel->BringToFront();
  FQuestion = QuestionState::None;
  captionBar->SetCaption(QString());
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
    clockTimer.SetEnabled(false);
    FAnsweredCount = 0;
  }
}

void ReadingWindow::ShowQuestion(const QuizQuestion& question) {
  FQuestion = QuestionState::Asked;
  FRightOption = question.right;
  answerOptions->SetItems(question.options);
  answerOptions->SetItemIndex(-1);
  clockSeconds_ = 9;
  captionBar->SetVisible(true);
  ShowSeconds(9);
  clockTimer.SetEnabled(true);
  rightAnswerText->SetCaption(QString());
  pauseButton->SetVisible(false);
  questionText->SetCaption(QStringLiteral("   ") + question.text);
  answerOptions->SetHint(question.options.value(question.right));
  answerOptions->SetEnabled(true);
}

void ReadingWindow::JudgeChosenOption() { JudgeQuestion(answerOptions->ItemIndex()); }

void ReadingWindow::TickClock() {
  captionBar->SetVisible(true);
  clockSeconds_ += FCountUp == 1 ? 1 : -1;
  ShowSeconds(clockSeconds_);
  if (FCountUp != 1 && clockSeconds_ <= 0) {
    clockTimer.SetEnabled(false);
    JudgeQuestion(-1);
  }
}

void ReadingWindow::JudgeQuestion(int choice) {
  // One judgement a question: a second click, a click after the time-out or a time-out after a click
  // finds it judged already.
  if (FQuestion != QuestionState::Asked) return;
  FQuestion = QuestionState::Judging;
  const int run = FRunId;
  answerOptions->SetEnabled(false);
  clockTimer.SetEnabled(false);
  const QStringList& options = answerOptions->Items();
  const QString rightText = answerOptions->Hint();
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
  rightAnswerText->SetCaption(rightText);
  // The mark goes beside the right option, whichever was chosen.
  const QPoint item = answerOptions->mapTo(this, answerOptions->ItemPos(FRightOption));
  const int markHeight = 128;
  const int x = item.x() + answerOptions->Width() - 200;
  const int y = item.y() + 20 - markHeight / 2;
  ShowAnswerMark(x, y, mark);
  WaitMs(choice < 0 ? 1000 : 500);
  ShowAnswerMark(x, y, 0);
  WaitMs(1000);
  if (run != FRunId) return;  // a newer practice took over meanwhile
  ++FAnsweredCount;
  FQuestion = QuestionState::Released;
}

void ReadingWindow::PlayResourceSound(const QString& name) {
  if (FindResource(QStringLiteral("WAV"), name)) Audio().PlayEffect(name);
}

}  // namespace morva
