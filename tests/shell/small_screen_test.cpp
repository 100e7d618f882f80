// The main window on a small screen: at 1024 x 600 every page shrinks to fit, so each control is whole
// and a click at its middle reaches it; at 1366 x 768 the pages keep their own size. Pictures of each
// page at both sizes land in screenshots/.
#include <gtest/gtest.h>

#include "content/student_centre_page.h"
#include "exercises/exercise_window.h"
#include "platform/containers.h"
#include "platform/browser.h"
#include "platform/forms.h"
#include "reading/reading_window.h"
#include "shell/globals.h"
#include "shell/main_window.h"
#include "services/settings.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

class SmallScreenTest : public ProgramTest {
 protected:
  void Open(QSize screen) {
    UseFreshDatabase();
    SetWorkArea(QRect(QPoint(0, 0), screen));
    TheMainWindow = new MainWindow();
    TheExerciseWindow = new ExerciseWindow();
    TheReadingWindow = new ReadingWindow();
    TheMainWindow->Show();
  }
  void TearDown() override {
    SetUrlOpener({});
    delete TheReadingWindow;
    delete TheExerciseWindow;
    delete TheMainWindow;
    SetWorkArea({});
    ProgramTest::TearDown();
  }

  // Every control shown on the page lies whole inside the window, and each button answers a click at
  // its middle (nothing covers it).
  static void ExpectWholeAndReachable(const QString& page) {
    for (TControl* c : Find<TPanel>(TheMainWindow, "mainPanel")->findChildren<TControl*>()) {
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
    for (int i = 0; i < Find<TPageControl>(TheMainWindow, "pages")->PageCount(); ++i) {
      TTabSheet* sheet = Find<TPageControl>(TheMainWindow, "pages")->Page(i);
      TheMainWindow->ShowPage(sheet);
      RenderToPng(TheMainWindow, QStringLiteral("main_%1_%2.png").arg(size, sheet->Name()));
      ExpectWholeAndReachable(sheet->Name());
    }
  }
};

TEST_F(SmallScreenTest, At1024x600EveryControlOfEveryPageIsWholeAndInReach) {
  Open(QSize(1024, 600));
  ASSERT_EQ(TheMainWindow->size(), QSize(1024, 600));
  EXPECT_LE(Find<TPanel>(TheMainWindow, "mainPanel")->Height(), 600);
  EveryPage("1024x600");
  // The statistics page's second chart, shown by its button.
  TheMainWindow->ShowPage(Find<TTabSheet>(TheMainWindow, "statisticsPage"));
  Click(Find<TSpeedButton>(TheMainWindow, "lessonScoreChartButton"));
  ExpectWholeAndReachable("lesson chart");
}

TEST_F(SmallScreenTest, At1366x768ThePagesKeepTheirOwnSize) {
  Open(QSize(1366, 768));
  EXPECT_EQ(Find<TPanel>(TheMainWindow, "mainPanel")->size(), QSize(928, 690));
  EXPECT_EQ(Find<TToolBar>(TheMainWindow, "mainToolBar")->ButtonWidth, 83);
  EXPECT_EQ(Find<TLabel>(TheMainWindow, "currentLessonLabel")->Font().Pixels, 15);
  EveryPage("1366x768");
}

// A screen that changes (a display plugged in) brings the design size back.
TEST_F(SmallScreenTest, BackOnALargerScreenThePagesRegainTheirSize) {
  Open(QSize(1024, 600));
  const QRect small = Find<TToolBar>(TheMainWindow, "mainToolBar")->geometry();
  SetWorkArea(QRect(0, 0, 1366, 768));
  TheMainWindow->SetBounds(0, 0, 1366, 768);
  EXPECT_EQ(Find<TPanel>(TheMainWindow, "mainPanel")->size(), QSize(928, 690));
  EXPECT_EQ(Find<TToolBar>(TheMainWindow, "mainToolBar")->geometry(), QRect(46, 118, 847, 96));
  EXPECT_EQ(Find<TToolBar>(TheMainWindow, "mainToolBar")->ButtonWidth, 83);
  EXPECT_NE(small, Find<TToolBar>(TheMainWindow, "mainToolBar")->geometry());
}

// The student centre's pictures at every size: a click on the middle of each entry drawn in the links
// picture opens that entry's page, and the whole of each picture shows.
class StudentCentreOnScreen : public SmallScreenTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(StudentCentreOnScreen, EachDrawnEntryOpensItsPageAndThePicturesShowWhole) {
  WriteSetting("SiteBaseUrl", "https://site.test/");
  QStringList opened;
  SetUrlOpener([&](const QString& url) { opened << url; });
  Open(GetParam());
  Click(Find<TToolButton>(TheMainWindow, "studentCentreButton"));
  auto* centre = Find<TTabSheet>(TheMainWindow, "studentCentrePage")->findChild<StudentCentrePage*>();
  ASSERT_NE(centre, nullptr);
  const QString size = QStringLiteral("%1x%2").arg(GetParam().width()).arg(GetParam().height());
  RenderToPng(TheMainWindow, QStringLiteral("student_centre_links_%1.png").arg(size));

