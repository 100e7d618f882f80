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
    Form1 = new TForm1();
    Form3 = new TForm3();
    Form5 = new TForm5();
    Form1->Show();
    Form1->FormResize();
  }
  void TearDown() override {
    delete Form5;
    delete Form3;
    delete Form1;
    SetWorkArea({});
    ProgramTest::TearDown();
  }

  // Every control shown on the page lies whole inside the window, and each button answers a click at
  // its middle (nothing covers it).
  static void ExpectWholeAndReachable(const QString& page) {
    for (TControl* c : Form1->Panel1->findChildren<TControl*>()) {
      if (!c->isVisibleTo(Form1) || c->width() <= 0 || c->height() <= 0) continue;
      const QRect r(c->mapTo(Form1, QPoint(0, 0)), c->size());
      EXPECT_TRUE(Form1->rect().contains(r)) << qPrintable(page) << ": " << qPrintable(c->Name()) << " at "
                                             << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
      const bool button = dynamic_cast<TSpeedButton*>(c) || dynamic_cast<TToolButton*>(c) || dynamic_cast<TCheckBox*>(c);
      if (!button) continue;
      const QWidget* hit = Form1->childAt(r.center());
      EXPECT_TRUE(hit == c || c->isAncestorOf(hit)) << qPrintable(page) << ": " << qPrintable(c->Name())
                                                    << " is covered by " << (hit ? qPrintable(hit->objectName()) : "nothing");
    }
  }
  static void EveryPage(const char* size) {
    Form1->ShowLessonPanel();
    RenderToPng(Form1, QStringLiteral("main_%1_course_panel.png").arg(size));
    ExpectWholeAndReachable("course panel");
    for (int i = 0; i < Form1->PageControl1->PageCount(); ++i) {
      TTabSheet* sheet = Form1->PageControl1->Page(i);
      Form1->ShowPage(sheet);
      RenderToPng(Form1, QStringLiteral("main_%1_%2.png").arg(size, sheet->Name()));
      ExpectWholeAndReachable(sheet->Name());
    }
  }
};

TEST_F(SmallScreenTest, At1024x600EveryControlOfEveryPageIsWholeAndInReach) {
  Open(QSize(1024, 600));
  ASSERT_EQ(Form1->size(), QSize(1024, 600));
  EXPECT_LE(Form1->Panel1->Height(), 600);
  EveryPage("1024x600");
  // The statistics page's second chart, shown by its button.
  Form1->ShowPage(Form1->bskntbsht2);
  Click(Form1->SpeedButton10);
  ExpectWholeAndReachable("lesson chart");
}

TEST_F(SmallScreenTest, At1366x768ThePagesKeepTheirOwnSize) {
  Open(QSize(1366, 768));
  EXPECT_EQ(Form1->Panel1->size(), QSize(928, 690));
  EXPECT_EQ(Form1->ToolBar1->ButtonWidth, 83);
  EXPECT_EQ(Form1->lbl3->Font().Pixels, 15);
  EveryPage("1366x768");
}

// A screen that changes (a display plugged in) brings the design size back.
TEST_F(SmallScreenTest, BackOnALargerScreenThePagesRegainTheirSize) {
  Open(QSize(1024, 600));
  const QRect small = Form1->ToolBar1->geometry();
  SetWorkArea(QRect(0, 0, 1366, 768));
  Form1->SetBounds(0, 0, 1366, 768);
  Form1->FormResize();
  EXPECT_EQ(Form1->Panel1->size(), QSize(928, 690));
  EXPECT_EQ(Form1->ToolBar1->geometry(), QRect(46, 118, 847, 96));
  EXPECT_EQ(Form1->ToolBar1->ButtonWidth, 83);
  EXPECT_NE(small, Form1->ToolBar1->geometry());
}

}  // namespace
}  // namespace morva::test
