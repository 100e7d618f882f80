// The exercise window on the virtual clock with the Schulte table: a lesson's kind from its intro page
// to its score card and stored result, wrong orders, time-outs, clicks during the mark, leaving in the
// middle, and practice runs that record nothing.
#include "tests/exercises/exercise_window_fixture.h"

namespace morva::test {
namespace {

TEST_F(ExerciseWindowTest, ALessonsSchulteKindRightTwiceIsStoredSentOnceAndMarkedFull) {
  StartLessonStage(0);
  ASSERT_EQ(TheExerciseWindow->CurrentKind(), 11);
  // Lesson 0 uses the 12-cell table, and its time limit of 12 seconds matches the cell count.
  EXPECT_EQ(TheExerciseWindow->State().cellCount, 12) << "the first lessons use the 12-cell table";
  // Strip index 10 belongs to kind 11, and index 11 to kind 12. Image 0 is the red mark of a
  // started kind, and -1 means no mark.
  EXPECT_EQ(Find<TButtonGroup>(TheExerciseWindow, "kindStrip")->ImageIndex(10), 0);
  EXPECT_EQ(Find<TButtonGroup>(TheExerciseWindow, "kindStrip")->ImageIndex(11), -1) << "a kind not started carries no mark";
  EXPECT_TRUE(Find<TPanel>(TheExerciseWindow, "questionBar")->Visible());
  EXPECT_EQ(TheExerciseWindow->SecondsLeft(), 12) << "12 seconds for 12 cells";

  // Twelve clicks finish the first table, and the helper returns only once the next table is up.
  ClickNumbers(InOrder(12));
  EXPECT_EQ(TheExerciseWindow->State().questionIndex, 1);
  EXPECT_EQ(TheExerciseWindow->State().stepCount, 0) << "the second table starts from nothing";
  ClickNumbers(InOrder(12));

  ASSERT_TRUE(ScoreCardUp());
  EXPECT_EQ(CardOf(TheExerciseWindow).cardTitle->Caption(), "舒尔特表");
  // Each right table is worth 2 points, so two right tables make 4分.
  EXPECT_EQ(CardOf(TheExerciseWindow).scoreValue->Caption(), "4分");
  EXPECT_EQ(CardOf(TheExerciseWindow).cardNote->Caption(), "达标: 分数达到4分为满分,(每题2分)");
  EXPECT_EQ(CardOf(TheExerciseWindow).rightCountValue->Caption(), "2次 (每题2分)");
  EXPECT_EQ(CardOf(TheExerciseWindow).wrongCountValue->Caption(), "0次");
  EXPECT_TRUE(Find<TSpeedButton>(TheExerciseWindow, "nextTrainingButton")->Visible());
  EXPECT_FALSE(Find<TSpeedButton>(TheExerciseWindow, "retakeButton")->Visible());
  EXPECT_EQ(Find<TButtonGroup>(TheExerciseWindow, "kindStrip")->ImageIndex(10), 1) << "full score turns the kind's mark green";
  // There is one beep per click: 2 tables x 12 cells = 24.
  EXPECT_EQ(Sounds("mybeep"), 24);
  EXPECT_EQ(Sounds("right"), 2);
  EXPECT_EQ(Sounds("err"), 0);

  EXPECT_EQ(Count("select count(*) from lession_state where dj=1 and lession_idx=0 and score=4 and passed=0"), 1);
  // The lesson has 25 score rows. Ordered by id, the Schulte kind's row is at index 10, matching
  // ExerciseResults[10].
  EXPECT_EQ(Count("select count(*) from score where dj=1 and lession_idx=0"), 25);
  // Columns are read by position: lession, score, passed, isok, iserr.
  const auto row = AppDb().Query("select lession, score, passed, isok, iserr from score where lession_idx=0 order by id");
  EXPECT_EQ(row[10].value(0).toString(), "课程11");
  EXPECT_EQ(row[10].value(1).toDouble(), 4.0);
  EXPECT_EQ(row[10].value(2).toInt(), 1);
  EXPECT_EQ(row[10].value(3).toInt(), 2);
  EXPECT_EQ(row[10].value(4).toInt(), 0);

  const auto requests = web.Requests();
  ASSERT_EQ(requests.size(), 1u);
  // Exactly one request is sent, with its numbers formatted to two decimals.
  EXPECT_EQ(requests[0].Query("lh"), "1");
  EXPECT_EQ(requests[0].Query("ys"), "4.00");
  EXPECT_EQ(requests[0].Query("sz"), "0.00");
  EXPECT_EQ(requests[0].Query("title"), "舒尔特表");
  // A total of 4 points is below the pass mark, so method practice stays locked.
  EXPECT_FALSE(Find<TToolButton>(TheMainWindow, "methodPracticeButton")->Enabled()) << "4 points open nothing";

  // 下个训练 goes on with the kind after the Schulte table.
  Click(Find<TSpeedButton>(TheExerciseWindow, "nextTrainingButton"));
  // Going on moves to kind 12, whose panel is the odd-one-out panel, and it sends nothing further.
  EXPECT_EQ(TheExerciseWindow->CurrentKind(), 12);
  EXPECT_TRUE(Find<TPanel>(TheExerciseWindow, "oddOneOutPanel")->Visible());
  EXPECT_FALSE(ScoreCardUp());
  EXPECT_EQ(web.Requests().size(), 1u);
}

// The card's result is what reaches the pass mark: the stage buttons switch, and a lesson whose every
// stage is at the mark is passed, stored so, and opens the next lesson in the list.
TEST_F(ExerciseWindowTest, ATotalReachingEightyOnTheCardSwitchesTheStagesAndPassesTheLesson) {
  struct Case {
    const char* name;
    float reading;  // each of reading modes 1-3 and free reading
    bool eye, method, selfUse;
    int passed;
    int nextLessonImage;
  };
  // First case: 76 + the Schulte kind's 4 = 80 on the eye stage alone. Second case: in addition,
  // reading items 19-22 are each 80, so the lesson passes and the next lesson's icon opens.
  const Case cases[] = {
      {"eye-quotient exactly at 80", 0, false, true, false, 0, kLockedLessonImage},
      {"every stage at 80", 80, true, true, true, 1, kOpenLessonImage},
  };
  // Each case restarts the stage, so requests pile up and back() is always this case's.
  for (const Case& c : cases) {
    StartLessonStage(0);
    // This sets the rest of the stage's total so that the Schulte kind's 4 points bring it to
    // exactly 80.
    ExerciseResults[0].score = 76;  // what the other kinds of this visit brought
    for (int item : {19, 20, 21, 22}) ExerciseResults[size_t(item)].score = c.reading;
    ClickNumbers(InOrder(12));
    ClickNumbers(InOrder(12));
    ASSERT_TRUE(ScoreCardUp()) << c.name;

    EXPECT_EQ(Find<TToolButton>(TheMainWindow, "eyeQuotientStageButton")->Enabled(), c.eye) << c.name;
    EXPECT_EQ(Find<TToolButton>(TheMainWindow, "methodPracticeButton")->Enabled(), c.method) << c.name;
    EXPECT_EQ(Find<TToolButton>(TheMainWindow, "selfUseButton")->Enabled(), c.selfUse) << c.name;
    EXPECT_EQ(Count(QString("select count(*) from lession_state where lession_idx=0 and score=80 and passed=%1")
                        .arg(c.passed)),
              1)
        << c.name;
    EXPECT_EQ(Find<TCategoryButtons>(TheMainWindow, "lessonList")->Categories[0].Items[1].ImageIndex, c.nextLessonImage) << c.name;
    const auto sent = web.Requests().back();
    EXPECT_EQ(sent.Query("ys"), "80.00") << c.name;
    // With reading at 80, the three reading modes add to 3 x 80 = 240 and free reading gives 80.
    // Otherwise both values are 0.00.
    EXPECT_EQ(sent.Query("sz"), c.reading ? "240.00" : "0.00") << c.name;
    EXPECT_EQ(sent.Query("zz"), c.reading ? "80.00" : "0.00") << c.name;
  }
  EXPECT_EQ(web.Requests().size(), 2u) << "each start of the stage sends the kind once";
}

TEST_F(ExerciseWindowTest, AWrongOrderCostsTheTableAndFinishingTheKindAgainSendsNothingMore) {
  StartLessonStage(7);
  // Lesson 7 falls in the range that uses the 25-cell table.
  ASSERT_EQ(TheExerciseWindow->State().cellCount, 25) << "lessons 6 to 10 use the 25-cell table";
  std::vector<int> swapped = InOrder(25);
  // The clicks run 2, 1, 3, …, 25. The table is judged wrong after its 25th click, so 1 of the 2
  // tables is right and the kind scores 2 points.
  std::swap(swapped[0], swapped[1]);
  ClickNumbers(swapped);
  EXPECT_EQ(Sounds("err"), 1);
  ClickNumbers(InOrder(25));

  EXPECT_EQ(CardOf(TheExerciseWindow).scoreValue->Caption(), "2分");
  EXPECT_EQ(CardOf(TheExerciseWindow).rightCountValue->Caption(), "1次 (每题2分)");
  EXPECT_EQ(CardOf(TheExerciseWindow).wrongCountValue->Caption(), "1次");
  EXPECT_EQ(Find<TButtonGroup>(TheExerciseWindow, "kindStrip")->ImageIndex(10), 0) << "the mark stays red below the full score";
  EXPECT_EQ(ExerciseResults[10].passed, 0);
  EXPECT_EQ(Count("select count(*) from score where lession_idx=7 and lession='课程11' and score=2 and passed=0 "
                  "and isok=1 and iserr=1"),
            1);

  // The same kind once more before the stage is started again: stored again, not sent again.
  TheExerciseWindow->StartExercise(11);
  // Repeating the kind without restarting the stage stores a new score row with 4 points and
  // raises the lesson row to 4.
  ClickNumbers(InOrder(25));
  ClickNumbers(InOrder(25));
  EXPECT_EQ(Count("select count(*) from score where lession_idx=7 and lession='课程11' and score=4 and passed=1"), 1);
  EXPECT_EQ(Count("select count(*) from lession_state where lession_idx=7 and score=4"), 1);
  // No second request is sent, yet the key list still gains the title on each finish.
  EXPECT_EQ(web.Requests().size(), 1u);
  EXPECT_EQ(TheExerciseWindow->UploadedKeys(), "舒尔特表,舒尔特表,");
}

TEST_F(ExerciseWindowTest, ATableNotFinishedInTimeCountsWrongAndClicksDuringItsCrossAreIgnored) {
  StartLessonStage(0);
  const uint64_t tableUp = Now();
  uint64_t crossAt = 0;
  bool checked = false;
  // This runs when the timed-out table's cross appears. Here the 128-pixel mark is centred on the
  // table and shifted 20 pixels right and down.
  When([] { return TheAnswerMark->isVisible(); }, "the cross", [&] {
    crossAt = Now();
    checked = true;
    TPanel* table = Find<TPanel>(TheExerciseWindow, "schultePanel");
    EXPECT_EQ(TheAnswerMark->Left(), table->Left() + (table->Width() - 128) / 2 + 20);
    EXPECT_EQ(TheAnswerMark->Top(), table->Top() + (table->Height() - 128) / 2 + 20);
    EXPECT_EQ(TheAnswerMark->Picture().pixel(64, 64), TheAnswerMark->MarkPictures().Images[1].pixel(64, 64)) << "the cross";
    EXPECT_FALSE(table->Enabled());
    EXPECT_EQ(TheExerciseWindow->SecondsLeft(), 0);
    // These clicks land on a disabled table, so they add no beep and no step.
    Click(CellWith(1));
    Click(CellWith(1));
  });
  ASSERT_TRUE(RunUntil([] { return TheExerciseWindow->State().questionIndex == 1; }));
  ASSERT_TRUE(checked);
  // The timeout comes 12000 ms after the table appears, one second for each of the 12 cells.
  EXPECT_EQ(crossAt - tableUp, 12000u) << "the 12-cell table allows 12 seconds";
  EXPECT_EQ(Sounds("err"), 1);
  EXPECT_EQ(Sounds("mybeep"), 0) << "a disabled table takes no clicks";
  EXPECT_TRUE(Find<TPanel>(TheExerciseWindow, "schultePanel")->Enabled()) << "the next table is live again";

  // The second table is right, giving 1 right and 1 wrong, which is worth 2 points.
  ClickNumbers(InOrder(12));
  EXPECT_EQ(CardOf(TheExerciseWindow).scoreValue->Caption(), "2分");
  EXPECT_EQ(TheExerciseWindow->State().wrongCount, 1);
  EXPECT_EQ(TheExerciseWindow->State().rightCount, 1);
  EXPECT_EQ(Count("select count(*) from score where lession='课程11' and score=2 and isok=1 and iserr=1"), 1);
}

TEST_F(ExerciseWindowTest, TheLastTablesTimeOutEndsTheKindOnItsCard) {
  StartLessonStage(0);
  ASSERT_TRUE(RunUntil([] { return ScoreCardUp(); }));
  // Worked timing: the 5000 ms intro, plus two tables of 12000 ms each with a 1000 ms cross, gives
  // 31000 ms.
  EXPECT_EQ(Now() - stageStart_, 5000u + 2 * (12000u + 1000u)) << "intro, then each table's 12 seconds and its cross";
  EXPECT_EQ(Sounds("err"), 2);
  EXPECT_EQ(CardOf(TheExerciseWindow).scoreValue->Caption(), "0分");
  EXPECT_EQ(CardOf(TheExerciseWindow).rightCountValue->Caption(), "0次 (每题2分)");
  EXPECT_EQ(CardOf(TheExerciseWindow).wrongCountValue->Caption(), "2次");
  EXPECT_EQ(Count("select count(*) from score where lession='课程11' and score=0 and passed=0 and isok=0 and iserr=2"),
            1);
  ASSERT_EQ(web.Requests().size(), 1u);
  EXPECT_EQ(web.Requests()[0].Query("ys"), "0.00");
  // With the card up, no timer stays armed, so nothing moves on until the learner clicks.
  EXPECT_FALSE(TheExerciseWindow->TimersArmed()) << "the card waits for the learner";
}

// A table is judged after exactly N clicks, whichever cells they were, on the numbers they join to; the
// tick or cross shows for one second over the middle of the table.
TEST_F(ExerciseWindowTest, ATableIsJudgedAfterItsNthClickOnTheJoinedNumbers) {
  struct Case {
    const char* name;
    std::vector<int> clicks;
    bool right;
  };
  // In order, the numbers join to 123456789101112. The second list, 12 3 4 … 10 1 1 12, joins to
  // the same digits. Twelve clicks on 1 join to twelve 1s and are judged wrong.
  const Case cases[] = {
      {"in order", InOrder(12), true},
      {"other numbers that join the same", {12, 3, 4, 5, 6, 7, 8, 9, 10, 1, 1, 12}, true},
      {"the same cell twelve times", std::vector<int>(12, 1), false},
  };
  // The intro is turned off, so each practice table is up at once.
  TheExerciseWindow->SetShowIntro(false);
  for (const Case& c : cases) {
    StartPractice(12);
    const int rightBefore = Sounds("right"), errBefore = Sounds("err");
    // All clicks but the last are made here, leaving the step count at 11 and the table not yet
    // judged.
    for (size_t i = 0; i + 1 < c.clicks.size(); ++i) Click(CellWith(c.clicks[i]));
    EXPECT_FALSE(TheExerciseWindow->State().answered) << c.name << ": not judged before the last click";
    EXPECT_EQ(TheExerciseWindow->State().stepCount, 11) << c.name;

    std::optional<uint64_t> markUp, markGone;
    QPoint markAt;
    When([] { return TheAnswerMark->isVisible(); }, "mark up", [&] {
      markUp = Now();
      markAt = QPoint(TheAnswerMark->Left(), TheAnswerMark->Top());
    });
    // This watcher fires only after the mark has been seen, so it catches the mark being hidden.
    When([&] { return markUp && !TheAnswerMark->isVisible(); }, "mark gone", [&] { markGone = Now(); });
    const uint64_t clicked = Now();
    Click(CellWith(c.clicks.back()));
    ASSERT_TRUE(RunUntil([&] { return markGone.has_value(); })) << c.name;

    EXPECT_EQ(Sounds("right") - rightBefore, c.right ? 1 : 0) << c.name;
    EXPECT_EQ(Sounds("err") - errBefore, c.right ? 0 : 1) << c.name;
    // The mark appears at the moment of the last click and stays for 1000 ms.
    EXPECT_EQ(markUp, clicked) << c.name;
    EXPECT_EQ(*markGone - *markUp, 1000u) << c.name;
    const TPanel* table = Find<TPanel>(TheExerciseWindow, "schultePanel");
    // Here the vertical spot is counted from the table's top minus the question bar's height, plus
    // half the table height and 20.
    EXPECT_EQ(markAt, QPoint(table->Left() + (table->Width() - 128) / 2 + 20,
                             table->Top() - Find<TPanel>(TheExerciseWindow, "questionBar")->Height() + table->Height() / 2 + 20))
        << c.name;
    EXPECT_EQ(TheExerciseWindow->State().questionIndex, 1) << c.name;
    // Leaving ends the run, so the next case starts a fresh practice table.
    Click(Find<TSpeedButton>(TheExerciseWindow, "leaveButton"));
  }
}

// Clicks while the tick shows count toward the judged table and beep, but never judge it again, and
// on the largest table nothing is written past the click record.
TEST_F(ExerciseWindowTest, ClicksWhileTheTickShowsCountButNeverJudgeAgainEvenBeyondTheLargestTable) {
  StartPractice(72);
  // The 72-cell table allows 96 seconds.
  ASSERT_EQ(TheExerciseWindow->SecondsLeft(), 96);
  int extra = 0;
  int stepsDuringMark = 0;
  auto clickDuringMark = [&] {
    When([] { return TheAnswerMark->isVisible(); }, "clicks during the tick", [&] {
      // These four clicks come during the tick. They add to the judged table's steps, 72 + 4 = 76,
      // but never judge it again.
      for (int n : {1, 72, 72, 5}) Click(CellWith(n));
      extra += 4;
      stepsDuringMark = TheExerciseWindow->State().stepCount;
    });
  };
  clickDuringMark();
  ClickNumbers(InOrder(72));
  EXPECT_EQ(extra, 4);
  EXPECT_EQ(stepsDuringMark, 76) << "the finished table's count goes on";
  EXPECT_EQ(TheExerciseWindow->State().rightCount, 1);
  EXPECT_EQ(TheExerciseWindow->State().stepCount, 0) << "the next table starts again from 0";
  clickDuringMark();
  ClickNumbers(InOrder(72));

  EXPECT_EQ(extra, 8);
  // Worked count: 2 tables x 72 clicks + 2 x 4 clicks during the tick = 152 beeps.
  EXPECT_EQ(Sounds("mybeep"), 152) << "every click beeps, those during the tick too";
  EXPECT_EQ(Sounds("right"), 2);
  EXPECT_EQ(TheExerciseWindow->State().rightCount, 2);
  EXPECT_FLOAT_EQ(TheExerciseWindow->State().score, 4.0f);
  EXPECT_EQ(CardOf(TheExerciseWindow).scoreValue->Caption(), "4分");

  // Practice records nothing and offers the same kind again.
  EXPECT_TRUE(Find<TSpeedButton>(TheExerciseWindow, "retakeButton")->Visible());
  EXPECT_FALSE(Find<TSpeedButton>(TheExerciseWindow, "nextTrainingButton")->Visible());
  EXPECT_EQ(Count("select count(*) from score"), 0);
  EXPECT_EQ(Count("select count(*) from lession_state"), 0);
  EXPECT_TRUE(web.Requests().empty());
  EXPECT_FLOAT_EQ(ExerciseResults[10].score, 0);
  EXPECT_EQ(Find<TButtonGroup>(TheExerciseWindow, "kindStrip")->ImageIndex(10), 0);

  // The used lists are filled here so the check below can show that a retake clears them.
  StateOf(TheExerciseWindow).usedMandalas = "3,";
  StateOf(TheExerciseWindow).usedPictureGroups = "2,";
  const uint64_t again = Now();
  Click(Find<TSpeedButton>(TheExerciseWindow, "retakeButton"));
  // The retake runs the kind's 5000 ms intro page before the table comes back.
  EXPECT_EQ(Now() - again, 5000u) << "the same kind again, after its intro page";
  EXPECT_TRUE(TheExerciseWindow->State().usedMandalas.isEmpty());
  EXPECT_TRUE(TheExerciseWindow->State().usedPictureGroups.isEmpty());
  EXPECT_FALSE(ScoreCardUp());
  EXPECT_EQ(TheExerciseWindow->State().questionIndex, 0);
  EXPECT_EQ(TheExerciseWindow->SecondsLeft(), 96);
}

// The grid is laid out while the question bar is hidden, leaving the bottom bar's height free, so that
// it fills the table exactly once the bar shows and pushes the table down.
TEST_F(ExerciseWindowTest, TheGridFillsTheTableBelowTheQuestionBarRowByRow) {
  const struct {
    int cells, rows, columns;
  } sizes[] = {{12, 3, 4}, {30, 5, 6}, {72, 9, 8}};
  TheExerciseWindow->SetShowIntro(false);
  for (const auto& s : sizes) {
    StartPractice(s.cells);
    const TPanel* table = Find<TPanel>(TheExerciseWindow, "schultePanel");
    ASSERT_TRUE(Find<TPanel>(TheExerciseWindow, "questionBar")->Visible());
    EXPECT_EQ(table->Top(), Find<TPanel>(TheExerciseWindow, "questionBar")->Height()) << s.cells;
    EXPECT_EQ(table->Height(), TheExerciseWindow->ClientHeight() - Find<TPanel>(TheExerciseWindow, "questionBar")->Height() - Find<TPanel>(TheExerciseWindow, "bottomBar")->Height()) << s.cells;
    // Cell sizes come from integer division, so any remainder is left unused at the right and
    // bottom edges.
    const int w = table->Width() / s.columns, h = table->Height() / s.rows;
    // All 72 cells exist for every size; those at or past the count stay hidden.
    for (int i = 0; i < 72; ++i) {
      const TLabel* cell = SchulteCell(i);
      ASSERT_EQ(cell->Visible(), i < s.cells) << s.cells << " cell " << i;
      if (i >= s.cells) continue;
      EXPECT_EQ(QRect(cell->Left(), cell->Top(), cell->Width(), cell->Height()),
                QRect(i % s.columns * w, i / s.columns * h, w, h))
          << s.cells << " cell " << i;
    }
    Click(Find<TSpeedButton>(TheExerciseWindow, "leaveButton"));
  }
}

TEST_F(ExerciseWindowTest, TheIntroPageCountsDownWhileTheWindowIsHiddenAndASecondStartIsIgnored) {
  TheExerciseWindow->SetPracticeMode(true);
  TheExerciseWindow->Show();
  QStringList digits;
  When([] { return TheIntroPage->isVisible(); }, "intro up", [&] {
    EXPECT_TRUE(TheExerciseWindow->AlphaBlend());
    // While the intro is up, the window is fully transparent (alpha 0), so only the page shows.
    EXPECT_EQ(TheExerciseWindow->AlphaBlendValue(), 0) << "only the intro page is seen";
    EXPECT_EQ(Find<TLabel>(TheIntroPage, "titleLabel")->Caption(), "舒尔特表训练");
    EXPECT_TRUE(Find<TLabel>(TheIntroPage, "descriptionLabel")->Caption().startsWith("    将视点集中在屏幕上舒尔特表的中心"));
    // Showing the page again while it is up returns true and leaves its title as it was.
    EXPECT_TRUE(ShowIntroPage(TheIntroPage, "别的", "别的", 3)) << "the page is already up";
    EXPECT_EQ(Find<TLabel>(TheIntroPage, "titleLabel")->Caption(), "舒尔特表训练");
    TheExerciseWindow->StartExercise(11);  // ignored: a start is at work
  });
  for (int s = 1; s <= 4; ++s) {
    // Each reading is taken 1 ms after a whole second, once the countdown has stepped. This gives
    // 4, 3, 2, 1 before the page closes at 5000 ms.
    At(s * 1000 + 1, QString("digit %1").arg(s), [&] {
      digits << QString::number(TheIntroPage->SecondsLeft());
    });
  }
  TheExerciseWindow->StartExercise(11);
  EXPECT_EQ(digits, (QStringList{"4", "3", "2", "1"}));
  EXPECT_EQ(Now(), 5000u) << "the table comes up when the page closes";
  EXPECT_FALSE(TheIntroPage->isVisible());
  EXPECT_FALSE(TheExerciseWindow->AlphaBlend());
  EXPECT_TRUE(Find<TPanel>(TheExerciseWindow, "schultePanel")->Visible());
  EXPECT_FALSE(TheExerciseWindow->Busy());
}

TEST_F(ExerciseWindowTest, TheProgramsEndCutsTheIntroPageShortAndSetsNothingUp) {
  TheExerciseWindow->SetPracticeMode(true);
  TheExerciseWindow->Show();
  // Terminating at 2000 ms ends the intro's wait there. The table is never set up, and every timer
  // and flag is cleared.
  At(2000, "the program ends", [] { Application->Terminate(); });
  TheExerciseWindow->StartExercise(11);
  EXPECT_EQ(Now(), 2000u);
  EXPECT_FALSE(TheIntroPage->isVisible());
  EXPECT_FALSE(Find<TPanel>(TheExerciseWindow, "schultePanel")->Visible());
  EXPECT_FALSE(TheExerciseWindow->Busy());
  EXPECT_FALSE(TheIntroPage->CountingDown());
  EXPECT_FALSE(TheExerciseWindow->TimersArmed());
}

TEST_F(ExerciseWindowTest, AnErrorDuringAStartLeavesTheWindowReadyForTheNext) {
  TheExerciseWindow->SetPracticeMode(true);
  TheExerciseWindow->Show();
  // An exception thrown from inside the intro's wait leaves StartExercise, but Busy is cleared, so
  // a later start still runs.
  At(2000, "fails", [] { throw std::runtime_error("broken"); });
  EXPECT_THROW(TheExerciseWindow->StartExercise(11), std::runtime_error);
  EXPECT_FALSE(TheExerciseWindow->Busy());
  ASSERT_TRUE(RunUntil([] { return !TheIntroPage->isVisible(); })) << "the page still closes itself";
  TheExerciseWindow->StartExercise(11);
  EXPECT_TRUE(Find<TPanel>(TheExerciseWindow, "schultePanel")->Visible());
  const int left = TheExerciseWindow->SecondsLeft();
  // The new table's countdown drops by one second within 1500 ms.
  EXPECT_TRUE(RunUntil([left] { return TheExerciseWindow->SecondsLeft() == left - 1; }, 1500)) << "the countdown runs";
}

}  // namespace
}  // namespace morva::test
