// The reading window: method practice (line, vertical and area reading, modes 1-3) and independent use
// (free reading, mode 4) of the lesson in hand. A practice reads its articles, asks ten questions after
// each and ends on the result panel, whose result is recorded for the lesson.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "course/course_state.h"
#include "platform/button_group.h"
#include "platform/controls.h"
#include "views/result_card.h"
#include "platform/forms.h"
#include "platform/radio_group.h"
#include "platform/text_edit.h"
#include "platform/scheduler.h"
#include "reading/article_store.h"
#include "reading/pacing.h"
#include "reading/quiz_scoring.h"

namespace morva {

class AnswerMark;

class ReadingWindow : public TForm {
  Q_OBJECT
 public:
  explicit ReadingWindow(QWidget* owner = nullptr);
  ~ReadingWindow() override;

  // The shell's answer mark, shown over this window for a judged question; none: no mark shows.
  void UseAnswerMark(AnswerMark* mark);

  // The one entry of a practice: mode 1 线式阅读, 2 直式阅读, 3 面式阅读, 4 自主阅读. Returns when the
  // practice has ended (it runs inside the call). A start inside a running practice ends that one
  // without a result.
  void StartMode(int mode);

  // The seconds the caption bar's clock counts (question countdown, free-reading clock).
  int ClockSeconds() const { return clockSeconds_; }
  // The pictures of the clock's digits: 0-9, and 10 the blank of a leading zero.
  const TImageList& ClockDigitPictures() const { return digitImages_; }
  // The seconds clock in the caption bar (0-999; nothing below 0).
  void ShowSeconds(int n);
  // The article broken into the reading box's display lines (its font and width).
  QStringList DisplayLines(const QString& text, bool joined) const;

  // Ready for a launcher's opening: not stopped, results recorded, none sent yet in this opening.
  void BeginOpening();
  // Results recorded for the lesson (off: a measurement's practice leaves the progress alone).
  void RecordResults(bool on) { noRecord_ = !on; }
  // The speed paced reading goes at, in characters a minute.
  float Speed() const { return speed_; }
  void SetSpeed(float charsPerMinute) { speed_ = charsPerMinute; }
  // Clears the marks of the method-practice modes in the mode strip (another lesson).
  void ClearModeMarks();
  // Articles a paced practice reads (measurements read fewer).
  void SetPacedArticles(int n) { pacedArticles_ = n; }
  // Told after each paced step's wait, with the time the step was due (measurements).
  void OnEachPacedStep(std::function<void(int step, uint64_t dueMs)> told) { onPacedStep_ = std::move(told); }
  // The next practice is the program run's first: its first intro of line reading by halves is long.
  static void ForgetFirstIntro() { introShownOnce_ = false; }

  // The question in hand: asked (waits for one answer), judging, or released.
  enum class QuestionState { None, Asked, Judging, Released };
  QuestionState Question() const { return question_; }
  // The option of the question in hand that is right.
  int RightOption() const { return rightOption_; }
  // The practice's right and wrong answers so far.
  int RightCount() const { return rightCount_; }
  int WrongCount() const { return wrongCount_; }
  // The mode of the practice in hand (1-4).
  int Mode() const { return mode_; }
  // Practices started in this window: a new one counts up.
  int PracticeStarts() const { return runId_; }
  bool StopRequested() const { return stopRequested_; }
  // The names of the results the web service has taken in this opening, each followed by a comma.
  const std::string& UploadedKeys() const { return uploadedKeys_; }
  // Free reading: the article's display lines, the page shown, the lines of a page, and whether
  // 阅读完毕 was pressed for the article in hand.
  const QStringList& ArticleLines() const { return articleLines_; }
  int Page() const { return page_; }
  int PageLines() const { return linesPerPage_; }
  bool ReadingDone() const { return readingDone_; }

 private:
  // Resets the panels and runs the routine of mode_ for the lesson in hand.
  void BeginReading();

  // Waits that keep the window working and end early on the stop flag or a newer practice.
  void WaitMs(unsigned ms);
  // Waits until the absolute time dueMs of the program's clock; false when the practice ended first.
  bool WaitUntil(uint64_t dueMs);
  // True while the practice `run` is still the one to go on with.
  bool Running(int run) const;

  // Handlers.
  void PauseOrContinue();
  void ExitReading();
  void FormClose(TCloseAction& action);
  void FormResize();
  void StartChosenMode(int index);
  void RetakeTest();
  void StartNextTraining();
  void TickClock();
  void JudgeChosenOption();
  void PreviousPage();
  void NextPage();
  void FinishReading();

