// The reading window: method practice (line, vertical and area reading, modes 1-3) and independent use
// (free reading, mode 4) of the lesson in hand. A practice reads its articles, asks ten questions after
// each and ends on the result panel, whose result is recorded for the lesson.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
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

class TForm4;

class TForm5 : public TForm, public ResultCard {
  Q_OBJECT
 public:
  explicit TForm5(QWidget* owner = nullptr);
  ~TForm5() override;

  // The shell's answer mark, shown over this window for a judged question; none: no mark shows.
  void UseAnswerMark(TForm4* mark);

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
  void Button1Click();  // 暂停 / 继续
  void Button2Click();  // 退出
  void FormClose(TCloseAction& action);
  void FormResize();
  void ButtonGroup1Click(int index);
  void Button83Click();  // 重新测试
  void Button84Click();  // 下个训练
  void Timer2Timer();
  void btn1Click();  // the hidden speed editor
  void Timer1Timer();
  void RadioGroup1Click();
  void Button3Click();  // 上一页
  void Button4Click();  // 下一页
  void Button5Click();  // 阅读完毕

  // The routines.
  void RunLineReadingA();
  void RunLineReadingB();
  void RunLineReadingC();
  void RunVerticalReadingA();
  void RunVerticalReadingB(int mode);
  void RunAreaReading();
  void RunFreeReading();
  void RunArticleQuiz(int articleId, int mode);
  void ShowResult(const QString& scoreText);

  // The seconds clock in the caption bar (0-999; nothing below 0).
  void ShowSeconds(int n);
  // Mark 1 tick, 2 cross at (x, y) of this window; 0 hides it.
  void ShowAnswerMark(int x, int y, int mark);
  // The article broken into the reading box's display lines (its font and width).
  QStringList DisplayLines(const QString& text, bool joined) const;
  // Height of the box's text as laid out, and the lines that fit the box.
  int MeasureTextHeight(TRichEdit* box) const;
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
  // The first intro of line reading A in a program run lasts longer.
  static bool IntroShownOnce;

  // Controls.
  TPanel* Panel1;  // caption bar; Tag holds the seconds shown
  TLabel* Label2;
  TPanel* Panel8;  // seconds clock
  TImage* img1;
  TImage* Image4;
  TImage* Image3;
  TPanel* Panel2;  // bottom bar
  TButton* Button1;
  TButton* Button2;
  TButtonGroup* ButtonGroup1;
  TButton* Button3;
  TButton* Button4;
  TButton* Button5;
  TLabel* lbl1;
  TEdit* edt1;
  TButton* btn1;
  TPanel* Panel3;  // client
  TImage* Image1;
  TPanel* Panel9;  // reading box
  TRichEdit* RichEdit1;
  TPanel* Panel10;  // intro
  TLabel* Label6;
  TLabel* Label4;
  TPanel* Panel4;  // questions
  TPanel* Panel6;
  TLabel* Label3;
  TRadioGroup* RadioGroup1;
  TLabel* Label5;
  TLabel* Label7;
  // The result card's controls come from ResultCard.
  TButton* Button83;
  TButton* Button84;
  TImageList ImageList7;
  TImageList other_ico;
  TTimer Timer1;  // question countdown, free-reading clock
  TTimer Timer2;  // automatic advance to the next mode (not started by the program)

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
  // Ends a practice that found no article or could not read one.
  void ArticleFailed(bool readError);
  bool FBeatFile = false;
  QPointer<TForm4> answerMark_;
};

}  // namespace morva
