// What the kinds ignore or hold while their question is not yet open, and where their tick and cross
// stand: clicks during a flash or a memorise time, a filled cell, the length of a flash, leaving during
// a flash, and the mark positions.
#include "tests/exercises/kind_fixture.h"
#include "tests/exercises/kind_solvers.h"

namespace morva::test {
namespace {

using KindGuardsTest = KindTest;

TEST_F(KindGuardsTest, ClicksDuringTheColourFlashesAndThePairsMemoriseTimeAreIgnored) {
  TheExerciseWindow->SetShowIntro(false);
  At(Now() + 2500, "a flashing card", [] {
    for (int i = 0; i < 5; ++i)
      if (ColourCardAt(i)->Visible()) Click(ColourCardAt(i));
  });
  StartPracticeKind(17);
  ASSERT_TRUE(Runner<ColourOrderKind>());
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(ColourCardAt(i)->Bevelled());
  // The click during the flash joined no order: five cards in the row judge it.
  for (int i = 0; i < 4; ++i) Click(ColourCardAt(i));
  EXPECT_FALSE(TheExerciseWindow->State().answered);
  Click(ColourCardAt(4));
  EXPECT_EQ(TheExerciseWindow->State().rightCount, 1);
  Click(Find<TSpeedButton>(TheExerciseWindow, "leaveButton"));

  const int sounds = Sounds("err") + Sounds("right");
  At(Now() + 1500, "a card to memorise", [] {
    Click(PairCard(0));
    Click(PairCard(6));
  });
  StartPracticeKind(18);
  ASSERT_TRUE(Runner<PicturePairsKind>());
  for (int i = 0; i < 12; ++i) EXPECT_TRUE(PairCard(i)->Glyph.isNull()) << "all blank once the time is up";
  EXPECT_EQ(Sounds("err") + Sounds("right"), sounds);
  // No card was left open by those clicks: a click now opens the first card of a try, which stays open.
  Click(PairCard(1));
  EXPECT_FALSE(PairCard(1)->Glyph.isNull());
  EXPECT_EQ(Sounds("err") + Sounds("right"), sounds);
}

TEST_F(KindGuardsTest, AFilledCellOfTheGroupTakesNoOtherPicture) {
  TheExerciseWindow->SetShowIntro(false);
  StartPracticeKind(14);
  ASSERT_TRUE(Runner<BackInPlaceKind>());
  int empty = -1;
  for (int i = 0; i < 9 && empty < 0; ++i)
    if (RestoredCell(i)->Glyph.isNull()) empty = i;
  ASSERT_GE(empty, 0);
  std::vector<int> offered;
  for (int c = 0; c < 6; ++c)
    if (!Candidate(c)->Glyph.isNull()) offered.push_back(c);
  ASSERT_GE(offered.size(), 2u);
  Click(Candidate(offered[0]));
  Click(RestoredCell(empty));
  const QImage placed = RestoredCell(empty)->Glyph.Image();
  EXPECT_EQ(placed, Candidate(offered[0])->Glyph.Image());
  EXPECT_FALSE(RestoredCell(empty)->Enabled());
  Click(Candidate(offered[1]));
  Click(RestoredCell(empty));
  EXPECT_EQ(RestoredCell(empty)->Glyph.Image(), placed);
}

TEST_F(KindGuardsTest, TheGroupFlashLastsOneSecond) {
  TheExerciseWindow->SetShowIntro(false);
  std::optional<uint64_t> flashed, rowsUp;
  When([] {
    auto* k = dynamic_cast<GroupFlashKind*>(TheExerciseWindow->Runner());
    return k && k->FlashedRow()->Visible() && GroupRowsShowing() == 1;
  }, "flash", [&] { flashed = Now(); });
  When([] { return dynamic_cast<GroupFlashKind*>(TheExerciseWindow->Runner()) && GroupRowsShowing() == 4; }, "rows",
       [&] { rowsUp = Now(); });
  StartPracticeKind(16);
  RunUntil([&] { return rowsUp.has_value(); }, 5000);
  ASSERT_TRUE(flashed && rowsUp);
  EXPECT_EQ(*rowsUp - *flashed, 1000u);
}

TEST_F(KindGuardsTest, LeavingDuringAFlashLeavesTheQuestionUnjudgedAndNoTimerRunning) {
  for (const int kind : {7, 8, 9, 10, 15}) {
    SCOPED_TRACE(kind);
    audio.events.clear();
    TheExerciseWindow->SetShowIntro(false);
    bool left = false;
    When([] { return Card() && Card()->Visible() && !Card()->Caption().isEmpty() && !CardChoice(0)->Visible(); },
         "leave during the flash", [&] {
           left = true;
           Click(Find<TSpeedButton>(TheExerciseWindow, "leaveButton"));
         });
    StartLessonKind(1, kind);
    RunUntil([] { return false; }, 20'000);
    EXPECT_TRUE(left);
    EXPECT_FALSE(TheExerciseWindow->Visible());
    EXPECT_EQ(TheExerciseWindow->State().rightCount + TheExerciseWindow->State().wrongCount, 0);
    EXPECT_EQ(Sounds("err") + Sounds("right"), 0);
    EXPECT_FALSE(TheAnswerMark->isVisible());
    EXPECT_FALSE(TheExerciseWindow->TimersArmed());
  }
}

// The tick of a right answer and the cross of a time-out stand at the same place of the kind's panel.
TEST_F(KindGuardsTest, TicksAndCrossesStandWhereEachKindPutsThem) {
  const struct {
    int kind;
    const char* panel;
    bool fromMiddle;  // y from the middle of the panel, else from where a centred mark would stand
  } cases[] = {{12, "oddOneOutPanel", false},
               {14, "backInPlacePanel", true},
               {16, "groupFlashPanel", true},
               {17, "colourOrderPanel", false},
               {18, "picturePairsPanel", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    TheExerciseWindow->SetShowIntro(false);
    std::vector<std::pair<QPoint, QPoint>> marks;  // where it stood, where it should
    const auto expected = [c] {
      const TPanel* p = Find<TPanel>(TheExerciseWindow, c.panel);
      const int m = TheAnswerMark->Width();
      const int y = c.fromMiddle ? p->Top() + p->Height() / 2 + 20 : p->Top() + (p->Height() - m) / 2 + 20;
      return QPoint(p->Left() + (p->Width() - m) / 2 + 20, y);
    };
    When([] { return TheAnswerMark->isVisible(); }, "tick", [&marks, expected, this] {
      marks.emplace_back(TheAnswerMark->pos(), expected());
      When([] { return !TheAnswerMark->isVisible(); }, "tick gone", [&marks, expected, this] {
        When([] { return TheAnswerMark->isVisible(); }, "cross", [&marks, expected] { marks.emplace_back(TheAnswerMark->pos(), expected()); });
      });
    });
    StartPracticeKind(c.kind);
    ASSERT_TRUE(AnswerRight(c.kind));
    ASSERT_TRUE(TimeOut(1));
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].first, marks[0].second) << "tick";
    EXPECT_EQ(marks[1].first, marks[1].second) << "cross";
    Click(Find<TSpeedButton>(TheExerciseWindow, "leaveButton"));
  }
}

}  // namespace
}  // namespace morva::test
