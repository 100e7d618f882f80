// Kinds 12, 14 and 16 on the virtual clock: right and wrong answers, time-outs, clicks while a mark
// shows, the stored score with its one request, and practice runs that record nothing.
#include <optional>

#include "exercises/kinds/back_in_place.h"
#include "exercises/kinds/group_flash.h"
#include "exercises/kinds/kind_controls.h"
#include "exercises/kinds/odd_one_out.h"
#include "platform/random.h"
#include "tests/exercises/kind_fixture.h"

namespace morva::test {
namespace {

using PictureKindsTest = KindTest;

TSpeedButton* OddButton(bool odd) {
  auto* kind = dynamic_cast<OddOneOutKind*>(TheExerciseWindow->Runner());
  const int place = kind->question.oddPlace;
  return kind->buttons[size_t(odd ? place : (place + 7) % 20)];
}

TEST_F(PictureKindsTest, OddOneOutRightWrongTimedOutAndAClickDuringTheMarkIsStoredAndSentOnce) {
  StartLessonKind(3, 12);
  ASSERT_EQ(TheExerciseWindow->CurrentKind(), 12);
  EXPECT_EQ(TheExerciseWindow->SecondsLeft(), 2) << "two seconds to answer";
  EXPECT_EQ(TheExerciseWindow->State().answerSeconds, 2);
  auto* kind = Runner<OddOneOutKind>();
  ASSERT_TRUE(kind);
  EXPECT_TRUE(Find<TPanel>(TheExerciseWindow, "oddOneOutPanel")->Visible());
  EXPECT_EQ(Find<TPanel>(TheExerciseWindow, "oddOneOutPanel")->Width(), 586);
  EXPECT_EQ(Find<TPanel>(TheExerciseWindow, "oddOneOutPanel")->Left(), (TheExerciseWindow->Width() - 586) / 2);
  int odd = 0;
  for (TSpeedButton* b : kind->buttons) {
    EXPECT_FALSE(b->Glyph.isNull());
    odd += b->Tag() == 100;
  }
  EXPECT_EQ(odd, 1);
  EXPECT_EQ(kind->buttons[size_t(kind->question.oddPlace)]->Glyph,
            PictureList(kind->question.oddList).Images[size_t(kind->question.pictures[size_t(kind->question.oddPlace)])]);

  Click(OddButton(true));  // 1: right
  EXPECT_EQ(TheExerciseWindow->State().questionIndex, 1);
  bool clickedDuringMark = false;
  When([] { return TheAnswerMark->isVisible(); }, "during the cross", [&] {
    clickedDuringMark = true;
    Click(OddButton(true));  // the buttons are off: this changes nothing
    EXPECT_FALSE(OddButton(true)->Enabled());
  });
  Click(OddButton(false));  // 2: wrong
  EXPECT_TRUE(clickedDuringMark);
  EXPECT_EQ(TheExerciseWindow->State().wrongCount, 1);
  EXPECT_EQ(TheExerciseWindow->State().rightCount, 1);
  EXPECT_TRUE(OddButton(true)->Enabled()) << "the next question enables the pictures again";

  const uint64_t up = Now();
  ASSERT_TRUE(TimeOut(2));  // 3: time-out
  EXPECT_EQ(Now() - up, 2000u + 1000u);
  Click(OddButton(true));  // 4: right
  Click(OddButton(true));  // 5: right
  ASSERT_TRUE(ScoreCardUp());
  EXPECT_EQ(CardOf(TheExerciseWindow).cardTitle->Caption(), "与众不同");
  EXPECT_EQ(CardOf(TheExerciseWindow).scoreValue->Caption(), "3分");
  EXPECT_EQ(CardOf(TheExerciseWindow).wrongCountValue->Caption(), "2次");
  EXPECT_EQ(Sounds("right"), 3);
  EXPECT_EQ(Sounds("err"), 2);
  EXPECT_EQ(StoredRow(3, 12), "3 0 3 2");
  const auto sent = ResultRequests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Query("title"), "与众不同");
  EXPECT_EQ(sent[0].Query("lh"), "4");
}

TEST_F(PictureKindsTest, ALateClickOnAnOddPictureCountsNothing) {
  TheExerciseWindow->SetShowIntro(false);
  StartPracticeKind(12);
  TSpeedButton* odd = OddButton(true);
  When([] { return TheExerciseWindow->SecondsLeft() == 0; }, "too late", [&] { Click(odd); });
  ASSERT_TRUE(TimeOut(0));
  EXPECT_EQ(TheExerciseWindow->State().rightCount, 0);
  EXPECT_EQ(TheExerciseWindow->State().wrongCount, 1);
  EXPECT_EQ(Sounds("right"), 0);
}

// Puts the candidates back: right, or (wrong) the first candidate's picture into every empty cell.
void RestoreGroup(bool right) {
  auto* kind = dynamic_cast<BackInPlaceKind*>(TheExerciseWindow->Runner());
  std::vector<int> empty;
  for (int i = 0; i < 9; ++i)
    if (kind->shown[size_t(i)] < 0) empty.push_back(i);
  ASSERT_EQ(empty.size(), 6u);
  for (int i : empty) {
    int candidate = 0;
    for (int k = 0; k < 6 && right; ++k)
      if (kind->candidatePictures[size_t(k)] == kind->groupPictures[size_t(i)]) candidate = k;
    Click(kind->candidates[size_t(candidate)]);
    Click(kind->cells[size_t(i)]);
  }
}

TEST_F(PictureKindsTest, BackInPlaceShowsTheGroupAsItWasAfterEveryAnswerAndTimesOut) {
  StartLessonKind(0, 14);
  auto* kind = Runner<BackInPlaceKind>();
  ASSERT_TRUE(kind);
  EXPECT_EQ(Now(), 5000u + 8000u) << "intro, then the group to memorise for 8 s";
  EXPECT_EQ(TheExerciseWindow->SecondsLeft(), 20);
  EXPECT_EQ(kind->restoredGroupCaption->Caption(), "还原图组");
  EXPECT_FALSE(kind->originalGroup->Visible());
  int empty = 0;
  for (int i = 0; i < 9; ++i) {
    if (kind->shown[size_t(i)] < 0) {
      ++empty;
      EXPECT_TRUE(kind->cells[size_t(i)]->Glyph.isNull());
    } else {
      EXPECT_EQ(kind->shown[size_t(i)], kind->groupPictures[size_t(i)]);
    }
  }
  EXPECT_EQ(empty, 6);
  // No candidate chosen: a click on a cell does nothing.
  const auto before = kind->shown;
  for (TSpeedButton* cell : kind->cells) Click(cell);
  EXPECT_EQ(kind->shown, before);

  std::optional<uint64_t> markGone, modelGone;
  When([] { return TheAnswerMark->isVisible(); }, "mark", [&] {
    When([] { return !TheAnswerMark->isVisible(); }, "mark gone", [&] {
      markGone = Now();
      EXPECT_TRUE(kind->originalGroup->Visible()) << "the group as it was, beside the restored one";
      const QPoint group = kind->restoredGroup->mapTo(TheExerciseWindow, QPoint(0, 0));
      EXPECT_EQ(kind->originalGroup->Left() + kind->originalGroup->Width(), group.x() - kind->restoredGroup->Width() / 2);
      EXPECT_EQ(kind->originalGroup->Top(), group.y());
    });
  });
  When([&] { return markGone && TheExerciseWindow->State().questionIndex == 1; }, "next question", [&] { modelGone = Now(); });
  RestoreGroup(false);  // judged wrong at the ninth filled cell
  ASSERT_TRUE(markGone && modelGone);
  EXPECT_EQ(TheExerciseWindow->State().wrongCount, 1);
  EXPECT_EQ(*modelGone - *markGone, 5000u) << "5 s of the model before the next group";

  ASSERT_TRUE(TimeOut(1));
  ASSERT_TRUE(ScoreCardUp());
  EXPECT_EQ(CardOf(TheExerciseWindow).scoreValue->Caption(), "0分");
  for (TSpeedButton* cell : kind->cells) EXPECT_FALSE(cell->Enabled()) << "the cells are off at the end";
  EXPECT_EQ(StoredRow(0, 14), "0 0 0 2");
  EXPECT_EQ(ResultRequests().size(), 1u);
}

TEST_F(PictureKindsTest, BackInPlaceRightTwiceInPracticeRecordsNothing) {
  TheExerciseWindow->SetShowIntro(false);
  StartPracticeKind(14);
  auto* kind = Runner<BackInPlaceKind>();
  ASSERT_TRUE(kind);
  // A candidate can go into several cells, and a cell with a picture is then off.
  RestoreGroup(true);
  EXPECT_EQ(TheExerciseWindow->State().rightCount, 1);
  RestoreGroup(true);
  ASSERT_TRUE(ScoreCardUp());
  EXPECT_EQ(CardOf(TheExerciseWindow).scoreValue->Caption(), "4分");
  EXPECT_TRUE(Find<TSpeedButton>(TheExerciseWindow, "retakeButton")->Visible());
  EXPECT_EQ(Count("select count(*) from score"), 0);
  EXPECT_TRUE(ResultRequests().empty());
}

TEST_F(PictureKindsTest, GroupFlashIgnoresClicksDuringTheFlashAndJudgesTheFlashedRow) {
  bool flashChecked = false;
  When([] { return Find<TPanel>(TheExerciseWindow, "groupFlashPanel")->Visible() && Find<TPanel>(TheExerciseWindow, "groupFlashPanel")->findChild<TPanel*>("groupRow0") &&
                   Find<TPanel>(TheExerciseWindow, "groupFlashPanel")->findChild<TPanel*>("groupRow0")->Visible() &&
                   Find<TPanel>(TheExerciseWindow, "groupFlashPanel")->findChild<TPanel*>("groupRow0")->Tag() == 0; },
       "during the flash", [&] {
         auto* kind = dynamic_cast<GroupFlashKind*>(TheExerciseWindow->Runner());
         flashChecked = true;
         EXPECT_FALSE(kind->rows[1]->Visible());
         HoverInto(kind->rows[0]);
         EXPECT_EQ(kind->rows[0]->Color(), clWhite) << "no highlight during the flash";
         Click(kind->rows[0]);
         Click(kind->pictures[0][0]);
         EXPECT_FALSE(TheExerciseWindow->State().answered);
       });
  StartLessonKind(5, 16);
  ASSERT_TRUE(flashChecked);
  auto* kind = Runner<GroupFlashKind>();
  ASSERT_TRUE(kind);
  EXPECT_EQ(TheExerciseWindow->SecondsLeft(), TheExerciseWindow->State().answerSeconds);
  QSet<int> tops;
  for (TPanel* row : kind->rows) {
    EXPECT_TRUE(row->Visible());
    tops.insert(row->Top());
  }
  EXPECT_EQ(tops.size(), 4) << "four rows one above the other";

  QStringList lists;
  for (int q = 0; q < 6; ++q) {
    lists << QString::number(kind->list);
    if (q == 2) {
      ASSERT_TRUE(TimeOut(2));
      continue;
    }
    if (q == 1) {
      When([] { return TheAnswerMark->isVisible(); }, "again during the mark", [&] { Click(kind->rows[0]); });
      Click(kind->pictures[2][1]);  // a picture of another row: wrong
    } else {
      Click(kind->pictures[0][q % 4]);  // a picture of the flashed row: right
    }
  }
  ASSERT_TRUE(ScoreCardUp());
  lists.sort();
  lists.removeDuplicates();
  EXPECT_EQ(lists.size(), 6) << "six lists, each once";
  EXPECT_EQ(CardOf(TheExerciseWindow).scoreValue->Caption(), "4分");
  EXPECT_EQ(Sounds("right"), 4);
  EXPECT_EQ(Sounds("err"), 2);
  EXPECT_EQ(StoredRow(5, 16), "4 0 4 2");
  ASSERT_EQ(ResultRequests().size(), 1u);
  EXPECT_EQ(ResultRequests()[0].Query("title"), "图组闪视");
}

TEST_F(PictureKindsTest, AMissingPictureListEndsTheKindWithAMessageAndNoResult) {
  TImageList& plants = PictureList(0);
  const auto kept = plants.Images;
  plants.Images.resize(5);
  SetRandomScript({0, 0, 0});  // picture set, target picture, then the plants for the group
  StartLessonKind(0, 14);
  plants.Images = kept;
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_TRUE(dialogs.asked[0].text.contains("icons_plants")) << dialogs.asked[0].text.toStdString();
  EXPECT_EQ(dialogs.asked[0].caption, "温馨提示");
  EXPECT_FALSE(TheExerciseWindow->Visible());
  EXPECT_FALSE(TheExerciseWindow->TimersArmed());
  EXPECT_FALSE(TheExerciseWindow->Busy());
  EXPECT_EQ(Count("select count(*) from score"), 0);
  EXPECT_TRUE(ResultRequests().empty());
}

}  // namespace
}  // namespace morva::test
