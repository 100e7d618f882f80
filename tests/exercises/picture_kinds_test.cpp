// Kinds 12, 14 and 16 on the virtual clock: right and wrong answers, time-outs, clicks while a mark
// shows, the stored score with its one request, and practice runs that record nothing.
#include <optional>

#include "exercises/kinds/back_in_place.h"
#include "exercises/kinds/group_flash.h"
#include "exercises/kinds/kind_controls.h"
#include "exercises/kinds/odd_one_out.h"
#include "platform/random.h"
#include "tests/exercises/kind_fixture.h"
#include "tests/exercises/kind_solvers.h"

namespace morva::test {
namespace {

using PictureKindsTest = KindTest;

// The list of the six that holds `picture`; -1 when none does.
int PictureListOf(const QImage& picture) {
  for (int k = 0; k < 6; ++k)
    for (const TPicture& p : PictureList(k).Images)
      if (p.Image() == picture) return k;
  return -1;
}

// The odd picture of the question up now, or one that is not odd.
TSpeedButton* OddButton(bool odd) {
  TSpeedButton* oddOne = dynamic_cast<OddOneOutKind*>(TheExerciseWindow->Runner())->OddButton();
  if (odd) return oddOne;
  for (int i = 0;; ++i)
    if (OddOneOutCell(i) != oddOne) return OddOneOutCell(i);
}

TEST_F(PictureKindsTest, OddOneOutRightWrongTimedOutAndAClickDuringTheMarkIsStoredAndSentOnce) {
  StartLessonKind(3, 12);
  ASSERT_EQ(TheExerciseWindow->CurrentKind(), 12);
  EXPECT_EQ(TheExerciseWindow->SecondsLeft(), 2) << "two seconds to answer";
  EXPECT_EQ(TheExerciseWindow->State().answerSeconds, 2);
  ASSERT_TRUE(Runner<OddOneOutKind>());
  EXPECT_TRUE(Find<TPanel>(TheExerciseWindow, "oddOneOutPanel")->Visible());
  EXPECT_EQ(Find<TPanel>(TheExerciseWindow, "oddOneOutPanel")->Width(), 586);
  EXPECT_EQ(Find<TPanel>(TheExerciseWindow, "oddOneOutPanel")->Left(), (TheExerciseWindow->Width() - 586) / 2);
  // Nineteen pictures of one list and, on the odd button, one of another.
  std::map<int, std::vector<TSpeedButton*>> byList;
  for (int i = 0; i < 20; ++i) {
    TSpeedButton* b = OddOneOutCell(i);
    EXPECT_FALSE(b->Glyph.isNull());
    byList[PictureListOf(b->Glyph)].push_back(b);
  }
  ASSERT_EQ(byList.size(), 2u);
  EXPECT_EQ(byList.count(-1), 0u) << "every picture from a list";
  const auto& one = byList.begin()->second;
  const auto& other = byList.rbegin()->second;
  EXPECT_EQ(one.size() < other.size() ? one : other, std::vector<TSpeedButton*>{OddButton(true)});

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

// What the nine cells of the group being restored show.
std::vector<QImage> RestoredPictures() {
  std::vector<QImage> shown;
  for (int i = 0; i < 9; ++i) shown.push_back(RestoredCell(i)->Glyph);
  return shown;
}

// Puts the candidates back: right, or (wrong) the first candidate's picture into every empty cell.
void RestoreGroup(bool right) {
  auto* kind = dynamic_cast<BackInPlaceKind*>(TheExerciseWindow->Runner());
  std::vector<int> empty;
  for (int i = 0; i < 9; ++i)
    if (RestoredCell(i)->Glyph.isNull()) empty.push_back(i);
  ASSERT_EQ(empty.size(), 6u);
  for (int i : empty) {
    Click(Candidate(right ? kind->CandidateFor(i) : 0));
    Click(RestoredCell(i));
  }
}

TEST_F(PictureKindsTest, BackInPlaceShowsTheGroupAsItWasAfterEveryAnswerAndTimesOut) {
  StartLessonKind(0, 14);
  ASSERT_TRUE(Runner<BackInPlaceKind>());
  EXPECT_EQ(Now(), 5000u + 8000u) << "intro, then the group to memorise for 8 s";
  EXPECT_EQ(TheExerciseWindow->SecondsLeft(), 20);
  EXPECT_EQ(Find<TLabel>(TheExerciseWindow, "restoredGroupCaption")->Caption(), "还原图组");
  TPanel* originalGroup = Find<TPanel>(TheExerciseWindow, "originalGroup");
  TPanel* restoredGroup = Find<TPanel>(TheExerciseWindow, "restoredGroup");
  EXPECT_FALSE(originalGroup->Visible());
  // Six cells emptied; the other three show what the group showed there.
  int empty = 0;
  for (int i = 0; i < 9; ++i) {
    if (RestoredCell(i)->Glyph.isNull())
      ++empty;
    else
      EXPECT_EQ(RestoredCell(i)->Glyph, OriginalCell(i)->Glyph) << i;
  }
  EXPECT_EQ(empty, 6);
  // No candidate chosen: a click on a cell does nothing.
  const auto before = RestoredPictures();
  for (int i = 0; i < 9; ++i) Click(RestoredCell(i));
  EXPECT_EQ(RestoredPictures(), before);

  std::optional<uint64_t> markGone, modelGone;
  When([] { return TheAnswerMark->isVisible(); }, "mark", [&] {
    When([] { return !TheAnswerMark->isVisible(); }, "mark gone", [&] {
      markGone = Now();
      EXPECT_TRUE(originalGroup->Visible()) << "the group as it was, beside the restored one";
      const QPoint group = restoredGroup->mapTo(TheExerciseWindow, QPoint(0, 0));
      EXPECT_EQ(originalGroup->Left() + originalGroup->Width(), group.x() - restoredGroup->Width() / 2);
      EXPECT_EQ(originalGroup->Top(), group.y());
    });
  });
  When([&] { return markGone && TheExerciseWindow->State().questionIndex == 1; }, "next question", [&] { modelGone = Now(); });
  RestoreGroup(false);  // judged wrong at the ninth filled cell
  ASSERT_TRUE(markGone && modelGone);
  EXPECT_EQ(TheExerciseWindow->State().wrongCount, 1);
  EXPECT_EQ(*modelGone - *markGone, 5000u) << "5 s of the model before the next group";

  ASSERT_TRUE(TimeOut(1));
  ASSERT_TRUE(CardOf(TheExerciseWindow).cardBackdrop->Visible());
  EXPECT_EQ(CardOf(TheExerciseWindow).scoreValue->Caption(), "0分");
  for (int i = 0; i < 9; ++i) EXPECT_FALSE(RestoredCell(i)->Enabled()) << "the cells are off at the end";
  EXPECT_EQ(StoredRow(0, 14), "0 0 0 2");
  EXPECT_EQ(ResultRequests().size(), 1u);
}

TEST_F(PictureKindsTest, BackInPlaceRightTwiceInPracticeRecordsNothing) {
  TheExerciseWindow->SetShowIntro(false);
  StartPracticeKind(14);
  ASSERT_TRUE(Runner<BackInPlaceKind>());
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

// The rows of the group flash: the one that flashed, another one, and a picture of a row.
TPanel* FlashedRow() { return dynamic_cast<GroupFlashKind*>(TheExerciseWindow->Runner())->FlashedRow(); }
TPanel* AnotherRow() {
  for (int r = 0;; ++r)
    if (GroupRow(r) != FlashedRow()) return GroupRow(r);
}
TSpeedButton* PictureOf(TPanel* row, int j) { return row->findChildren<TSpeedButton*>(Qt::FindDirectChildrenOnly)[j]; }

TEST_F(PictureKindsTest, GroupFlashIgnoresClicksDuringTheFlashAndJudgesTheFlashedRow) {
  bool flashChecked = false;
  When([] { return dynamic_cast<GroupFlashKind*>(TheExerciseWindow->Runner()) && Find<TPanel>(TheExerciseWindow, "groupFlashPanel")->Visible() &&
                   FlashedRow()->Visible() && GroupRowsShowing() == 1; },
       "during the flash", [&] {
         flashChecked = true;
         HoverInto(FlashedRow());
         EXPECT_EQ(FlashedRow()->Color(), clWhite) << "no highlight during the flash";
         Click(FlashedRow());
         Click(PictureOf(FlashedRow(), 0));
         EXPECT_FALSE(TheExerciseWindow->State().answered);
       });
  StartLessonKind(5, 16);
  ASSERT_TRUE(flashChecked);
  ASSERT_TRUE(Runner<GroupFlashKind>());
  EXPECT_EQ(TheExerciseWindow->SecondsLeft(), TheExerciseWindow->State().answerSeconds);
  QSet<int> tops;
  for (int r = 0; r < 4; ++r) {
    EXPECT_TRUE(GroupRow(r)->Visible());
    tops.insert(GroupRow(r)->Top());
  }
  EXPECT_EQ(tops.size(), 4) << "four rows one above the other";

  QStringList lists;
  for (int q = 0; q < 6; ++q) {
    lists << QString::number(PictureListOf(PictureOf(FlashedRow(), 0)->Glyph));
    if (q == 2) {
      ASSERT_TRUE(TimeOut(2));
      continue;
    }
    if (q == 1) {
      When([] { return TheAnswerMark->isVisible(); }, "again during the mark", [&] { Click(FlashedRow()); });
      Click(PictureOf(AnotherRow(), 1));  // a picture of another row: wrong
    } else {
      Click(PictureOf(FlashedRow(), q % 4));  // a picture of the flashed row: right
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
