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
    auto* k = dynamic_cast<ColourOrderKind*>(TheExerciseWindow->Runner());
    for (ColourCard* card : k->cards)
      if (card->Visible()) Click(card);
  });
  StartPracticeKind(17);
  auto* colours = Runner<ColourOrderKind>();
  ASSERT_TRUE(colours);
  EXPECT_TRUE(colours->clickOrder.isEmpty());
  for (ColourCard* card : colours->cards) EXPECT_FALSE(card->Bevelled());
  Click(Find<TSpeedButton>(TheExerciseWindow, "leaveButton"));

  At(Now() + 1500, "a card to memorise", [] {
    auto* k = dynamic_cast<PicturePairsKind*>(TheExerciseWindow->Runner());
    Click(k->cards[0]);
    Click(k->cards[6]);
  });
  StartPracticeKind(18);
  auto* pairs = Runner<PicturePairsKind>();
  ASSERT_TRUE(pairs);
  EXPECT_EQ(pairs->board.open, -1);
  for (TSpeedButton* card : pairs->cards) EXPECT_TRUE(card->Glyph.isNull()) << "all blank once the time is up";
  EXPECT_EQ(Sounds("err") + Sounds("right"), 0);
}

TEST_F(KindGuardsTest, AFilledCellOfTheGroupTakesNoOtherPicture) {
  TheExerciseWindow->SetShowIntro(false);
  StartPracticeKind(14);
  auto* k = Runner<BackInPlaceKind>();
  ASSERT_TRUE(k);
  int empty = -1;
  for (int i = 0; i < 9 && empty < 0; ++i)
    if (k->shown[size_t(i)] < 0) empty = i;
  ASSERT_GE(empty, 0);
  std::vector<int> offered;
  for (int c = 0; c < 6; ++c)
    if (k->candidatePictures[size_t(c)] >= 0) offered.push_back(c);
  ASSERT_GE(offered.size(), 2u);
  Click(k->candidates[size_t(offered[0])]);
  Click(k->cells[size_t(empty)]);
  const int placed = k->shown[size_t(empty)];
  EXPECT_EQ(placed, k->candidatePictures[size_t(offered[0])]);
  EXPECT_FALSE(k->cells[size_t(empty)]->Enabled());
  Click(k->candidates[size_t(offered[1])]);
  Click(k->cells[size_t(empty)]);
  EXPECT_EQ(k->shown[size_t(empty)], placed);
}

TEST_F(KindGuardsTest, TheGroupFlashLastsOneSecond) {
  TheExerciseWindow->SetShowIntro(false);
  std::optional<uint64_t> flashed, rowsUp;
  When([] {
    auto* k = dynamic_cast<GroupFlashKind*>(TheExerciseWindow->Runner());
    return k && k->rows[0]->Visible() && !k->rows[1]->Visible();
  }, "flash", [&] { flashed = Now(); });
  When([] {
    auto* k = dynamic_cast<GroupFlashKind*>(TheExerciseWindow->Runner());
    return k && k->rows[1]->Visible();
  }, "rows", [&] { rowsUp = Now(); });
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
