// Kind 13, the mandala card, on the virtual clock: memorise, colour within the fill limit, right and
// wrong and timed out, the practice cards in turn from the next-card button's counter, and missing or damaged pictures.
#include <QFile>
#include <optional>

#include "exercises/kinds/mandala_card.h"
#include "exercises/kinds/logic/mandala_fill.h"
#include "tests/exercises/kind_fixture.h"
#include "tests/exercises/kind_solvers.h"

namespace morva::test {
namespace {

using MandalaCardTest = KindTest;

TEST_F(MandalaCardTest, ALessonCardIsMemorisedThenColouredRightAndTheSecondRunsOutOfClicks) {
  // Lesson 2, kind 13. The start returns when memorising ends: the 5 000 ms intro plus 30 000 ms,
  // that is 35 000 ms on the clock.
  StartLessonKind(2, 13);
  auto* kind = Runner<MandalaCardKind>();
  ASSERT_TRUE(kind);
  EXPECT_EQ(Now(), 5000u + 30000u) << "intro, then 30 s to memorise";
  EXPECT_GE(kind->CardNumber(), 1);
  EXPECT_LE(kind->CardNumber(), 4) << "lessons 1-15 draw cards 1-4";
  // Each used card is kept as its number followed by a comma. For example, card 3 is stored as
  // "3,".
  EXPECT_EQ(TheExerciseWindow->State().usedMandalas, QString::number(kind->CardNumber()) + ",");
  EXPECT_FALSE(Find<TSpeedButton>(TheExerciseWindow, "nextMandalaCardButton")->Visible()) << "no next-card button in a lesson";
  EXPECT_EQ(TheExerciseWindow->SecondsLeft(), 46);
  EXPECT_TRUE(LearnerImage()->Visible());
  EXPECT_FALSE(ModelImage()->Visible());
  EXPECT_TRUE(Find<TPanel>(TheExerciseWindow, "mandalaPalette")->Visible());

  // No swatch chosen yet: a click fills nothing and is not counted.
  const QPoint first = MandalaSeedPoints(kind->CardNumber())[0];
  // With no swatch chosen, a click on the first seed point neither fills the region nor counts
  // toward the limit.
  ClickAt(LearnerImage(), first);
  EXPECT_EQ(kind->FillClicks(), 0);
  EXPECT_EQ(LearnerImage()->Picture().pixel(first), kMandalaWhite);

  const int firstCard = kind->CardNumber();
  // Fills the whole card right, which judges the question and moves on to the second card.
  ColourMandala();
  EXPECT_EQ(TheExerciseWindow->State().rightCount, 1) << "right at the fill that completes the card";
  EXPECT_EQ(Sounds("right"), 1);
  ASSERT_EQ(TheExerciseWindow->State().questionIndex, 1);
  EXPECT_NE(kind->CardNumber(), firstCard) << "never the same card twice in a run";

  // The second card: a region in its own colour cannot be put right, and the limit's last click ends it.
  const QPoint p = MandalaSeedPoints(kind->CardNumber())[0];
  // The right colour is the complement of the model's pixel. Green is clicked first, or red if
  // green is the right colour, so the first fill is wrong. A filled region is no longer white, so
  // later clicks on it cannot recolour it.
  const QRgb right = MandalaComplement(ModelImage()->Picture().pixel(p));
  Click(Swatch(right == kMandalaGreen ? kMandalaRed : kMandalaGreen));
  ClickAt(LearnerImage(), p);
  Click(Swatch(right));
  // The first fill counts once, and the loop adds limit - 1 more clicks, so the last one reaches
  // the limit. The handler checks that a click while the cross shows does not raise the count.
  const int limit = MandalaFillLimit(kind->CardNumber());
  bool duringMark = false;
  When([] { return TheAnswerMark->isVisible(); }, "during the cross", [&] {
    duringMark = true;
    ClickAt(LearnerImage(), QPoint(5, 5));
    EXPECT_EQ(kind->FillClicks(), limit);
  });
  for (int i = 1; i < limit; ++i) ClickAt(LearnerImage(), p);
  EXPECT_TRUE(duringMark);
  ASSERT_TRUE(ScoreCardUp());
  EXPECT_EQ(CardOf(TheExerciseWindow).scoreValue->Caption(), "2分");
  EXPECT_EQ(Sounds("err"), 1);
  EXPECT_EQ(StoredRow(2, 13), "2 0 1 1");
  ASSERT_EQ(ResultRequests().size(), 1u);
  EXPECT_EQ(ResultRequests()[0].Query("title"), "曼陀罗卡");
}

TEST_F(MandalaCardTest, TheColourTimeRunsOutAfterFortySixSecondsWithTheCrossLeftOfThePalette) {
  // Lesson 17 draws from cards 5 to 10.
  StartLessonKind(17, 13);
  auto* kind = Runner<MandalaCardKind>();
  ASSERT_TRUE(kind);
  EXPECT_GE(kind->CardNumber(), 5) << "lessons 16-20 draw cards 5-10";
  QPoint crossAt;
  When([] { return TheAnswerMark->isVisible(); }, "cross", [&] { crossAt = TheAnswerMark->pos(); });
  ColourMandala(2);
  // The clock is read after two fills, so the rest of the 46 s colour time must still be at least
  // 40 000 ms.
  const uint64_t colourStart = Now();
  ASSERT_TRUE(TimeOut(0));
  const TPanel* area = Find<TPanel>(TheExerciseWindow, "mandalaPanel");
  // The cross is centred in the part of the mandala panel left of the palette, not across the
  // whole panel.
  EXPECT_EQ(crossAt, QPoint(area->Left() + (area->Width() - Find<TPanel>(TheExerciseWindow, "mandalaPalette")->Width() - 128) / 2 + 20,
                            area->Top() + area->Height() / 2 + 20));
  EXPECT_EQ(TheExerciseWindow->State().wrongCount, 1);
  EXPECT_EQ(TheExerciseWindow->State().stepCount, 0);
  EXPECT_GE(Now() - colourStart, 40000u);
}

TEST_F(MandalaCardTest, PracticeCardsComeInTurnFromTheCounterAndRecordNothing) {
  ASSERT_EQ(TheExerciseWindow->PracticeMandalaCard(), 0) << "a new window";
  StartPracticeKind(13);
  auto* kind = Runner<MandalaCardKind>();
  ASSERT_TRUE(kind);
  // The counter starts at 0 in a new window, which gives card 1. After the start, the counter
  // already holds the next card, 2.
  EXPECT_EQ(kind->CardNumber(), 1) << "0 in a new window means card 1";
  EXPECT_EQ(TheExerciseWindow->PracticeMandalaCard(), 2);
  EXPECT_TRUE(Find<TSpeedButton>(TheExerciseWindow, "nextMandalaCardButton")->Visible());
  ColourMandala();
  ASSERT_EQ(TheExerciseWindow->State().questionIndex, 1);
  EXPECT_EQ(kind->CardNumber(), 2);
  ColourMandala();
  ASSERT_TRUE(CardOf(TheExerciseWindow).cardBackdrop->Visible());
  EXPECT_EQ(CardOf(TheExerciseWindow).scoreValue->Caption(), "4分");
  // Practice writes no score rows and sends no result requests.
  EXPECT_EQ(Count("select count(*) from score"), 0);
  EXPECT_TRUE(ResultRequests().empty());

  // The next-card button: card 3 at once, without the intro page.
  TheExerciseWindow->SetPracticeMandalaCard(10);
  const uint64_t clicked = Now();
  Click(Find<TSpeedButton>(TheExerciseWindow, "nextMandalaCardButton"));
  auto* next = Runner<MandalaCardKind>();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->CardNumber(), 10);
  // The button skips the intro, so the only wait is the 30 000 ms to memorise.
  EXPECT_EQ(Now() - clicked, 30000u) << "straight to the 30 s to memorise";
  EXPECT_EQ(TheExerciseWindow->PracticeMandalaCard(), 1) << "after card 10 comes card 1";
}

TEST_F(MandalaCardTest, TheNextCardButtonDuringTheMemoriseTimeStartsAfreshSafely) {
  // With no intro and the counter at 4, the first card is 4. The click at 10 000 ms falls inside
  // its memorise time.
  TheExerciseWindow->SetShowIntro(false);
  TheExerciseWindow->SetPracticeMandalaCard(4);
  At(10000, "next card", [] { Click(Find<TSpeedButton>(TheExerciseWindow, "nextMandalaCardButton")); });
  StartPracticeKind(13);
  auto* kind = Runner<MandalaCardKind>();
  ASSERT_TRUE(kind);
  EXPECT_EQ(kind->CardNumber(), 5);
  // The second card's memorising runs from the click: 10 000 + 30 000 = 40 000 ms. The countdown
  // starts again at 46 and must tick to 45 within 1 500 ms.
  EXPECT_EQ(Now(), 40000u) << "the second card's 30 s, from the click";
  EXPECT_EQ(TheExerciseWindow->SecondsLeft(), 46);
  EXPECT_TRUE(RunUntil([] { return TheExerciseWindow->SecondsLeft() == 45; }, 1500)) << "the countdown runs";
}

TEST_F(MandalaCardTest, AMissingOrDamagedPictureIsNamedAndTheKindEndsWithoutAResult) {
  const struct {
    const char* file;
    QByteArray content;  // empty: the file is removed
  } cases[] = {{"pic/01s.jpg", {}}, {"pic/01n.jpg", QByteArray("\xFF\xD8\xFF\xE0") + QByteArray(" not a picture")}};
  for (const auto& c : cases) {
    QFile::remove(ProgramPath(c.file));
    if (!c.content.isEmpty()) {
      QFile f(ProgramPath(c.file));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.content);
    }
    // Resetting the counter and the used list makes each case draw card 1, the card these files
    // belong to.
    TheExerciseWindow->SetPracticeMandalaCard(1);  // practice shows card 1
    TheExerciseWindow->ForgetUsedMandalas();
    // Clearing the recorded dialogs means each case must raise exactly one message, and that
    // message must name its file.
    dialogs.asked.clear();
    StartPracticeKind(13);
    ASSERT_EQ(dialogs.asked.size(), 1u) << c.file;
    EXPECT_TRUE(dialogs.asked[0].text.contains(c.file)) << dialogs.asked[0].text.toStdString();
    EXPECT_FALSE(TheExerciseWindow->Visible());
    EXPECT_FALSE(TheExerciseWindow->Busy());
    EXPECT_FALSE(TheExerciseWindow->TimersArmed());
    EXPECT_FALSE(Find<TPanel>(TheExerciseWindow, "mandalaPanel")->Visible());
    // Restores the shipped file so later cases and tests find it whole. mid(4) drops the "pic/"
    // prefix, so "pic/01s.jpg" becomes "01s.jpg".
    QFile::copy(MORVA_SOURCE_DIR "/resources/program/pic/" + QString(c.file).mid(4), ProgramPath(c.file));
  }
  // No score row is written for kind 13's lesson name, in any of the cases.
  EXPECT_EQ(Count("select count(*) from score where lession='课程13'"), 0);
  EXPECT_TRUE(ResultRequests().empty());
}

}  // namespace
}  // namespace morva::test
