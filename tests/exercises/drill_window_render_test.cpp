// Pictures of the drill window at characteristic moments of each drill, written to
// build/screenshots/drill_*.png, with checks of what a learner must see in them.
#include <gtest/gtest.h>

#include <QFontMetrics>

#include "exercises/drill_window.h"
#include "exercises/drills/text_motion.h"
#include "exercises/drills/word_lists.h"
#include "platform/fonts.h"
#include "shell/globals.h"
#include "services/sounds.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

class DrillWindowRender : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    LoadSoundEffects();
    TheDrillWindow = new DrillWindow();
  }
  void TearDown() override {
    delete TheDrillWindow;
    TheDrillWindow = nullptr;
    ProgramTest::TearDown();
  }
  // Renders at `ms` after now, then leaves the drill with the back button.
  QImage RenderAt(uint64_t ms, const QString& file, const std::function<void()>& start) {
    QImage shot;
    const uint64_t t0 = Now();
    At(t0 + ms, file, [&] {
      shot = RenderToPng(TheDrillWindow, file);
      if (!Find<TPanel>(TheDrillWindow, "buttonBar")->Visible()) DoubleClick(Find<TCanvasImage>(TheDrillWindow, "textSurface"));  // the moving text hides the bar
      Click(Find<TSpeedButton>(TheDrillWindow, "backButton"));
    });
    start();
    return shot;
  }
  static int CountColour(const QImage& image, const QRect& area, QRgb colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
  }
};

TEST_F(DrillWindowRender, WordGroupInTheMiddle) {
  const QImage shot = RenderAt(5100, "drill_word_groups.png", [] { TheDrillWindow->ShowWordGroups(4, 300, false); });
  ASSERT_FALSE(shot.isNull());
  EXPECT_EQ(shot.size(), QSize(1366, 768));
  // Dark strokes of the characters in the middle band, none at the edges of the window.
  const QRect band = Find<TPanel>(TheDrillWindow, "wordGroupPanel")->geometry();
  EXPECT_GT(CountColour(shot, band, 0x000000), 500);
  EXPECT_EQ(CountColour(shot, QRect(0, 0, 300, band.top() - 1), 0x000000), 0);
}

