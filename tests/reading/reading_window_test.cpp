// The reading window on the virtual clock: each mode from its start to the stored result and the one
// request, pause and resume, a stop half-way, a close during a wait, no article left, and a question
// judged once whatever the learner does.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "course/progress_store.h"
#include "reading/text_layout.h"
#include "shell/launchers.h"
#include "views/image_pictures.h"
#include "tests/reading/reading_fixture.h"

namespace morva::test {
namespace {

// The caption bar's clock: its places (0 hundreds, 1 tens, 2 ones) as the learner sees them.
TImage* ClockDigit(size_t place) {
  const char* names[] = {"clockHundreds", "clockTens", "clockOnes"};
  return Find<TImage>(TheReadingWindow, names[place]);
}

using ReadingWindowTest = ReadingTest;

TEST_F(ReadingWindowTest, LineReadingFromTheLessonEntryToTheStoredResultAndOneRequest) {
  // i % 3 spreads the eight articles over lessons 1, 2 and 3 as three, three and two.
  for (int i = 0; i < 8; ++i) AddArticle(1 + i % 3);
  ChooseLesson(0);
  ShowWindow();
  Answering([](int) { return Answer::Right; });
  uint64_t introEnd = 0;
  // The first moment the article panel shows marks the end of the intro on the virtual clock.
  When([] { return Find<TPanel>(TheReadingWindow, "articlePanel")->Visible(); }, "first page", [&] { introEnd = Now(); });
  // Runs the method practice as its launcher does; it returns with the result card up.
  StartMethodPractice();

  EXPECT_GE(introEnd, 6000u) << "the first intro of line reading by halves in a run lasts 6 s";
  EXPECT_LT(introEnd, 6500u);
  ASSERT_TRUE(CardOf(TheReadingWindow).cardBackdrop->Visible()) << "the result panel";
  EXPECT_EQ(CardOf(TheReadingWindow).cardTitle->Caption(), "线式阅读");
  EXPECT_EQ(CardOf(TheReadingWindow).scoreValue->Caption(), "100分");
  // Forty right answers, ten questions times four articles: 100 / 40 gives 2.5 points each.
  EXPECT_EQ(CardOf(TheReadingWindow).rightCountValue->Caption(), "40次 (每题2.5分)");
  EXPECT_EQ(CardOf(TheReadingWindow).wrongCountValue->Caption(), "0次");
  EXPECT_TRUE(Find<TButton>(TheReadingWindow, "nextTrainingButton")->Visible()) << "下个训练 leads on to vertical reading";
  EXPECT_TRUE(TheReadingWindow->Visible());
  EXPECT_EQ(Find<TButtonGroup>(TheReadingWindow, "modeStrip")->ImageIndex(0), 1) << "full marks mark the mode's button";
  // Results are indexed 18 + mode, as the paced cases use, so mode 1 is entry 19.
  EXPECT_FLOAT_EQ(ExerciseResults[19].score, 100);
  EXPECT_EQ(ExerciseResults[19].passed, 1);
  EXPECT_FLOAT_EQ(LessonStates[0].methodScore, 100);
  // The start value -999 stays first; each article read adds its id.
  EXPECT_EQ(UsedArticleIds.first(), -999);
  EXPECT_EQ(UsedArticleIds.size() - 1, 4) << "four articles read";
  EXPECT_DOUBLE_EQ(AppDb().Scalar("select score from score where dj=1 and lession_idx=0 and lession='课程20'").toDouble(), 100);
  const auto sent = ResultRequests();
  ASSERT_EQ(sent.size(), 1u);
  // The one request carries the mode's caption as title and the score with two decimals as sz.
  EXPECT_EQ(sent[0].Query("title"), "线式阅读");
  EXPECT_EQ(sent[0].Query("sz"), "100.00");

  // The same mode again while the window stays open: recorded again, not sent again.
  ASSERT_TRUE(RunUntil([] { return !TheReadingWindow->UploadedKeys().empty(); }, 10'000));
  EXPECT_EQ(TheReadingWindow->UploadedKeys(), "线式阅读,") << "kept once the service took it";
  // Second run: answers from the 33rd on are wrong, so 32 × 2.5 = 80.
  Answering([](int n) { return n < 32 ? Answer::Right : Answer::Wrong; });
  // Clicking strip item 0 starts mode 1 again from the window itself.
  Find<TButtonGroup>(TheReadingWindow, "modeStrip")->ClickItem(0);
  EXPECT_EQ(CardOf(TheReadingWindow).scoreValue->Caption(), "80分");
  EXPECT_FLOAT_EQ(ExerciseResults[19].score, 80) << "a later, lower score replaces the earlier one";
  EXPECT_EQ(ExerciseResults[19].passed, 0);
  // The key is already in UploadedKeys, so no second request goes out.
  EXPECT_EQ(ResultRequests().size(), 1u);
}

struct ModeCase {
  int mode;
  int lesson;
  // The routine RoutineFor must give for this mode and lesson, checked before the run.
  Routine routine;
  int wrongEvery;  // every n-th answer wrong (0: none)
  const char* score;
};

class PacedModesTest : public ReadingTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(PacedModesTest, EachRoutineReadsFourArticlesAndRecordsItsMode) {
  const ModeCase c = GetParam();
  // Five articles of three to seven paragraphs for the chosen lesson, one more than the four a
  // practice reads.
  for (int i = 0; i < 5; ++i) AddArticle(c.lesson + 1, Text(3 + i));
  ChooseLesson(c.lesson);
  ASSERT_EQ(RoutineFor(c.mode, c.lesson), c.routine);
  ShowWindow();
  // n % wrongEvery == 0 holds at n = 0 too: with 4, answers 0, 4, ..., 36 are wrong, 10 of 40, so
  // 30 × 2.5 = 75; with 10, four wrong give 90.
  Answering([&c](int n) { return c.wrongEvery && n % c.wrongEvery == 0 ? Answer::Wrong : Answer::Right; });
  int stepsSeen = 0;
  std::function<void()> countSteps = [&] {
    // at holds the time of arming and the condition asks for a later moment, so each of the three
    // counts lands at a new moment the article shows, not three times at once.
    When([&, at = Now()] { return Find<TPanel>(TheReadingWindow, "articlePanel")->Visible() && Now() > at; }, "step", [&] {
      ++stepsSeen;
      if (stepsSeen < 3) countSteps();
    });
  };
  countSteps();
  TheReadingWindow->StartMode(c.mode);

  EXPECT_EQ(CardOf(TheReadingWindow).scoreValue->Caption(), QString(c.score) + "分");
  EXPECT_EQ(CardOf(TheReadingWindow).cardTitle->Caption(), ModeName(c.mode));
  EXPECT_EQ(stepsSeen, 3) << "the article was paced in steps";
  // Entry 18 + mode holds the mode's counts: 4 articles × 10 questions = 40.
  EXPECT_EQ(ExerciseResults[size_t(18 + c.mode)].rightCount + ExerciseResults[size_t(18 + c.mode)].wrongCount, 40);
  EXPECT_EQ(ResultRequests().size(), 1u);
  if (c.mode == 3) {
    EXPECT_FALSE(TheReadingWindow->Visible()) << "area reading closes its window 6 s after the result";
    EXPECT_FALSE(Find<TButton>(TheReadingWindow, "nextTrainingButton")->Visible());
  } else {
    EXPECT_TRUE(TheReadingWindow->Visible());
  }
}

// Area reading at lessons 0 and 19, with every fifth and every second answer wrong, gives 8 and 20
// wrong of 40, so 80 and 50.
INSTANTIATE_TEST_SUITE_P(Modes, PacedModesTest,
                         ::testing::Values(ModeCase{1, 4, Routine::LineOneInMiddle, 4, "75"},
                                           ModeCase{1, 12, Routine::LineTwoInMiddle, 0, "100"},
                                           ModeCase{2, 3, Routine::VerticalOneLine, 10, "90"},
                                           ModeCase{2, 15, Routine::VerticalTwoLines, 0, "100"},
                                           ModeCase{3, 0, Routine::Area, 5, "80"},
                                           ModeCase{3, 19, Routine::Area, 2, "50"}));

TEST_F(ReadingWindowTest, FreeReadingTwoArticlesPageByPageWithItsClockAndTheQuiz) {
  // The twelve-paragraph article is the one that must span pages, as pagesTurned_ checks; the
  // two-paragraph one keeps the second article short.
  AddArticle(3, Text(12));
  AddArticle(3, Text(2));
  ChooseLesson(2);
  ShowWindow();
  ReadingFreely();
  // Free reading asks two articles, twenty questions; the fourteenth is left unanswered, times out
  // and counts wrong, so 19 × 5 = 95.
  Answering([](int n) { return n == 13 ? Answer::None : Answer::Right; });
  // Runs free reading as its launcher does; the window has closed 6 s after the result by the time
  // this returns.
  StartSelfUse();

  EXPECT_GE(pagesTurned_, 1) << "the long article has a second page";
  EXPECT_EQ(CardOf(TheReadingWindow).cardTitle->Caption(), "自主阅读");
  EXPECT_EQ(CardOf(TheReadingWindow).scoreValue->Caption(), "95分");
  EXPECT_EQ(CardOf(TheReadingWindow).rightCountValue->Caption(), "19次 (每题5分)");
  EXPECT_EQ(CardOf(TheReadingWindow).wrongCountValue->Caption(), "1次");
  // Free reading's entry is 22 (18 + mode 4), and the lesson state keeps the same score as
  // selfUseScore.
  EXPECT_FLOAT_EQ(ExerciseResults[22].score, 95);
  EXPECT_FLOAT_EQ(LessonStates[2].selfUseScore, 95);
  EXPECT_FALSE(TheReadingWindow->Visible()) << "free reading closes its window 6 s after the result";
  ASSERT_EQ(ResultRequests().size(), 1u);
  // Free reading's score travels as zz rather than sz, with two decimals.
  EXPECT_EQ(ResultRequests()[0].Query("zz"), "95.00");
}

TEST_F(ReadingWindowTest, PageButtonsStopAtTheFirstAndLastPage) {
  AddArticle(1, Text(12));
  ChooseLesson(0);
  ShowWindow();
  bool checked = false;
  // In free reading (mode 4 below) the done button shows once the article is up, which is when the
  // page buttons are live.
  When([] { return Find<TPanel>(TheReadingWindow, "articlePanel")->Visible() && Find<TButton>(TheReadingWindow, "readingDoneButton")->Visible(); }, "pages", [&] {
    Click(Find<TButton>(TheReadingWindow, "previousPageButton"));
    EXPECT_EQ(TheReadingWindow->Page(), 0);
    // PageCount splits the article's lines into pages of PageLines rows; the twelve-paragraph
    // article must need two or more.
    const int pages = PageCount(int(TheReadingWindow->ArticleLines().size()), TheReadingWindow->PageLines());
    ASSERT_GT(pages, 1);
    // Two clicks more than there are pages would step past the end if the button did not stop at
    // the last page.
    for (int i = 0; i < pages + 2; ++i) Click(Find<TButton>(TheReadingWindow, "nextPageButton"));
    EXPECT_EQ(TheReadingWindow->Page(), pages - 1);
    // The box then shows exactly the last page's slice, which PageOf computes from the same lines
    // and page size.
    EXPECT_EQ(Find<TRichEdit>(TheReadingWindow, "articleBox")->Lines(), PageOf(TheReadingWindow->ArticleLines(), pages - 1, TheReadingWindow->PageLines()));
    checked = true;
    TheReadingWindow->Close();
  });
  TheReadingWindow->StartMode(4);
  EXPECT_TRUE(checked);
}

TEST_F(ReadingWindowTest, PauseHoldsTheClockAndTheLitUnit) {
  AddArticle(4, Text(6));
  AddArticle(4, Text(6));
  ChooseLesson(3);  // vertical reading, one line a step
  ShowWindow();
  // Without a pause, how long the first article's reading takes.
  uint64_t readStart = 0, quizStart = 0;
  When([] { return Find<TPanel>(TheReadingWindow, "articlePanel")->Visible(); }, "read", [&] { readStart = Now(); });
  When([] { return Find<TPanel>(TheReadingWindow, "questionPanel")->Visible(); }, "quiz", [&] {
    quizStart = Now();
    TheReadingWindow->Close();
  });
  TheReadingWindow->StartMode(2);
  const uint64_t plain = quizStart - readStart;
  ASSERT_GT(plain, 2000u);

  // Readies the closed window for another practice before it is shown again, as the launchers do.
  TheReadingWindow->BeginOpening();
  ShowWindow();
  uint64_t pausedAt = 0;
  TColor litDuringPause = clNone;
  QString captionDuringPause;
  When([] { return Find<TPanel>(TheReadingWindow, "articlePanel")->Visible(); }, "read", [&] {
    readStart = Now();
    // 1.5 s into reading, pause; 5 s later read the pause caption and look for a black unit; 20 s
    // after the pause, resume.
    At(Now() + 1500, "pause", [&] {
      Click(Find<TButton>(TheReadingWindow, "pauseButton"));
      pausedAt = Now();
      At(Now() + 5000, "look", [&] {
        captionDuringPause = Find<TButton>(TheReadingWindow, "pauseButton")->Caption();
        // Scans each row's colour at column 1 and stops at the first black one.
        for (int row = 0; row < Find<TRichEdit>(TheReadingWindow, "articleBox")->LineCount() && litDuringPause != clBlack; ++row) {
          litDuringPause = Find<TRichEdit>(TheReadingWindow, "articleBox")->ColorAt(row, 1);
        }
      });
      At(Now() + 20000, "resume", [&] { Click(Find<TButton>(TheReadingWindow, "pauseButton")); });
    });
  });
  When([] { return Find<TPanel>(TheReadingWindow, "questionPanel")->Visible(); }, "quiz", [&] {
    quizStart = Now();
    TheReadingWindow->Close();
  });
  TheReadingWindow->StartMode(2);
  EXPECT_EQ(captionDuringPause, "继续");
  EXPECT_EQ(litDuringPause, clBlack) << "the unit last lit stays lit while paused";
  const uint64_t withPause = quizStart - readStart;
  // Twenty seconds of pause should add close to 20 s: one second less or two more allows for where
  // the pace tick falls.
  EXPECT_GE(withPause, plain + 20000 - 1000) << "the pause holds the clock";
  EXPECT_LE(withPause, plain + 20000 + 2000) << "and after it the pace goes on where it was";
  // Both runs close at the quiz, so nothing is sent.
  EXPECT_EQ(ResultRequests().size(), 0u);
}

TEST_F(ReadingWindowTest, StopHalfWayEndsWithinATickAndRecordsNothing) {
  for (int i = 0; i < 4; ++i) AddArticle(2, Text(8));
  ChooseLesson(1);
  ShowWindow();
  Answering([](int) { return Answer::Right; });
  uint64_t closedAt = 0;
  // Ten right answers mean the first article is done; the panel showing again is the second
  // article's reading.
  When([] { return TheReadingWindow->RightCount() == 10 && Find<TPanel>(TheReadingWindow, "articlePanel")->Visible(); }, "second article", [&] {
    At(Now() + 2500, "exit", [&] {
      closedAt = Now();
      Click(Find<TButton>(TheReadingWindow, "exitButton"));
    });
  });
  TheReadingWindow->StartMode(1);
  // StartMode returned at the virtual instant of the exit click, so no further tick ran.
  EXPECT_EQ(Now(), closedAt) << "the practice ended at once";
  EXPECT_FALSE(TheReadingWindow->Visible());
  EXPECT_FALSE(CardOf(TheReadingWindow).cardBackdrop->Visible());
  EXPECT_FLOAT_EQ(ExerciseResults[19].score, 0);
  // Nothing was written to the score table either.
  EXPECT_EQ(AppDb().Scalar("select count(*) from score").toInt(), 0);
  EXPECT_EQ(ResultRequests().size(), 0u);
}

TEST_F(ReadingWindowTest, CloseDuringTheIntroOrTheMarkEndsThePractice) {
  for (int i = 0; i < 4; ++i) AddArticle(1);
  ChooseLesson(0);
  ShowWindow();
  // At takes an absolute virtual time: the close lands 1 s into the intro of area reading.
  At(1000, "close during the intro", [] { TheReadingWindow->Close(); });
  TheReadingWindow->StartMode(3);
  // StartMode returned at the close, before any question was asked.
  EXPECT_EQ(Now(), 1000u);
  EXPECT_FALSE(Find<TPanel>(TheReadingWindow, "questionPanel")->Visible());

  TheReadingWindow->BeginOpening();
  ShowWindow();
  // Answers the first question with option 0, right or wrong alike, so the question moves to
  // Judging.
  When([] { return TheReadingWindow->Question() == ReadingWindow::QuestionState::Asked; }, "answer", [] {
    Click(Find<TRadioGroup>(TheReadingWindow, "answerOptions")->ItemButton(0));  // closing during its mark: nested inside this click
  });
  When([] { return TheReadingWindow->Question() == ReadingWindow::QuestionState::Judging; }, "close", [] { TheReadingWindow->Close(); });
  TheReadingWindow->StartMode(3);
  EXPECT_FALSE(CardOf(TheReadingWindow).cardBackdrop->Visible());
  EXPECT_EQ(ResultRequests().size(), 0u);
}

TEST_F(ReadingWindowTest, NoArticleLeftSaysSoAndEndsWithoutRecording) {
  // One article where a practice reads four, so the window runs out of articles.
  AddArticle(1);
  ChooseLesson(0);
  ShowWindow();
  Answering([](int) { return Answer::Right; });
  TheReadingWindow->StartMode(2);
  // The learner is told in a dialog that the articles are used up.
  EXPECT_TRUE(dialogs.Asked("可以练习文章已使用完毕，请退出本练习重新开始，或者下载更多的练习文章!"));
  EXPECT_FALSE(TheReadingWindow->Visible()) << "no invisible window is left over the desktop";
  EXPECT_FALSE(CardOf(TheReadingWindow).cardBackdrop->Visible());
  EXPECT_EQ(ResultRequests().size(), 0u);
  // Mode 2's entry, 20, stays at 0.
  EXPECT_FLOAT_EQ(ExerciseResults[20].score, 0);
}

TEST_F(ReadingWindowTest, AnEditionWithoutArticlesReadsTheLowestThatHasSome) {
  // Four articles only in edition 2 (xxs), while the course is on edition 1.
  for (int i = 0; i < 4; ++i) AddArticle(1, Text(2), "100", 2);
  CourseEdition = 1;
  ChooseLesson(0);
  ShowWindow();
  Answering([](int) { return Answer::Right; });
  TheReadingWindow->StartMode(2);
  // Reading them still completes the practice with full marks.
  EXPECT_EQ(CardOf(TheReadingWindow).scoreValue->Caption(), "100分");
}

TEST_F(ReadingWindowTest, AQuestionIsJudgedOnceWhateverTheLearnerDoes) {
  AddArticle(1);
  ChooseLesson(0);
  ShowWindow();
  int asked = 0;
  std::function<void()> arm = [&] {
    // n copies asked when armed, so each question is handled once, when the judged count reaches
    // it.
    When([&, n = asked] { return TheReadingWindow->Question() == ReadingWindow::QuestionState::Asked && TheReadingWindow->RightCount() + TheReadingWindow->WrongCount() == n; },
         "question", [&] {
           const int n = asked++;
           QRadioButton* right = Find<TRadioGroup>(TheReadingWindow, "answerOptions")->ItemButton(TheReadingWindow->RightOption());
           if (n == 0) {
             // A double click on the right option: only one right answer may count.
             Click(right);
             Click(right);  // a double click
           } else if (n == 1) {
             // Let it time out, then click during the cross.
             When([] { return TheReadingWindow->Question() == ReadingWindow::QuestionState::Judging; }, "late click",
                  [] { Click(Find<TRadioGroup>(TheReadingWindow, "answerOptions")->ItemButton(TheReadingWindow->RightOption())); });
           } else {
             // Third question: close and end the practice before it is answered.
             TheReadingWindow->Close();
             return;
           }
           arm();
         });
  };
  arm();
  TheReadingWindow->StartMode(2);
  // First question right once despite two clicks; second wrong by its time-out.
  EXPECT_EQ(TheReadingWindow->RightCount(), 1);
  EXPECT_EQ(TheReadingWindow->WrongCount(), 1) << "the time-out counts; the click after it does not";
  EXPECT_TRUE(audio.events.contains("effect:err")) << "the time-out sounds";
}

// A question left alone counts down from 9 on the clock, one a second, and is judged wrong at 0.
TEST_F(ReadingWindowTest, AQuestionCountsDownNineSecondsOnTheClockDigits) {
  AddArticle(1);
  ChooseLesson(0);
  ShowWindow();
  struct Seen {
    uint64_t at;
    int shown;
    bool digitsRight;
  };
  std::vector<Seen> seen;
  uint64_t asked = 0, judged = 0;
  // True when the ones place shows picture n and hundreds and tens show picture 10, the blank.
  auto clockShows = [](int n) {
    const QImage blank = TransparentPicture(TheReadingWindow->ClockDigitPictures(), 10);
    return ClockDigit(0)->Picture() == blank && ClockDigit(1)->Picture() == blank &&
           ClockDigit(2)->Picture() == TransparentPicture(TheReadingWindow->ClockDigitPictures(), n);
  };
  std::function<void()> watch;
  When([] { return TheReadingWindow->Question() == ReadingWindow::QuestionState::Asked; }, "asked", [&] {
    asked = Now();
    seen.push_back({Now(), int(TheReadingWindow->ClockSeconds()), clockShows(int(TheReadingWindow->ClockSeconds()))});
    // watch re-arms itself for each change of ClockSeconds until the question leaves Asked,
    // logging time, value and pictures each time; at judgement it closes the window.
    watch = [&] {
      const int last = seen.back().shown;
      When([last] { return TheReadingWindow->ClockSeconds() != last || TheReadingWindow->Question() != ReadingWindow::QuestionState::Asked; },
           "tick", [&] {
             if (TheReadingWindow->Question() != ReadingWindow::QuestionState::Asked && judged == 0) judged = Now();
             seen.push_back({Now(), int(TheReadingWindow->ClockSeconds()), clockShows(int(TheReadingWindow->ClockSeconds()))});
             if (judged == 0) watch();
             else TheReadingWindow->Close();
           });
    };
    watch();
  });
  TheReadingWindow->StartMode(2);
  ASSERT_GE(seen.size(), 10u);
  // Ten samples, n = 0 to 9: the clock shows 9 − n exactly n seconds after asking, e.g. 6 at 3000
  // ms.
  for (int n = 0; n <= 9; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(seen[size_t(n)].shown, 9 - n);
    EXPECT_EQ(seen[size_t(n)].at - asked, uint64_t(n) * 1000);
    EXPECT_TRUE(seen[size_t(n)].digitsRight) << "the clock shows " << 9 - n;
  }
  // Judged 9 s after asking, when the clock reaches 0, and counted wrong.
  EXPECT_EQ(judged - asked, 9000u);
  EXPECT_EQ(TheReadingWindow->WrongCount(), 1);
}

TEST_F(ReadingWindowTest, UnusableQuestionsAreSkippedAndTheFullScoreStaysReachable) {
  // Each article: one question of three options, one whose right text is not among its options, and
  // five good ones. The good five share the article's quarter of the score.
  for (int i = 0; i < 4; ++i) {
    AppDb().Exec("insert into lession (title, txt, words, types, lession_no, xxs) values ('短文', '一二三', '3', 1, 1, 0)");
    const int id = int(AppDb().LastInsertId());
    AddQuestion(id, 0, "甲,乙,丙", "甲");
    AddQuestion(id, 1, "甲,乙,丙,丁", "戊");
    for (int q = 2; q < 7; ++q) AddQuestion(id, q, "甲,乙,丙,丁", "乙");
  }
  ChooseLesson(0);
  ShowWindow();
  // Only the first counted question is answered wrong; with 19 right and 1 wrong, the two unusable
  // questions of each article were never counted.
  Answering([](int n) { return n == 0 ? Answer::Wrong : Answer::Right; });
  TheReadingWindow->StartMode(2);
  EXPECT_EQ(TheReadingWindow->RightCount(), 19) << "five good questions an article";
  EXPECT_EQ(TheReadingWindow->WrongCount(), 1);
  EXPECT_EQ(CardOf(TheReadingWindow).scoreValue->Caption(), "95分") << "each of the five is worth 5 points";
  EXPECT_FLOAT_EQ(ExerciseResults[20].score, 95);
}

TEST_F(ReadingWindowTest, AnArticleWithMoreThanTenQuestionsAsksTen) {
  for (int i = 0; i < 4; ++i) {
    const int id = AddArticle(1, Text(1), "40");
    // Questions 11 and 12, beyond the ten AddArticle made.
    AddQuestion(id, 10, "甲,乙,丙,丁", "甲");
    AddQuestion(id, 11, "甲,乙,丙,丁", "乙");
  }
  ChooseLesson(0);
  ShowWindow();
  Answering([](int) { return Answer::Right; });
  TheReadingWindow->StartMode(1);
  // Only ten per article count: 4 × 10 = 40, still 2.5 points each.
  EXPECT_EQ(TheReadingWindow->RightCount(), 40) << "ten questions an article";
  EXPECT_EQ(TheReadingWindow->WrongCount(), 0);
  EXPECT_EQ(CardOf(TheReadingWindow).scoreValue->Caption(), "100分");
  EXPECT_EQ(CardOf(TheReadingWindow).rightCountValue->Caption(), "40次 (每题2.5分)");
}

}  // namespace
}  // namespace morva::test

namespace morva::test {
namespace {

TEST_F(ReadingWindowTest, TheBeatSoundsInTheFirstLessonsAndAMissingBeatFileIsNoBeat) {
  // Eight articles for two practices of four; the third run resets the used ids to read them
  // again.
  for (int i = 0; i < 8; ++i) AddArticle(1, Text(1), "40");
  ChooseLesson(0);
  ShowWindow();
  Answering([](int) { return Answer::Right; });
  TheReadingWindow->StartMode(1);  // line reading by halves: the program's beep effect
  EXPECT_TRUE(audio.events.contains("effect:mybeep"));
  EXPECT_FALSE(audio.events.contains("media:play"));

  audio.events.clear();
  TheReadingWindow->StartMode(2);  // vertical reading, one line a step: sound/beep.wav is not there
  EXPECT_EQ(CardOf(TheReadingWindow).scoreValue->Caption(), "100分") << "no beat file, still a whole practice";
  EXPECT_FALSE(audio.events.contains("media:play"));

  // With the file beside the program, the media player beats every step of the first lessons.
  QDir().mkpath(ProgramPath("sound"));
  // The file holds just the four bytes RIFF; the checks look only at the audio events it leads to.
  QFile beat(ProgramPath("sound/beep.wav"));
  ASSERT_TRUE(beat.open(QIODevice::WriteOnly));
  beat.write("RIFF");
  beat.close();
  audio.events.clear();
  // The two earlier runs used all eight articles.
  ResetUsedArticleIds();
  TheReadingWindow->StartMode(3);
  EXPECT_TRUE(audio.events.contains("media:open:beep.wav"));
  EXPECT_GE(audio.events.count("media:play"), 4);
  EXPECT_GE(audio.events.count("media:pause"), audio.events.count("media:play")) << "each beat ends with its step";
}

TEST_F(ReadingWindowTest, AModeIsKeptAsSentOnlyOnceTheServiceTookIt) {
  // The service answers error to every result this test sends.
  web.Reply("/lession_info.asp", "error");
  for (int i = 0; i < 8; ++i) AddArticle(1, Text(1), "40");
  ChooseLesson(0);
  ShowWindow();
  Answering([](int) { return Answer::Right; });
  TheReadingWindow->StartMode(2);
  ASSERT_EQ(ResultRequests().size(), 1u);
  // Delivers the reply so the window can act on it before the key is checked.
  Scheduler::Instance().ProcessMessages();
  EXPECT_EQ(TheReadingWindow->UploadedKeys(), "") << "the service said error";
  TheReadingWindow->StartMode(2);
  EXPECT_EQ(ResultRequests().size(), 2u) << "so the next result of the mode goes out again";
}

// The clock's three places: leading zeros blank, the ones always shown, nothing above 999.
TEST_F(ReadingWindowTest, TheClockBlanksLeadingZerosAndStopsAt999) {
  // Each case: the seconds shown and the picture index expected in each place; 1234 shows as 999.
  const struct {
    int seconds;
    int hundreds, tens, ones;  // picture index; 10 is the blank
  } cases[] = {{0, 10, 10, 0}, {7, 10, 10, 7}, {40, 10, 4, 0}, {105, 1, 0, 5}, {999, 9, 9, 9}, {1234, 9, 9, 9}};
  for (const auto& c : cases) {
    // Drives the clock directly, with no practice running.
    TheReadingWindow->ShowSeconds(c.seconds);
    const int expected[] = {c.hundreds, c.tens, c.ones};
    for (size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(ClockDigit(k)->Picture(), TransparentPicture(TheReadingWindow->ClockDigitPictures(), expected[k]))
          << c.seconds << " s, place " << k;
    }
  }
}

TEST_F(ReadingWindowTest, AnotherModeChosenDuringReadingRunsAndTheFirstEndsWithoutResult) {
  // Ten articles: the first run uses some before the switch, and mode 2 still needs four more.
  for (int i = 0; i < 10; ++i) AddArticle(1, Text(2), "80");
  ChooseLesson(0);
  ShowWindow();
  Answering([](int) { return Answer::Right; });
  bool switched = false;
  // Fires while mode 1 has an article on screen, so the switch comes mid-reading.
  When([] { return Find<TPanel>(TheReadingWindow, "articlePanel")->Visible() && TheReadingWindow->Mode() == 1; }, "switch", [&] {
    switched = true;
    // Strip item 1 is mode 2, as item 0 restarted mode 1 in the first test.
    Find<TButtonGroup>(TheReadingWindow, "modeStrip")->ClickItem(1);
  });
  TheReadingWindow->StartMode(1);
  EXPECT_TRUE(switched);
  EXPECT_EQ(CardOf(TheReadingWindow).cardTitle->Caption(), "直式阅读");
  EXPECT_TRUE(CardOf(TheReadingWindow).cardBackdrop->Visible()) << "the chosen mode's result stays on the screen";
  EXPECT_FLOAT_EQ(ExerciseResults[20].score, 100);
  // Entry 19, mode 1, stays 0, and the only request is mode 2's.
  EXPECT_FLOAT_EQ(ExerciseResults[19].score, 0) << "the interrupted practice recorded nothing";
  ASSERT_EQ(ResultRequests().size(), 1u);
  EXPECT_EQ(ResultRequests()[0].Query("title"), "直式阅读");
}

}  // namespace
}  // namespace morva::test
