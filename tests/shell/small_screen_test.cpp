// The main window on a small screen: at 1024 x 600 every page shrinks to fit, so each control is whole
// and a click at its middle reaches it; at 1366 x 768 the pages keep their own size. Pictures of each
// page at both sizes land in screenshots/.
#include <gtest/gtest.h>

#include "exercises/exercise_window.h"
#include "platform/containers.h"
#include "platform/forms.h"
#include "reading/reading_window.h"
#include "shell/globals.h"
#include "shell/main_window.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

class SmallScreenTest : public ProgramTest {
 protected:
  void Open(QSize screen) {
    MakeFreshDatabase();
    DbFilePath = DataPath("area.ck");
    SetWorkArea(QRect(QPoint(0, 0), screen));
    TheMainWindow = new MainWindow();
    TheExerciseWindow = new ExerciseWindow();
    TheReadingWindow = new ReadingWindow();
    TheMainWindow->Show();
    TheMainWindow->FormResize();
  }
  void TearDown() override {
    delete TheReadingWindow;
    delete TheExerciseWindow;
    delete TheMainWindow;
    SetWorkArea({});
    ProgramTest::TearDown();
  }

  // Every control shown on the page lies whole inside the window, and each button answers a click at
  // its middle (nothing covers it).
  static void ExpectWholeAndReachable(const QString& page) {
    for (TControl* c : TheMainWindow->mainPanel->findChildren<TControl*>()) {
      if (!c->isVisibleTo(TheMainWindow) || c->width() <= 0 || c->height() <= 0) continue;
      const QRect r(c->mapTo(TheMainWindow, QPoint(0, 0)), c->size());
      EXPECT_TRUE(TheMainWindow->rect().contains(r)) << qPrintable(page) << ": " << qPrintable(c->Name()) << " at "
                                             << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
      const bool button = dynamic_cast<TSpeedButton*>(c) || dynamic_cast<TToolButton*>(c) || dynamic_cast<TCheckBox*>(c);
      if (!button) continue;
      const QWidget* hit = TheMainWindow->childAt(r.center());
      EXPECT_TRUE(hit == c || c->isAncestorOf(hit)) << qPrintable(page) << ": " << qPrintable(c->Name())
                                                    << " is covered by " << (hit ? qPrintable(hit->objectName()) : "nothing");
    }
  }
  static void EveryPage(const char* size) {
    TheMainWindow->ShowLessonPanel();
    RenderToPng(TheMainWindow, QStringLiteral("main_%1_course_panel.png").arg(size));
    ExpectWholeAndReachable("course panel");
    for (int i = 0; i < TheMainWindow->pages->PageCount(); ++i) {
      TTabSheet* sheet = TheMainWindow->pages->Page(i);
      TheMainWindow->ShowPage(sheet);
      RenderToPng(TheMainWindow, QStringLiteral("main_%1_%2.png").arg(size, sheet->Name()));
      ExpectWholeAndReachable(sheet->Name());
    }
  }
};

TEST_F(SmallScreenTest, At1024x600EveryControlOfEveryPageIsWholeAndInReach) {
  Open(QSize(1024, 600));
  ASSERT_EQ(TheMainWindow->size(), QSize(1024, 600));
  EXPECT_LE(TheMainWindow->mainPanel->Height(), 600);
  EveryPage("1024x600");
  // The statistics page's second chart, shown by its button.
  TheMainWindow->ShowPage(TheMainWindow->statisticsPage);
  Click(TheMainWindow->lessonScoreChartButton);
  ExpectWholeAndReachable("lesson chart");
}

TEST_F(SmallScreenTest, At1366x768ThePagesKeepTheirOwnSize) {
  Open(QSize(1366, 768));
  EXPECT_EQ(TheMainWindow->mainPanel->size(), QSize(928, 690));
  EXPECT_EQ(TheMainWindow->mainToolBar->ButtonWidth, 83);
  EXPECT_EQ(TheMainWindow->currentLessonLabel->Font().Pixels, 15);
  EveryPage("1366x768");
}

// A screen that changes (a display plugged in) brings the design size back.
TEST_F(SmallScreenTest, BackOnALargerScreenThePagesRegainTheirSize) {
  Open(QSize(1024, 600));
  const QRect small = TheMainWindow->mainToolBar->geometry();
  SetWorkArea(QRect(0, 0, 1366, 768));
  TheMainWindow->SetBounds(0, 0, 1366, 768);
  TheMainWindow->FormResize();
  EXPECT_EQ(TheMainWindow->mainPanel->size(), QSize(928, 690));
  EXPECT_EQ(TheMainWindow->mainToolBar->geometry(), QRect(46, 118, 847, 96));
  EXPECT_EQ(TheMainWindow->mainToolBar->ButtonWidth, 83);
  EXPECT_NE(small, TheMainWindow->mainToolBar->geometry());
}

}  // namespace
}  // namespace morva::test