TEST_F(DrillWindowRender, GazeFigureAndProjectionFrame) {
  RenderAt(10'000, "drill_gaze.png", [] { TheDrillWindow->ShowAfterImage(0, 60); });
  // The frame after the countdown, waiting for the learner.
  TheDrillWindow->ShowAfterImage(3, 60);
  const QImage frame = RenderToPng(TheDrillWindow, "drill_gaze_frame.png");
  EXPECT_TRUE(Find<TPanel>(TheDrillWindow, "projectionFrame")->Visible());
  EXPECT_TRUE(Find<TLabel>(TheDrillWindow, "projectionHint")->geometry().right() < 1366 && Find<TLabel>(TheDrillWindow, "projectionHint")->Left() > 0) << "instruction fits";
  Click(Find<TSpeedButton>(TheDrillWindow, "backButton"));
}

TEST_F(DrillWindowRender, ColourCard) {
  const QImage shot = RenderAt(5000, "drill_colour_card.png", [] {
    TheDrillWindow->ClearStop();
    TheDrillWindow->SetColourCard(7);
    TheDrillWindow->ShowColourCard(30);
  });
  // The card lies in the middle of the window at its natural size.
  const QPoint c(683, 384);
  EXPECT_NE(shot.pixel(c) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(DrillWindowRender, ExpandingFigures) {
  const char* names[] = {"drill_figure_circle.png", "drill_figure_square.png", "drill_figure_diamond.png"};
  for (int mode = 0; mode < 3; ++mode) {
    // Eight growth ticks: size 180.
    const QImage shot = RenderAt(3000 + 8000 + 500, names[mode], [mode] {
      TheDrillWindow->ClearStop();
      TheDrillWindow->ShowExpandingFigure(mode);
    });
    ASSERT_FALSE(shot.isNull());
    // The centre mark is solid black; the outline's right-hand edge lies 180 (diamond: 270) from the centre.
    EXPECT_EQ(shot.pixel(683, 384) & 0xFFFFFF, 0u);
    const int edge = mode == 2 ? 270 : 180;
    EXPECT_LT(qGray(shot.pixel(683 + edge - 1, 384)), 128) << names[mode];
    EXPECT_EQ(shot.pixel(683 + edge + 6, 384) & 0xFFFFFF, 0xFFFFFFu) << names[mode];
  }
}

TEST_F(DrillWindowRender, MovingText) {
  struct Shot {
    int mode;
    uint64_t at;
    const char* file;
  } shots[] = {{0, 5000, "drill_text_up_down.png"},
               {0, 40'000, "drill_text_left_right.png"},
               {1, 5000, "drill_text_corners.png"},
               {1, 40'000, "drill_text_highlight.png"}};
  for (const Shot& s : shots) {
    const QImage shot = RenderAt(s.at, s.file, [&] {
      TheDrillWindow->ClearStop();
      TheDrillWindow->ShowSpanExpansion(s.mode);
    });
    ASSERT_FALSE(shot.isNull()) << s.file;
    EXPECT_GT(CountColour(shot, shot.rect(), 0xFFFFFF), 2000) << s.file;
  }
}

// On a 1024 x 600 screen the columns of the left-and-right phase are short: the characters are drawn
// small enough that each stays in its own cell and the last one stays on the screen.
TEST_F(DrillWindowRender, MovingTextColumnsFitASmallScreen) {
  SetWorkArea(QRect(0, 0, 1024, 600));
  const QImage shot = RenderAt(40'000, "drill_text_left_right_1024x600.png", [] {
    TheDrillWindow->ClearStop();
    TheDrillWindow->ShowSpanExpansion(0);
  });
  SetWorkArea({});
  ASSERT_FALSE(shot.isNull());
  const QFontMetrics metrics(TheDrillWindow->CanvasFont());
  const QString text = QString::fromUtf16(kLongSpanText);
  const int H = Find<TCanvasImage>(TheDrillWindow, "textSurface")->Height();
  const auto cells = ColumnCells(H, int(text.size()), metrics.horizontalAdvance(QStringLiteral("宽")), metrics.height(), 0);
  for (size_t i = 0; i < cells.size(); ++i) {
    EXPECT_GE(cells[i].top(), 0) << i;
    EXPECT_LT(cells[i].bottom(), H) << "character " << i << " leaves the screen";
    if (i > 0) {
      EXPECT_GT(cells[i].top(), cells[i - 1].bottom()) << "character " << i << " cuts the one above";
    }
    const QRect ink = metrics.tightBoundingRect(text[qsizetype(i)]).translated(0, metrics.ascent());
    EXPECT_TRUE(QRect(QPoint(0, 0), cells[i].size()).contains(ink)) << i;
  }
}

// The cells of the moving text are measured with the font in use: every character drawn at the
// top-left corner of its cell stays inside it, so the clip to the cell cuts nothing off.
TEST(DrillTextFit, CharactersStayInsideTheirCells) {
  for (int points : {48, 24}) {
    const QFont font = MakeFont(QStringLiteral("微软雅黑"), points);
    const QFontMetrics metrics(font);
    for (const QString& cellWidthOf : {QStringLiteral("宽"), QStringLiteral("单")}) {
      const QRect cell(0, 0, metrics.horizontalAdvance(cellWidthOf), metrics.height());
      for (const QString& text : {QString::fromUtf16(kLongSpanText), QString::fromUtf16(kShortSpanText)}) {
        for (const QChar ch : text) {
          const QRect ink = metrics.tightBoundingRect(ch).translated(0, metrics.ascent());
          EXPECT_TRUE(cell.contains(ink)) << points << " pt " << QString(ch).toStdString();
        }
      }
    }
  }
  // The longest word group fits a window 1024 wide.
  const QFontMetrics groups(PixelFont(QStringLiteral("微软雅黑"), 64, clBlack).ToQFont());
  int widest = 0;
  for (const QString& item : LoadWordList(kWordGroupCount - 1).items) widest = std::max(widest, groups.horizontalAdvance(item));
  EXPECT_LE(widest, 1024);
}

}  // namespace
}  // namespace morva::test