  // Where each entry is drawn in the links picture (the picture's own pixels) and the page it names.
  const struct {
    const char* entry;
    QRect drawn;
    const char* page;
  } entries[] = {
      {"机构首页", {113, 37, 144, 36}, ""},          {"师资介绍", {113, 83, 144, 43}, "dsjs/"},
      {"速读课程", {113, 134, 144, 41}, "kecheng/kuaisuyuedu/"}, {"记忆课程", {113, 187, 145, 38}, "kecheng/jiyili/"},
      {"学员反馈", {113, 233, 144, 43}, "xueyuanfankui/"}, {"机构简介", {449, 37, 143, 36}, "qiyejianjie/"},
      {"思维导图", {449, 83, 143, 43}, "kecheng/siweidaotu/"}, {"写作提升", {449, 134, 143, 41}, "kecheng/xiezuo/"},
      {"本软件介绍", {449, 187, 143, 38}, "ruanjian/"}, {"在线报名", {449, 233, 143, 43}, "baoming/"},
      {"联系我们", {449, 283, 143, 43}, "contact/"},    {"了解更多请访问", {227, 345, 254, 22}, ""},
  };
  TImage* links = Find<TImage>(centre, "linksPicture");
  const QRect shown = links->PictureRect();
  const QSize picture = links->Picture().size();
  EXPECT_TRUE(links->rect().contains(shown)) << "the links picture shows whole";
  for (const auto& e : entries) {
    opened.clear();
    const QPointF middle = QRectF(e.drawn).center();
    const QPoint inPicture = shown.topLeft() + QPoint(qRound(middle.x() * shown.width() / picture.width()),
                                                      qRound(middle.y() * shown.height() / picture.height()));
    ClickAt(TheMainWindow, links->mapTo(TheMainWindow, inPicture));
    EXPECT_EQ(opened.join(' ').toStdString(), "https://site.test/" + std::string(e.page)) << e.entry;
  }

  Click(Find<TToolButton>(centre, "contactButton"));
  RenderToPng(TheMainWindow, QStringLiteral("student_centre_contact_%1.png").arg(size));
  TImage* contact = Find<TImage>(centre, "contactPicture");
  EXPECT_TRUE(contact->rect().contains(contact->PictureRect()))
      << "the codes, their captions and the address show whole";
}

INSTANTIATE_TEST_SUITE_P(Screens, StudentCentreOnScreen, ::testing::Values(QSize(1366, 768), QSize(1024, 600)),
                         [](const auto& info) { return QStringLiteral("%1x%2").arg(info.param.width()).arg(info.param.height()).toStdString(); });

}  // namespace
}  // namespace morva::test
