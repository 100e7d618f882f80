// Pictures of the picture, mandala and card kinds as the learner sees them, written under the build
// folder's screenshots/: a question of each kind, and the mandala card coloured, blank with its
// palette, and half coloured.
#include "tests/exercises/kind_fixture.h"
#include "tests/exercises/kind_solvers.h"

namespace morva::test {
namespace {

using PictureKindsRenderTest = KindTest;

// Share of the pixels in `area` of the picture that differ from the colour at its corner.
double Busy(const QImage& shot, QRect area) {
  // The top-left pixel of the area counts as background; every other sample is compared against
  // it.
  const QRgb ground = shot.pixel(area.topLeft());
  int busy = 0;
  // The area is sampled on a grid of every third pixel in both directions, both edges included.
  for (int y = area.top(); y <= area.bottom(); y += 3)
    for (int x = area.left(); x <= area.right(); x += 3) busy += shot.pixel(x, y) != ground;
  // The divisor is the number of samples taken: a 10 by 10 area samples offsets 0, 3, 6 and 9 on
  // each axis, 16 points, and (10/3+1)*(10/3+1) is also 16.
  return busy / double((area.width() / 3 + 1) * (area.height() / 3 + 1));
}

// Maps the widget's origin into the exercise window, so the rectangle indexes pixels of a
// screenshot of the whole window.
QRect InWindow(QWidget* w) { return QRect(w->mapTo(TheExerciseWindow, QPoint(0, 0)), w->size()); }

// Each kind is started in practice and left through leaveButton before the next one starts.
TEST_F(PictureKindsRenderTest, AQuestionOfEachKind) {
  TheExerciseWindow->SetShowIntro(false);
  StartPracticeKind(12);
  QImage shot = RenderToPng(TheExerciseWindow, "kind12_odd_one_out.png");
  EXPECT_GT(Busy(shot, InWindow(Find<TPanel>(TheExerciseWindow, "oddOneOutPanel"))), 0.2) << "twenty pictures fill the field";
  Click(Find<TSpeedButton>(TheExerciseWindow, "leaveButton"));

  // Scheduled before the kind starts, so the render fires during the memorise phase while
  // StartPracticeKind runs.
  At(Now() + 3000, "memorise", [] { RenderToPng(TheExerciseWindow, "kind14_group_to_memorise.png"); });
  StartPracticeKind(14);
  shot = RenderToPng(TheExerciseWindow, "kind14_candidates.png");
  EXPECT_GT(Busy(shot, InWindow(Find<TPanel>(TheExerciseWindow, "candidateStrip"))), 0.1) << "the six candidates show their pictures";
  QImage afterTimeOut;
  bool areaOff = false, modelOn = false;
  // Captures the screenshot and the enabled states at the moment the original group becomes
  // visible, which is after the time-out.
  When([] { return Find<TPanel>(TheExerciseWindow, "originalGroup")->Visible(); }, "model after the time-out", [&] {
    afterTimeOut = RenderToPng(TheExerciseWindow, "kind14_model_after_time_out.png");
    areaOff = !Find<TPanel>(TheExerciseWindow, "backInPlacePanel")->Enabled();
    modelOn = OriginalCell(4)->Enabled();
  });
  ASSERT_TRUE(TimeOut(0));
  ASSERT_FALSE(afterTimeOut.isNull());
  const QRect model = InWindow(OriginalCell(4));
  EXPECT_GT(Busy(afterTimeOut, model), 0.3) << "the group as it was, clear";
  EXPECT_TRUE(areaOff) << "the time-out switched the area off";
  EXPECT_TRUE(modelOn) << "the group as it was is drawn at full strength";
  Click(Find<TSpeedButton>(TheExerciseWindow, "leaveButton"));

  At(Now() + 500, "flash", [] { RenderToPng(TheExerciseWindow, "kind16_flash.png"); });
  StartPracticeKind(16);
  shot = RenderToPng(TheExerciseWindow, "kind16_rows.png");
  HoverInto(GroupRow(2));
  RenderToPng(TheExerciseWindow, "kind16_row_highlighted.png");
  for (int r = 0; r < 4; ++r) EXPECT_GT(Busy(shot, InWindow(GroupRow(r))), 0.05);
  Click(Find<TSpeedButton>(TheExerciseWindow, "leaveButton"));

  At(Now() + 3500, "flash", [] { RenderToPng(TheExerciseWindow, "kind17_flash.png"); });
  StartPracticeKind(17);
  Click(ColourCardAt(0));
  Click(ColourCardAt(1));
  shot = RenderToPng(TheExerciseWindow, "kind17_row.png");
  // The centre pixel of each card must match the colour the card reports, checked after two cards
  // have been clicked.
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(shot.pixelColor(InWindow(ColourCardAt(i)).center()), ToQColor(ColourCardAt(i)->Color()));
  Click(Find<TSpeedButton>(TheExerciseWindow, "leaveButton"));

  At(Now() + 1500, "memorise", [] { RenderToPng(TheExerciseWindow, "kind18_pairs_to_memorise.png"); });
  StartPracticeKind(18);
  Click(PairCard(0));
  shot = RenderToPng(TheExerciseWindow, "kind18_one_card_open.png");
  EXPECT_GT(Busy(shot, InWindow(PairCard(0))), 0.1);
  Click(Find<TSpeedButton>(TheExerciseWindow, "leaveButton"));
}

TEST_F(PictureKindsRenderTest, TheMandalaCardColouredBlankAndHalfColoured) {
  TheExerciseWindow->SetShowIntro(false);
  QImage coloured;
  // An absolute virtual time of 10000 ms catches the coloured model while it is shown to memorise.
  At(10000, "memorise", [&] { coloured = RenderToPng(TheExerciseWindow, "kind13_coloured.png"); });
  TheExerciseWindow->SetPracticeMandalaCard(3);
  StartPracticeKind(13);
  ASSERT_TRUE(dynamic_cast<MandalaCardKind*>(TheExerciseWindow->Runner()));
  ASSERT_FALSE(coloured.isNull());
  const QRect picture = InWindow(LearnerImage());
  const QImage blank = RenderToPng(TheExerciseWindow, "kind13_blank_with_palette.png");
  // The learner's image is converted to the screenshot's format so that only pixels, not format,
  // decide equality.
  EXPECT_EQ(blank.copy(picture), LearnerImage()->Picture().convertToFormat(blank.format())) << "the picture is drawn 1:1";
  EXPECT_EQ(blank.pixelColor(InWindow(Swatch(kMandalaGreen)).center()), QColor(0, 0xFE, 0));
  // After colouring, the region must differ from the blank one and still match the learner's
  // image, which shows the fills are drawn one to one.
  ColourMandala(4);
  const QImage half = RenderToPng(TheExerciseWindow, "kind13_half_coloured.png");
  EXPECT_NE(half.copy(picture), blank.copy(picture));
  EXPECT_EQ(half.copy(picture), LearnerImage()->Picture().convertToFormat(half.format()));
  // The coloured model stood where the learner's picture now stands.
  EXPECT_NE(coloured.copy(picture), blank.copy(picture));
}

}  // namespace
}  // namespace morva::test
