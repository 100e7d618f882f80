// Where the picture, mandala and card kinds put their content: centred in the room below the question
// bar, and whole on a 1024 x 600 screen. Renders land in the build folder's screenshots/.
#include "tests/exercises/kind_fixture.h"
#include "tests/exercises/kind_solvers.h"

namespace morva::test {
namespace {

class KindLayoutTest : public KindTest {
 protected:
  void TearDown() override {
    SetWorkArea({});
    KindTest::TearDown();
  }
};

QRect InWindow(QWidget* w) { return QRect(w->mapTo(TheExerciseWindow, QPoint(0, 0)), w->size()); }

// The content of the kind in hand while it is memorised, and the room it is centred in, in window
// coordinates.
struct Placed {
  QRect content;
  QRect room;
};
Placed WhatIsMemorised(int kind) {
  switch (kind) {
    case 13: {
      QRect room = InWindow(Find<TPanel>(TheExerciseWindow, "mandalaPanel"));
      room.setWidth(room.width() - Find<TPanel>(TheExerciseWindow, "mandalaPalette")->Width());
      return {InWindow(ModelImage()), room};
    }
    case 14: return {InWindow(Find<TPanel>(TheExerciseWindow, "restoredGroup")), InWindow(Find<TPanel>(TheExerciseWindow, "backInPlacePanel"))};
    case 16: return {InWindow(dynamic_cast<GroupFlashKind*>(TheExerciseWindow->Runner())->FlashedRow()), InWindow(Find<TPanel>(TheExerciseWindow, "groupFlashPanel"))};
    default: return {InWindow(PairCard(0)).united(InWindow(PairCard(11))), InWindow(Find<TPanel>(TheExerciseWindow, "picturePairsPanel"))};
  }
}

TEST_F(KindLayoutTest, WhatIsMemorisedIsCentredInTheRoomBelowTheQuestionBar) {
  for (const int kind : {13, 14, 16, 18}) {
    SCOPED_TRACE(kind);
    TheExerciseWindow->SetShowIntro(false);
    std::optional<Placed> placed;
    QRect bar;
    At(Now() + 500, "memorise", [&] {
      placed = WhatIsMemorised(kind);
      bar = InWindow(Find<TPanel>(TheExerciseWindow, "questionBar"));
      RenderToPng(TheExerciseWindow, QString("kind%1_memorise.png").arg(kind));
      Click(Find<TSpeedButton>(TheExerciseWindow, "leaveButton"));
    });
    StartPracticeKind(kind);
    ASSERT_TRUE(placed.has_value());
    EXPECT_EQ(placed->room.top(), bar.bottom() + 1) << "the room lies below the bar";
    if (kind != 14) {
      EXPECT_LE(std::abs(placed->content.center().x() - placed->room.center().x()), 1) << "across";
    }
    EXPECT_LE(std::abs(placed->content.center().y() - placed->room.center().y()), 1)
        << "content " << placed->content.top() << "-" << placed->content.bottom() << ", room "
        << placed->room.top() << "-" << placed->room.bottom();
  }
}

TEST_F(KindLayoutTest, OnA1024By600ScreenTheRestoredGroupAndTheFourRowsFit) {
  SetWorkArea(QRect(0, 0, 1024, 600));
  TheExerciseWindow->SetShowIntro(false);

  // Kind 14: the group being restored, the group as it was and the candidate strip lie side by side.
  StartPracticeKind(14);
  ASSERT_TRUE(dynamic_cast<BackInPlaceKind*>(TheExerciseWindow->Runner()));
  ASSERT_EQ(TheExerciseWindow->width(), 1024);
  TPanel* originalGroup = Find<TPanel>(TheExerciseWindow, "originalGroup");
  QRect group, model, strip;
  When([originalGroup] { return originalGroup->Visible(); }, "group as it was", [&] {
    group = InWindow(Find<TPanel>(TheExerciseWindow, "restoredGroup"));
    model = InWindow(originalGroup);
    strip = InWindow(Find<TPanel>(TheExerciseWindow, "candidateStrip"));
    RenderToPng(TheExerciseWindow, "kind14_restored_1024x600.png");
  });
  ASSERT_TRUE(TimeOut(0));
  EXPECT_FALSE(group.intersects(strip)) << "group " << group.right() << ", strip from " << strip.left();
  EXPECT_FALSE(model.intersects(group));
  EXPECT_GE(model.left(), 0);
  Click(Find<TSpeedButton>(TheExerciseWindow, "leaveButton"));

  // Kind 16: the four rows to choose from lie above the bottom bar.
  StartPracticeKind(16);
  ASSERT_TRUE(dynamic_cast<GroupFlashKind*>(TheExerciseWindow->Runner()));
  RenderToPng(TheExerciseWindow, "kind16_rows_1024x600.png");
  const QRect bottomBar = InWindow(Find<TPanel>(TheExerciseWindow, "bottomBar"));
  for (int r = 0; r < 4; ++r) {
    ASSERT_TRUE(GroupRow(r)->Visible());
    EXPECT_LE(InWindow(GroupRow(r)).bottom(), bottomBar.top() - 1) << "row " << r;
    for (int j = 0; j < 4; ++j)
      EXPECT_TRUE(InWindow(GroupRow(r)).contains(InWindow(GroupRowPicture(r, j)))) << "row " << r;
  }
  Click(Find<TSpeedButton>(TheExerciseWindow, "leaveButton"));
}

}  // namespace
}  // namespace morva::test
