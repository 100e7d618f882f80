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
  const int run = runId_;
  articlePanel_->SetVisible(false);
  secondsClock_->SetVisible(true);
  answeredCount_ = 0;
  questionPanel_->SetBounds((clientPanel_->Width() - questionPanel_->Width()) / 2, (clientPanel_->Height() - questionPanel_->Height()) / 2, questionPanel_->Width(),
                    questionPanel_->Height());
  questionPanel_->SetVisible(true);
  questionPanel_->BringToFront();
  question_ = QuestionState::None;
  captionBar_->SetCaption(QString());
  std::vector<ArticleRecord> rows;
  try {
    rows = LoadQuestions(AppDb(), articleId);
  } catch (const std::exception& e) {
    qWarning("reading: the questions of article %d can't be read: %s", articleId, e.what());
  }
  // The usable questions first: the points of each follow how many the article can ask.
  std::vector<QuizQuestion> questions;
  for (size_t k = 0; k < rows.size() && int(questions.size()) < questionsPerArticle_; ++k) {
    QuizQuestion q = ParseQuestion(rows[k].question, rows[k].options, rows[k].rightOption);
    if (!q.usable) {
      qWarning("reading: question %d of article %d skipped: %s", int(k) + 1, articleId, qPrintable(q.problem));
      continue;
    }
    questions.push_back(std::move(q));
  }
  articleBaseScore_ = score_;
  articleRight_ = 0;
  articleQuestions_ = int(questions.size());
  for (const QuizQuestion& q : questions) {
    if (!Running(run) || mode_ != mode) break;
    ShowQuestion(q);
    if (mode == 4) ++questionsAsked_;
    Scheduler::Instance().RunUntil(
        [this, run, mode] { return question_ == QuestionState::Released || !Running(run) || mode_ != mode; });
  }
  if (run == runId_) {
    clockTimer_.SetEnabled(false);
    answeredCount_ = 0;
  }
}

void ReadingWindow::ShowQuestion(const QuizQuestion& question) {
  question_ = QuestionState::Asked;
  rightOption_ = question.right;
  answerOptions_->SetItems(question.options);
  answerOptions_->SetItemIndex(-1);
  clockSeconds_ = 9;
  captionBar_->SetVisible(true);
  ShowSeconds(9);
  clockTimer_.SetEnabled(true);
  rightAnswerText_->SetCaption(QString());
  pauseButton_->SetVisible(false);
  questionText_->SetCaption(QStringLiteral("   ") + question.text);
  answerOptions_->SetHint(question.options.value(question.right));
  answerOptions_->SetEnabled(true);
}

void ReadingWindow::JudgeChosenOption() { JudgeQuestion(answerOptions_->ItemIndex()); }

void ReadingWindow::TickClock() {
  captionBar_->SetVisible(true);
  clockSeconds_ += clockCountsUp_ ? 1 : -1;
  ShowSeconds(clockSeconds_);
  if (!clockCountsUp_ && clockSeconds_ <= 0) {
    clockTimer_.SetEnabled(false);
    JudgeQuestion(-1);
  }
}

void ReadingWindow::JudgeQuestion(int choice) {
  // One judgement a question: a second click, a click after the time-out or a time-out after a click
  // finds it judged already.
  if (question_ != QuestionState::Asked) return;
  question_ = QuestionState::Judging;
  const int run = runId_;
  answerOptions_->SetEnabled(false);
  clockTimer_.SetEnabled(false);
  const QStringList& options = answerOptions_->Items();
  const QString rightText = answerOptions_->Hint();
  int mark = 2;
  if (choice < 0) {
    PlayResourceSound(QStringLiteral("err"));
    ++wrongCount_;
  } else if (options.value(choice) == rightText) {
    PlayRightSound();
    ++rightCount_;
    ++articleRight_;
    score_ = articleBaseScore_ + ArticlePoints(mode_, articleRight_, articleQuestions_);
    mark = 1;
  } else {
    ++wrongCount_;
    PlayErrorSound();
  }
  rightAnswerText_->SetCaption(rightText);
  // The mark goes beside the right option, whichever was chosen.
  const QPoint item = answerOptions_->mapTo(this, answerOptions_->ItemPos(rightOption_));
  const int markHeight = 128;
  const int x = item.x() + answerOptions_->Width() - 200;
  const int y = item.y() + 20 - markHeight / 2;
  ShowAnswerMark(x, y, mark);
  WaitMs(choice < 0 ? 1000 : 500);
  ShowAnswerMark(x, y, 0);
  WaitMs(1000);
  if (run != runId_) return;  // a newer practice took over meanwhile
  ++answeredCount_;
  question_ = QuestionState::Released;
}

void ReadingWindow::PlayResourceSound(const QString& name) {
  if (FindResource(QStringLiteral("WAV"), name)) Audio().PlayEffect(name);
}

}  // namespace morva