  // The routines.
  void RunFreeReading();
  void RunArticleQuiz(int articleId, int mode);
  void ShowResult(const QString& scoreText);

  // Mark 1 tick, 2 cross at (x, y) of this window; 0 hides it.
  void ShowAnswerMark(int x, int y, int mark);

  // The lines that fit the box.
  int GetLinesPerPage(TRichEdit* box);
  // Plays a sound of the program's own (err, click) without waiting.
  void PlayResourceSound(const QString& name);
  // Shows free-reading page page_.
  void FillPage();

  void BuildBars();
  void BuildPanels();
  void BuildResultPanel();
  // The shared flow of the six paced routines.
  void RunPacedPractice(Routine routine);
  // One paced article; false when the practice is to end (no article, an error, a stop).
  bool RunPacedArticle(Routine routine, int run);
  void ShowIntro(const ArticleRecord& article, const QString& speedLine);
  void PlaceReadingBox();
  void PauseHere(int run, PaceClock& clock);
  // Judges the question in hand once: a choice (option index) or the time-out (-1).
  void JudgeQuestion(int choice);
  void ShowQuestion(const QuizQuestion& question);
  // The next unused article of the lesson; none, after the message and the window's close, when no
  // article is left or it could not be read.
  std::optional<ArticleRecord> NextArticle();
  // Ends a practice that found no article or could not read one.
  void ArticleFailed(bool readError);
  // The seconds the caption bar's clock shows.
  int clockSeconds_ = 0;
  // The free-reading articles read so far, the one in hand included.
  int freeArticlesRead_ = 0;
  bool beatFile_ = false;
  QPointer<AnswerMark> answerMark_;

  bool stopRequested_ = false;
  bool paused_ = false;
  int mode_ = 1;
  float score_ = 0;
  int answeredCount_ = 0;
  int questionsPerArticle_ = kQuestionsPerArticle;
  int pacedArticles_ = 4;
  int freeArticles_ = 2;
  int page_ = 0;
  // The clock counts up (free reading), else down (a question).
  bool clockCountsUp_ = false;
  int questionsAsked_ = 0;
  int rightCount_ = 0;
  int wrongCount_ = 0;
  float speed_ = 2200.0f;
  bool noRecord_ = false;
  int linesPerPage_ = 0;
  std::string uploadedKeys_;
  // The free-reading article's display lines; set while it is read.
  QStringList articleLines_;
  // Set by 阅读完毕 while a free-reading article is read.
  bool readingDone_ = false;
  QuestionState question_ = QuestionState::None;
  int rightOption_ = -1;
  // The article in hand's quiz: the score before it, its right answers and the questions it asks.
  float articleBaseScore_ = 0;
  int articleRight_ = 0;
  int articleQuestions_ = 0;
  std::function<void(int step, uint64_t dueMs)> onPacedStep_;
  // Counts starts, so a practice interrupted by a newer one goes no further.
  int runId_ = 0;
  // The first intro of line reading by halves in a program run lasts longer.
  static bool introShownOnce_;

  // Controls.
  TPanel* captionBar_;
  TLabel* speedLabel_;
  TPanel* secondsClock_;
  // The clock's places: hundreds, tens, ones.
  std::array<TImage*, 3> clockDigits_{};
  TPanel* bottomBar_;
  TButton* pauseButton_;
  TButton* exitButton_;
  TButtonGroup* modeStrip_;
  // Free reading's page buttons, left to right.
  TButton* previousPageButton_;
  TButton* nextPageButton_;
  TButton* readingDoneButton_;
  std::array<TButton*, 3> PageButtons() const { return {previousPageButton_, nextPageButton_, readingDoneButton_}; }
  TPanel* clientPanel_;
  TImage* backgroundImage_;
  TPanel* articlePanel_;
  TRichEdit* articleBox_;
  TPanel* introPanel_;
  TLabel* introTitle_;
  TLabel* introWordCount_;
  TPanel* questionPanel_;
  TPanel* questionHeading_;
  TLabel* questionText_;
  TRadioGroup* answerOptions_;
  TLabel* rightAnswerCaption_;
  TLabel* rightAnswerText_;
  // The result card that ends a practice, and its two buttons.
  ResultCard card_;
  TButton* retakeButton_;
  TButton* nextTrainingButton_;
  TImageList modeMarks_;
  TImageList digitImages_;
  TTimer clockTimer_;  // question countdown, free-reading clock
};

}  // namespace morva
