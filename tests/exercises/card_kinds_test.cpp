// Kinds 17 and 18 on the virtual clock: the flash order and the row, pairs found and missed, time-outs,
// clicks while a mark shows, the stored score with its one request, and the close after kind 18.
#include <optional>

#include "exercises/kinds/colour_order.h"
#include "exercises/kinds/picture_pairs.h"
#include "tests/exercises/kind_fixture.h"

namespace morva::test {
namespace {

using CardKindsTest = KindTest;

void ClickCards(const std::vector<int>& order) {
  auto* kind = dynamic_cast<ColourOrderKind*>(TheExerciseWindow->Runner());
  for (int i : order) Click(kind->cards[size_t(i)]);
}

TEST_F(CardKindsTest, ColourCardsFlashOneByOneThenLieInARowAndAreJudgedAtTheFifthDifferentCard) {
  std::vector<QPoint> flashPlaces;
  std::vector<int> flashed;
  for (int s = 1; s <= 5; ++s) {
    At(5000 + s * 1000 + 500, QString("flash %1").arg(s), [&] {
      auto* kind = dynamic_cast<ColourOrderKind*>(TheExerciseWindow->Runner());
      for (int i = 0; i < 5; ++i)
        if (kind->cards[size_t(i)]->Visible()) {
          flashed.push_back(i);
          flashPlaces.push_back(kind->cards[size_t(i)]->pos());
        }
    });
  }
  StartLessonKind(2, 17);
  auto* kind = Runner<ColourOrderKind>();
  ASSERT_TRUE(kind);
  EXPECT_EQ(Now(), 5000u + 6000u) << "an empty second, then each card alone for a second";
  EXPECT_EQ(flashed, (std::vector<int>{0, 1, 2, 3, 4}));
  for (const QPoint& p : flashPlaces) EXPECT_EQ(p, flashPlaces[0]) << "each in the middle";
  QSet<int> colours, lefts;
  for (ColourCard* card : kind->cards) {
    EXPECT_TRUE(card->Visible());
    EXPECT_EQ(card->Top(), 30);
    colours.insert(card->Color());
    lefts.insert(card->Left());
  }
  EXPECT_EQ(colours.size(), 5);
  EXPECT_EQ(lefts.size(), 5);
  EXPECT_EQ(TheExerciseWindow->SecondsLeft(), 5);

  // 1: a card twice changes nothing; four different cards are not judged yet; the fifth in the wrong
  // order is judged wrong at once.
  ClickCards({1, 1, 0, 2, 3});
  EXPECT_EQ(kind->clickOrder, "2134");
  EXPECT_TRUE(kind->cards[1]->Bevelled());
  EXPECT_FALSE(TheExerciseWindow->State().answered);
  bool duringMark = false;
  When([] { return TheAnswerMark->isVisible(); }, "during the cross", [&] {
    duringMark = true;
    ClickCards({0, 1, 2, 3, 4});
    EXPECT_EQ(TheExerciseWindow->State().rightCount, 0);
  });
  ClickCards({4});
  EXPECT_TRUE(duringMark);
  EXPECT_EQ(TheExerciseWindow->State().wrongCount, 1);
  EXPECT_FALSE(kind->cards[1]->Bevelled()) << "the next question clears the edges";

  ClickCards({0, 1, 2, 3, 4});  // 2: right
  ASSERT_TRUE(ScoreCardUp());
  EXPECT_EQ(CardOf(TheExerciseWindow).scoreValue->Caption(), "1分");
  EXPECT_EQ(StoredRow(2, 17), "1 0 1 1");
  ASSERT_EQ(ResultRequests().size(), 1u);
  EXPECT_EQ(ResultRequests()[0].Query("title"), "色卡有序");
}

TEST_F(CardKindsTest, ColourCardsNotAllClickedInTimeCountWrong) {
  TheExerciseWindow->SetShowIntro(false);
  StartPracticeKind(17);
  ClickCards({0, 1, 2});
  const uint64_t up = Now();
  ASSERT_TRUE(TimeOut(0));
  EXPECT_EQ(Now() - up, 5000u + 1000u + 6000u) << "5 s, the cross, then the next question's flashes";
  EXPECT_EQ(TheExerciseWindow->State().wrongCount, 1);
  EXPECT_EQ(TheExerciseWindow->State().stepCount, 0);
}

// Finds the pairs: both cards of each picture, one after the other.
void FindPairs(int pairs) {
  auto* kind = dynamic_cast<PicturePairsKind*>(TheExerciseWindow->Runner());
  const auto picture = kind->board.picture;
  for (int first = 0; first < 6 && pairs > 0; ++first) {
    if (kind->board.paired[size_t(first)]) continue;
    for (int second = 6; second < 12; ++second)
      if (picture[size_t(second)] == picture[size_t(first)]) {
        Click(kind->cards[size_t(first)]);
        Click(kind->cards[size_t(second)]);
        --pairs;
        break;
      }
  }
}

TEST_F(CardKindsTest, PairingFindsSixPairsMissesCostOnlyTimeAndTheWindowClosesAfterTheCard) {
  StartLessonKind(1, 18);
  auto* kind = Runner<PicturePairsKind>();
  ASSERT_TRUE(kind);
  EXPECT_EQ(Now(), 5000u + 3000u) << "intro, then 3 s to memorise";
  EXPECT_EQ(TheExerciseWindow->SecondsLeft(), 20);
  for (TSpeedButton* card : kind->cards) EXPECT_TRUE(card->Glyph.isNull()) << "the cards are blank";

  // A miss: both turn back after 300 ms, with the error sound and no count.
  int a = 0, b = 6;
  while (kind->board.picture[size_t(b)] == kind->board.picture[size_t(a)]) ++b;
  Click(kind->cards[size_t(a)]);
  EXPECT_FALSE(kind->cards[size_t(a)]->Glyph.isNull());
  Click(kind->cards[size_t(a)]);  // the open card again: nothing
  const uint64_t second = Now();
  Click(kind->cards[size_t(b)]);
  EXPECT_EQ(Now() - second, 300u);
  EXPECT_TRUE(kind->cards[size_t(a)]->Glyph.isNull());
  EXPECT_TRUE(kind->cards[size_t(b)]->Glyph.isNull());
  EXPECT_EQ(Sounds("err"), 1);
  EXPECT_EQ(TheExerciseWindow->State().wrongCount, 0);

  FindPairs(5);
  EXPECT_EQ(Sounds("right"), 5);
  EXPECT_EQ(kind->board.found.size(), 5);
  bool duringMark = false;
  When([] { return TheAnswerMark->isVisible(); }, "during the tick", [&] {
    duringMark = true;
    Click(kind->cards[0]);
    Click(kind->cards[11]);
  });
  FindPairs(1);  // 1: right
  EXPECT_TRUE(duringMark);
  EXPECT_EQ(Sounds("right"), 6) << "the last pair's sound is the judgement's";
  EXPECT_EQ(TheExerciseWindow->State().rightCount, 1);

  FindPairs(6);  // 2: right
  ASSERT_TRUE(TimeOut(2));  // 3: time-out
  std::optional<uint64_t> cardUp;
  When([] { return ScoreCardUp(); }, "card", [&] { cardUp = Now(); });
  FindPairs(6);  // 4: right; the card shows for two seconds and the window closes
  ASSERT_TRUE(cardUp.has_value());
  EXPECT_EQ(Now() - *cardUp, 2000u);
  EXPECT_FALSE(TheExerciseWindow->Visible());
  EXPECT_EQ(CardOf(TheExerciseWindow).scoreValue->Caption(), "3分");
  EXPECT_EQ(StoredRow(1, 18), "3 0 3 1");
  ASSERT_EQ(ResultRequests().size(), 1u);
  EXPECT_EQ(ResultRequests()[0].Query("title"), "图片配对");
  EXPECT_FALSE(TheExerciseWindow->TimersArmed());
}

TEST_F(CardKindsTest, AClickDuringTheLookAtAMissedPairIsIgnoredAndBothCardsTurnBack) {
  TheExerciseWindow->SetShowIntro(false);
  StartPracticeKind(18);
  auto* kind = Runner<PicturePairsKind>();
  ASSERT_TRUE(kind);
  const auto picture = kind->board.picture;
  int partner = 6;
  while (picture[size_t(partner)] != picture[0]) ++partner;
  const int other = partner == 6 ? 7 : 6;
  Click(kind->cards[0]);
  At(Now() + 100, "quick", [&] { Click(kind->cards[size_t(partner)]); });
  Click(kind->cards[size_t(other)]);
  RunUntil([] { return false; }, 1000);
  for (const int card : {0, other, partner}) {
    EXPECT_FALSE(kind->board.paired[size_t(card)]) << card;
    EXPECT_TRUE(kind->cards[size_t(card)]->Glyph.isNull()) << "card " << card << " is face down again";
  }
  EXPECT_EQ(kind->board.open, -1);
  EXPECT_EQ(Sounds("err"), 1) << "the miss is a miss";

  // The next try works as usual.
  Click(kind->cards[0]);
  Click(kind->cards[size_t(partner)]);
  EXPECT_TRUE(kind->board.paired[0]);
  EXPECT_TRUE(kind->board.paired[size_t(partner)]);
}

}  // namespace
}  // namespace morva::test
