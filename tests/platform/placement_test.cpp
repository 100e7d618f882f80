// Windows are placed so that their top-left lies inside the desktop's work area: on a screen lower
// than a window, its title and its minimise and close buttons stay in reach.
#include <gtest/gtest.h>

#include "platform/forms.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

TEST(PlaceInside, MovesInWholeWhenItFitsElseToTheTopOrLeftEdge) {
  const QRect screen(0, 0, 1024, 600);
  const QRect belowPanel(0, 40, 1024, 560);
  const struct {
    const char* name;
    QRect bounds;
    QRect area;
    QPoint want;
  } cases[] = {
      {"inside stays", {100, 50, 300, 200}, screen, {100, 50}},
      {"above and left", {-40, -30, 300, 200}, screen, {0, 0}},
      {"past the right and bottom", {900, 500, 300, 200}, screen, {724, 400}},
      {"taller than the area", {48, -45, 928, 690}, screen, {48, 0}},
      {"wider and taller", {-100, -100, 1200, 700}, screen, {0, 0}},
      {"area below a top panel", {48, 0, 928, 690}, belowPanel, {48, 40}},
      {"exactly the area", {0, 40, 1024, 560}, belowPanel, {0, 40}},
  };
  for (const auto& c : cases) EXPECT_EQ(PlaceInside(c.bounds, c.area), c.want) << c.name;
}

class PlacementTest : public ProgramTest {
 protected:
  void TearDown() override {
    SetWorkArea({});
    ProgramTest::TearDown();
  }
};

TEST_F(PlacementTest, ShownWindowsKeepTheirTopLeftInsideTheWorkArea) {
  SetWorkArea(QRect(0, 0, 1024, 600));
  const struct {
    const char* name;
    TPosition position;
    bool fill;
    QRect designed;
    QRect want;
  } cases[] = {
      {"centred, taller than the screen", TPosition::poDesktopCenter, false, {0, 0, 928, 690}, {48, 0, 928, 690}},
      {"centred, fits", TPosition::poScreenCenter, false, {0, 0, 600, 400}, {212, 100, 600, 400}},
      {"designed above the screen", TPosition::poDesigned, false, {30, -60, 400, 300}, {30, 0, 400, 300}},
      {"fills the work area", TPosition::poDesigned, true, {0, 0, 1075, 769}, {0, 0, 1024, 600}},
  };
  for (const auto& c : cases) {
    TForm form;
    form.Position = c.position;
    form.FillWorkArea = c.fill;
    form.SetBounds(c.designed.x(), c.designed.y(), c.designed.width(), c.designed.height());
    form.Show();
    EXPECT_EQ(QRect(form.pos(), form.size()), c.want) << c.name;  // the frame's top-left, the client's size
    form.Hide();
  }
}

// The main window fills the work area and centres its framed panel in it: on a 1024 x 600 screen the
// panel's top (its title, minimise and close) must not go above the screen.
TEST_F(PlacementTest, APanelCentredInALowWindowKeepsItsTopInside) {
  for (const QRect& area : {QRect(0, 0, 1024, 600), QRect(0, 0, 1366, 768)}) {
    SetWorkArea(area);
    TForm window;
    window.FillWorkArea = true;
    auto* frame = new TPanel(&window, "frame");
    frame->SetBounds(0, 0, 928, 690);
    window.OnResize = [frame] { frame->CenterInParent(); };
    window.Show();
    EXPECT_EQ(frame->geometry().topLeft(), area.height() < 690 ? QPoint(48, 0) : QPoint(219, 39)) << area.height();
    window.Hide();
  }
}

}  // namespace
}  // namespace morva::test
