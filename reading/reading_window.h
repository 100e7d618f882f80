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
#include "exercises/result_card.h"
#include "platform/forms.h"
#include "platform/radio_group.h"
#include "platform/text_edit.h"
#include "platform/scheduler.h"
#include "reading/article_store.h"
#include "reading/pacing.h"
#include "reading/quiz_scoring.h"

namespace morva {

class AnswerMark;

class ReadingWindow : public TForm, public ResultCard {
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
  // Resets the panels and runs the routine of FMode for the lesson in hand.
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

  // The seconds the caption bar's clock counts (question countdown, free-reading clock).
  int ClockSeconds() const { return clockSeconds_; }
  // The seconds clock in the caption bar (0-999; nothing below 0).
  void ShowSeconds(int n);
  // Mark 1 tick, 2 cross at (x, y) of this window; 0 hides it.
  void ShowAnswerMark(int x, int y, int mark);
  // The article broken into the reading box's display lines (its font and width).
  QStringList DisplayLines(const QString& text, bool joined) const;
  // The lines that fit the box.
  int GetLinesPerPage(TRichEdit* box);
  // Plays a sound of the program's own (err, click) without waiting.
  void PlayResourceSound(const QString& name);
  // Shows free-reading page FPage.
  void FillPage();

  // State.
  bool FStopRequested = false;
  bool FPaused = false;
  int FMode = 1;
  float FScore = 0;
  int FAnsweredCount = 0;
  int FQuestionsPerArticle = kQuestionsPerArticle;
  int FPacedArticles = 4;
  int FFreeArticles = 2;
  int FPage = 0;
  int FCountUp = 0;
  int FQuestionsAsked = 0;
  int FRightCount = 0;
  int FWrongCount = 0;
  float FSpeed = 2200.0f;
  bool FNoRecord = false;
  int FLinesPerPage = 0;
  std::string FUploadedKeys;
  // The free-reading article's display lines; set while it is read.
  QStringList FArticleLines;
  // Set by 阅读完毕 while a free-reading article is read.
  bool FReadingDone = false;
  // The question in hand: asked (waits for one answer), judging, or released.
  enum class QuestionState { None, Asked, Judging, Released } FQuestion = QuestionState::None;
  int FRightOption = -1;
  // The article in hand's quiz: the score before it, its right answers and the questions it asks.
  float FArticleBaseScore = 0;
  int FArticleRight = 0;
  int FArticleQuestions = 0;
  // Told after each paced step's wait, with the time the step was due (measurements).
  std::function<void(int step, uint64_t dueMs)> OnPacedStep;
  // Counts starts, so a practice interrupted by a newer one goes no further.
  int FRunId = 0;
  // The first intro of line reading by halves in a program run lasts longer.
  static bool IntroShownOnce;

  // Controls.
  TPanel* captionBar;
  TLabel* speedLabel;
  TPanel* secondsClock;
  // The clock's places: hundreds, tens, ones.
  std::array<TImage*, 3> clockDigits{};
  TPanel* bottomBar;
  TButton* pauseButton;
  TButton* exitButton;
  TButtonGroup* modeStrip;
  // Free reading's page buttons, left to right.
  TButton* previousPageButton;
  TButton* nextPageButton;
  TButton* readingDoneButton;
  std::array<TButton*, 3> PageButtons() const { return {previousPageButton, nextPageButton, readingDoneButton}; }
  TPanel* clientPanel;
  TImage* backgroundImage;
  TPanel* articlePanel;
  TRichEdit* articleBox;
  TPanel* introPanel;
  TLabel* introTitle;
  TLabel* introWordCount;
  TPanel* questionPanel;
  TPanel* questionHeading;
  TLabel* questionText;
  TRadioGroup* answerOptions;
  TLabel* rightAnswerCaption;
  TLabel* rightAnswerText;
  // The result card's controls come from ResultCard.
  TButton* retakeButton;
  TButton* nextTrainingButton;
  TImageList modeMarks;
  TImageList digitImages;
  TTimer clockTimer;  // question countdown, free-reading clock

 private:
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
  bool FBeatFile = false;
  QPointer<AnswerMark> answerMark_;
};

}  // namespace morva
