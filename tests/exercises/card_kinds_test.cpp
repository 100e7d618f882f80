// Kinds 17 and 18 on the virtual clock: the flash order and the row, pairs found and missed, time-outs,
// clicks while a mark shows, the stored score with its one request, and the close after kind 18.
#include <optional>

#include "exercises/kinds/colour_order.h"
#include "exercises/kinds/picture_pairs.h"
#include "tests/exercises/kind_fixture.h"
#include "tests/exercises/kind_solvers.h"

namespace morva::test {
namespace {

using CardKindsTest = KindTest;

// Clicks the colour cards, each given by its place in the flash order.
void ClickCards(const std::vector<int>& order) {
  for (int i : order) Click(ColourCardAt(i));
}

TEST_F(CardKindsTest, ColourCardsFlashOneByOneThenLieInARowAndAreJudgedAtTheFifthDifferentCard) {
  std::vector<QPoint> flashPlaces;
  std::vector<int> flashed;
  for (int s = 1; s <= 5; ++s) {
    At(5000 + s * 1000 + 500, QString("flash %1").arg(s), [&] {
      for (int i = 0; i < 5; ++i)
        if (ColourCardAt(i)->Visible()) {
          flashed.push_back(i);
          flashPlaces.push_back(ColourCardAt(i)->pos());
        }
    });
  }
  StartLessonKind(2, 17);
  ASSERT_TRUE(Runner<ColourOrderKind>());
  EXPECT_EQ(Now(), 5000u + 6000u) << "an empty second, then each card alone for a second";
  EXPECT_EQ(flashed, (std::vector<int>{0, 1, 2, 3, 4}));
  for (const QPoint& p : flashPlaces) EXPECT_EQ(p, flashPlaces[0]) << "each in the middle";
  QSet<int> colours, lefts;
  for (int i = 0; i < 5; ++i) {
    const ColourCard* card = ColourCardAt(i);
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
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ColourCardAt(i)->Bevelled(), i != 4) << "the edge of each card clicked: " << i;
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
  EXPECT_FALSE(ColourCardAt(1)->Bevelled()) << "the next question clears the edges";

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

// A card shows its picture: the first of a try, or one of a pair found.
bool FaceUp(int card) { return !PairCard(card)->Glyph.isNull(); }
int FaceUpCards() {
  int n = 0;
  for (int i = 0; i < 12; ++i) n += FaceUp(i) ? 1 : 0;
  return n;
}

// Finds the pairs not found yet: both cards of each picture, one after the other.
void FindPairs(int pairs) {
  auto* kind = dynamic_cast<PicturePairsKind*>(TheExerciseWindow->Runner());
  for (int first = 0; first < 12 && pairs > 0; ++first) {
    if (FaceUp(first)) continue;
    Click(PairCard(first));
    Click(PairCard(kind->PairOf(first)));
    --pairs;
  }
}

TEST_F(CardKindsTest, PairingFindsSixPairsMissesCostOnlyTimeAndTheWindowClosesAfterTheCard) {
  StartLessonKind(1, 18);
  auto* kind = Runner<PicturePairsKind>();
  ASSERT_TRUE(kind);
  EXPECT_EQ(Now(), 5000u + 3000u) << "intro, then 3 s to memorise";
  EXPECT_EQ(TheExerciseWindow->SecondsLeft(), 20);
  EXPECT_EQ(FaceUpCards(), 0) << "the cards are blank";

  // A miss: both turn back after 300 ms, with the error sound and no count.
  const int a = 0, b = kind->PairOf(a) == 6 ? 7 : 6;
  Click(PairCard(a));
  EXPECT_TRUE(FaceUp(a));
  Click(PairCard(a));  // the open card again: nothing
  const uint64_t second = Now();
  Click(PairCard(b));
  EXPECT_EQ(Now() - second, 300u);
  EXPECT_FALSE(FaceUp(a));
  EXPECT_FALSE(FaceUp(b));
  EXPECT_EQ(Sounds("err"), 1);
  EXPECT_EQ(TheExerciseWindow->State().wrongCount, 0);

  FindPairs(5);
  EXPECT_EQ(Sounds("right"), 5);
  EXPECT_EQ(FaceUpCards(), 10) << "five pairs found";
  bool duringMark = false;
  When([] { return TheAnswerMark->isVisible(); }, "during the tick", [&] {
    duringMark = true;
    Click(PairCard(0));
    Click(PairCard(11));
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
  const int partner = kind->PairOf(0);
  const int other = partner == 6 ? 7 : 6;
  Click(PairCard(0));
  At(Now() + 100, "quick", [&] { Click(PairCard(partner)); });
  Click(PairCard(other));
  RunUntil([] { return false; }, 1000);
  for (const int card : {0, other, partner}) EXPECT_FALSE(FaceUp(card)) << "card " << card << " is face down again";
  EXPECT_EQ(FaceUpCards(), 0) << "no card is left open for the next try";
  EXPECT_EQ(Sounds("err"), 1) << "the miss is a miss";

  // The next try works as usual.
  Click(PairCard(0));
  Click(PairCard(partner));
  EXPECT_TRUE(FaceUp(0));
  EXPECT_TRUE(FaceUp(partner));
  EXPECT_EQ(Sounds("right"), 1) << "a pair found";
}

}  // namespace
}  // namespace morva::test
