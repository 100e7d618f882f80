// The drill window on the virtual clock: each drill from its start to its natural end, and stopped
// half-way by the back button, by the window's close and by the end of the program; a drill started
// again starts clean.
#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include "exercises/drill_window.h"
#include "exercises/drills/word_lists.h"
#include "views/image_pictures.h"
#include "platform/forms.h"
#include "shell/globals.h"
#include "services/sounds.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

// The four ways a running drill is ended from outside, each carried out by StopAt on the virtual
// clock.
enum class Stop { Back, Escape, Close, ProgramEnd };

// Each test gets a fresh DrillWindow in the global pointer, with the sound effects loaded first so
// every beep shows up in audio.events.
class DrillWindowTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    LoadSoundEffects();
    TheDrillWindow = new DrillWindow();
  }
  void TearDown() override {
    // The global is nulled after the delete so no later code in the harness can reach a destroyed
    // window.
    delete TheDrillWindow;
    TheDrillWindow = nullptr;
    ProgramTest::TearDown();
  }

  // A tick of the program's clock as milliseconds since the test began.
  uint64_t Since(uint32_t tick) const { return uint64_t(tick - uint32_t(start_)); }
  // Counts the recorded beep effects; the word-group and figure tests compare this with the number
  // of groups or growth ticks.
  int Beeps() const { return int(audio.events.count(QStringLiteral("effect:mybeep"))); }

  // The value on the countdown box, read back from its three digit pictures (-1 when unreadable).
  int ShownCountdown() const {
    // Finds which of pictures 0 to 10 the digit image shows by drawing each into a probe and
    // comparing pictures; -1 when none matches.
    auto digit = [](const TImageList& list, const TImage* image) {
      TImage probe;
      for (int i = 0; i <= 10; ++i) {
        DrawImageListPicture(list, i, probe);
        if (probe.Picture() == image->Picture()) return i;
      }
      return -1;
    };
    const TImageList& pictures = TheDrillWindow->DigitPictures();
    const int h = digit(pictures, Find<TImage>(TheDrillWindow, "hundredsDigit"));
    const int t = digit(pictures, Find<TImage>(TheDrillWindow, "tensDigit"));
    const int u = digit(pictures, Find<TImage>(TheDrillWindow, "unitsDigit"));
    // Picture 10 is the blank leading digit, so it counts as 0 in the hundreds and tens; a blank
    // units digit is treated as unreadable. Example: pictures 10, 6, 0 read back as 0 * 100 + 6 *
    // 10 + 0 = 60.
    if (h < 0 || t < 0 || u < 0 || u == 10) return -1;
    return (h == 10 ? 0 : h) * 100 + (t == 10 ? 0 : t) * 10 + u;
  }

  // The stop runs from the scheduler at the absolute time ms, so the drill call under test returns
  // at that moment if the stop takes effect at once.
  void StopAt(uint64_t ms, Stop how) {
    At(ms, QStringLiteral("stop"), [how] {
      switch (how) {
        case Stop::Back:
          if (!Find<TPanel>(TheDrillWindow, "buttonBar")->Visible()) DoubleClick(Find<TCanvasImage>(TheDrillWindow, "textSurface"));  // the moving text hides the bar
          Click(Find<TSpeedButton>(TheDrillWindow, "backButton"));
          break;
        case Stop::Escape: PressKey(TheDrillWindow, Qt::Key_Escape); break;
        case Stop::Close: TheDrillWindow->Close(); break;
        // Terminating the application sets a state that outlives the drill; each loop that uses
        // this stop calls Application->Reset and ResetTerminated afterwards.
        case Stop::ProgramEnd: Application->Terminate(); break;
      }
    });
  }

  // Nothing of the drill goes on: no clock armed, nothing scheduled.
  void ExpectAllStopped() {
    // Checks only that no drill clock is armed and that the window is hidden.
    EXPECT_FALSE(TheDrillWindow->ClocksArmed());
    EXPECT_FALSE(TheDrillWindow->Visible());
  }
};

// ---- Word groups ----

TEST_F(DrillWindowTest, WordGroupsShowEachGroupForTheIntervalForAMinute) {
  // The 5000 ms case lies outside 50 to 900, so the drill falls back to 300 ms.
  struct Case {
    int group, interval;
    bool sound;
  } cases[] = {{1, 300, true}, {12, 50, false}, {0, 900, true}, {4, 5000, true}};
  for (const Case& c : cases) {
    audio.events.clear();
    const uint64_t t0 = Now();
    const int used = c.interval == 5000 ? 300 : c.interval;  // out of range: the usual interval
    bool frameShown = false;
    // The watch fires once the projection frame and its hint are both visible, and at that moment
    // the window must still be showing.
    When([&] { return Find<TPanel>(TheDrillWindow, "projectionFrame")->Visible() && Find<TLabel>(TheDrillWindow, "projectionHint")->Visible(); }, "frame", [&] {
      frameShown = true;
      EXPECT_TRUE(TheDrillWindow->Visible());
    });
    TheDrillWindow->ShowWordGroups(c.group, c.interval, c.sound);
    const auto& shown = TheDrillWindow->ShownGroups();
    // A minute of groups: at 300 ms, 60000 / 300 = 200 groups, with at most one more for a group
    // drawn right at the minute.
    ASSERT_GE(shown.size(), size_t(60000 / used)) << c.group;
    EXPECT_LE(shown.size(), size_t(60000 / used + 1));
    const QStringList list = LoadWordList(c.group).items;
    for (size_t i = 0; i < shown.size(); ++i) {
      // Each group is drawn exactly i intervals after the start; at 300 ms the third group (i = 2)
      // is drawn at t0 + 600.
      EXPECT_EQ(Since(shown[i].drawnAt), t0 + i * uint64_t(used))
          << "group " << i << " drawn on time";
      ASSERT_TRUE(list.contains(shown[i].text));
      ASSERT_EQ(shown[i].text.size(), c.group + 3);
    }
    EXPECT_LE(Since(shown.back().drawnAt), t0 + 60000);
    EXPECT_EQ(Beeps(), c.sound ? int(shown.size()) : 0) << "a beep ends every group";
    EXPECT_TRUE(frameShown);
    // The last group's interval, then a second of the frame, then the window closes.
    EXPECT_EQ(Now(), t0 + (shown.size()) * used + 1000);
    ExpectAllStopped();
    // Clears the scheduler's actions left from this case, such as the frame watch, before the next
    // case.
    Scheduler::Instance().ClearActions();
  }
}

TEST_F(DrillWindowTest, WordGroupsStopWithinATickAndStartCleanAgain) {
  for (Stop how : {Stop::Back, Stop::Escape, Stop::Close, Stop::ProgramEnd}) {
    audio.events.clear();
    const uint64_t t0 = Now();
    StopAt(t0 + 10'020, how);
    TheDrillWindow->ShowWordGroups(3, 300, true);
    EXPECT_EQ(Now(), t0 + 10'020) << "returns at the stop, int(how) " << int(how);
    // Groups start every 300 ms at 0, 300, ... 9900, so 34 are drawn before the stop at 10020; the
    // next would come at 10200.
    EXPECT_EQ(TheDrillWindow->ShownGroups().size(), 34u);
    // The beep ends a group, and the 34th group's interval would end at 10200, after the stop, so
    // only 33 beeps sound.
    EXPECT_EQ(Beeps(), 33) << "no beep after the stop";
    EXPECT_FALSE(Find<TLabel>(TheDrillWindow, "projectionHint")->Visible()) << "no frame after a stop";
    ExpectAllStopped();
    // Both the application and the scheduler are put back to running so the next kind of stop
    // starts from a live program.
    Application->Reset();
    Scheduler::Instance().ResetTerminated();
  }
  // Started again: a full minute from a clean start.
  const uint64_t t0 = Now();
  // Nothing is stopped here, so the call lasts the whole minute of groups plus the second of
  // frame, at least 61000 ms.
  TheDrillWindow->ShowWordGroups(3, 300, false);
  EXPECT_GE(TheDrillWindow->ShownGroups().size(), 200u);
  EXPECT_GE(Now(), t0 + 61'000);
}

TEST_F(DrillWindowTest, WordGroupsWithoutAListSayItAndDoNotStart) {
  // None of these groups has a list: one dialog, no time passes, the window stays hidden and
  // nothing is shown.
  for (int group : {-1, 13, 99}) {
    dialogs.asked.clear();
    const uint64_t t0 = Now();
    TheDrillWindow->ShowWordGroups(group, 300, true);
    ASSERT_EQ(dialogs.asked.size(), 1u) << group;
    EXPECT_EQ(dialogs.asked[0].caption, QStringLiteral("温馨提示"));
    EXPECT_EQ(Now(), t0);
    EXPECT_FALSE(TheDrillWindow->Visible());
    EXPECT_TRUE(TheDrillWindow->ShownGroups().empty());
  }
}

// ---- After-image gaze and colour cards ----

TEST_F(DrillWindowTest, AfterImageCountsDownThenLeavesTheFrameUntilBack) {
  const uint64_t t0 = Now();
  std::vector<int> seen;
  // Looks half a second into seconds 0, 1, 51 and 59; the box shows 60 minus the whole seconds
  // gone, so 51.5 s reads 9.
  for (int s : {0, 1, 51, 59}) At(t0 + s * 1000 + 500, "look", [&] { seen.push_back(ShownCountdown()); });
  TheDrillWindow->ShowAfterImage(2, 60);
  EXPECT_EQ(seen, (std::vector<int>{60, 59, 9, 1}));
  // The call returns when the 60 s countdown ends, with the window still open for the learner.
  EXPECT_EQ(Now(), t0 + 60'000);
  EXPECT_TRUE(TheDrillWindow->Visible()) << "waits for the learner";
  EXPECT_TRUE(Find<TLabel>(TheDrillWindow, "projectionHint")->Visible());
  EXPECT_TRUE(Find<TPanel>(TheDrillWindow, "projectionFrame")->Visible());
  EXPECT_FALSE(Find<TImage>(TheDrillWindow, "pictureView")->Visible());
  EXPECT_FALSE(Find<TPanel>(TheDrillWindow, "countdownBox")->Visible());
  EXPECT_TRUE(Find<TSpeedButton>(TheDrillWindow, "backButton")->Visible());
  EXPECT_FALSE(Find<TSpeedButton>(TheDrillWindow, "nextButton")->Visible());
  // Called again while showing: only the picture surface changes.
  TheDrillWindow->ShowAfterImage(0, 60);
  EXPECT_EQ(Now(), t0 + 60'000);
  EXPECT_TRUE(Find<TImage>(TheDrillWindow, "pictureView")->Visible());
  Click(Find<TSpeedButton>(TheDrillWindow, "backButton"));
  ExpectAllStopped();
}

TEST_F(DrillWindowTest, AfterImageAndColourCardsStopWithinATick) {
  for (Stop how : {Stop::Back, Stop::Escape, Stop::Close, Stop::ProgramEnd}) {
    for (bool cards : {false, true}) {
      const uint64_t t0 = Now();
      StopAt(t0 + 20'300, how);
      if (cards) {
        // Each colour-card and expanding-figure start in these tests calls ClearStop before
        // starting the drill.
        TheDrillWindow->ClearStop();
        TheDrillWindow->SetColourCard(0);
        TheDrillWindow->ShowColourCard(30);
      } else {
        TheDrillWindow->ShowAfterImage(0, 60);
      }
      EXPECT_EQ(Now(), t0 + 20'300) << int(how) << cards;
      ExpectAllStopped();
      Application->Reset();
      Scheduler::Instance().ResetTerminated();
    }
  }
  // Started again after a back: the full countdown.
  const uint64_t t0 = Now();
  TheDrillWindow->ShowAfterImage(4, 60);
  EXPECT_EQ(Now(), t0 + 60'000);
  EXPECT_TRUE(Find<TPanel>(TheDrillWindow, "projectionFrame")->Visible());
}

TEST_F(DrillWindowTest, ColourCardsStepForwardAndBackWithANewCountdown) {
  const uint64_t t0 = Now();
  std::vector<std::tuple<int, bool, bool>> seen;  // card, previous shown, next shown
  auto look = [&] { seen.emplace_back(TheDrillWindow->ColourCard(), Find<TSpeedButton>(TheDrillWindow, "previousButton")->Visible(), Find<TSpeedButton>(TheDrillWindow, "nextButton")->Visible()); };
  At(t0 + 1000, "look", look);
  // Next at 10 s moves to card 1 and starts a new 30 s countdown, so it shows 1 at 39.5 s and the
  // call returns at 10000 + 30000 = 40000.
  At(t0 + 10'000, "next", [&] { Click(Find<TSpeedButton>(TheDrillWindow, "nextButton")); });
  At(t0 + 10'001, "look", look);
  At(t0 + 39'500, "countdown of the new card", [&] { EXPECT_EQ(ShownCountdown(), 1); });
  TheDrillWindow->ClearStop();
  TheDrillWindow->SetColourCard(0);
  TheDrillWindow->ShowColourCard(30);
  EXPECT_EQ(Now(), t0 + 40'000) << "the new card's 30 seconds";
  EXPECT_TRUE(Find<TPanel>(TheDrillWindow, "projectionFrame")->Visible());
  // Card 0 shows no previous button; card 1 shows both.
  EXPECT_EQ(seen, (std::vector<std::tuple<int, bool, bool>>{{0, false, true}, {1, true, true}}));

  // After the countdown the buttons stay: next from card 8 shows card 9 without a next button.
  TheDrillWindow->SetColourCard(8);
  const uint64_t t1 = Now();
  // Previous is clicked at 5 s and restarts the countdown, so the call returns at 5000 + 30000 =
  // 35000.
  At(t1 + 5000, "look", [&] {
    EXPECT_EQ(TheDrillWindow->ColourCard(), 9);
    EXPECT_FALSE(Find<TSpeedButton>(TheDrillWindow, "nextButton")->Visible());
    EXPECT_TRUE(Find<TSpeedButton>(TheDrillWindow, "previousButton")->Visible());
    EXPECT_TRUE(Find<TImage>(TheDrillWindow, "pictureView")->Visible());
    Click(Find<TSpeedButton>(TheDrillWindow, "previousButton"));
    EXPECT_EQ(TheDrillWindow->ColourCard(), 8);
  });
  Click(Find<TSpeedButton>(TheDrillWindow, "nextButton"));
  EXPECT_EQ(Now(), t1 + 35'000);
  Click(Find<TSpeedButton>(TheDrillWindow, "backButton"));
  ExpectAllStopped();

  // A card number beyond the ten cards shows the last card.
  TheDrillWindow->SetColourCard(12);
  At(Now() + 1000, "beyond the cards", [&] {
    EXPECT_EQ(TheDrillWindow->ColourCard(), 9);
    EXPECT_FALSE(Find<TSpeedButton>(TheDrillWindow, "nextButton")->Visible());
    Click(Find<TSpeedButton>(TheDrillWindow, "backButton"));
  });
  TheDrillWindow->ClearStop();
  TheDrillWindow->ShowColourCard(30);
}

// ---- Expanding figures ----

TEST_F(DrillWindowTest, ExpandingFigureRunsFourCyclesAndCloses) {
  for (int mode : {0, 1, 2}) {
    audio.events.clear();
    const uint64_t t0 = Now();
    std::vector<int> seen;
    // One look per second, half a second in, for the first 25 seconds.
    for (int s = 0; s < 25; ++s) At(t0 + s * 1000 + 500, "look", [&] { seen.push_back(ShownCountdown()); });
    TheDrillWindow->ClearStop();
    TheDrillWindow->ShowExpandingFigure(mode);
    // A 3 s lead-in, then four cycles of 18 one-second ticks: 3000 + 4 * 18000 = 75000 ms.
    EXPECT_EQ(Now(), t0 + 75'000) << mode;
    // 15 growth ticks, each with a beep, in each of the 4 cycles.
    EXPECT_EQ(Beeps(), 60);
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 15, 15, 15, 1, 2, 3}))
        << "lead-in 3 2 1 0, growth 1-15, two holding ticks and the reset, then again from 1";
    EXPECT_EQ(TheDrillWindow->RoundCount(), 4);
    EXPECT_EQ(TheDrillWindow->FigureMode(), mode);
    ExpectAllStopped();
    Scheduler::Instance().ClearActions();
  }
}

TEST_F(DrillWindowTest, ExpandingFigureStopsInTheLeadInAndInTheCycles) {
  for (Stop how : {Stop::Back, Stop::Escape, Stop::Close, Stop::ProgramEnd}) {
    // 1.5 s falls in the lead-in, before any beep; 20.5 s falls after the first cycle's 15 growth
    // ticks, which end at 3 + 15 = 18 s.
    for (uint64_t at : {1500, 20'500}) {
      audio.events.clear();
      const uint64_t t0 = Now();
      StopAt(t0 + at, how);
      TheDrillWindow->ClearStop();
      TheDrillWindow->ShowExpandingFigure(2);
      EXPECT_EQ(Now(), t0 + at) << int(how) << " at " << at;
      EXPECT_EQ(Beeps(), at < 3000 ? 0 : 15) << int(how) << " at " << at;
      ExpectAllStopped();
      Application->Reset();
      Scheduler::Instance().ResetTerminated();
    }
  }
  // Started again: the cycles from the start.
  audio.events.clear();
  TheDrillWindow->ClearStop();
  TheDrillWindow->ShowExpandingFigure(0);
  EXPECT_EQ(Beeps(), 60);
  EXPECT_EQ(TheDrillWindow->RoundCount(), 4);
}

// ---- Moving text ----

TEST_F(DrillWindowTest, MovingTextPhasesEndByTheClock) {
  // A white pixel near the left edge at mid-height marks a line across; a white pixel near the top
  // at mid-width marks a column down; the dot is white at the centre with black at the left edge.
  auto across = [] { return Find<TCanvasImage>(TheDrillWindow, "textSurface")->Canvas().pixelColor(5, Find<TCanvasImage>(TheDrillWindow, "textSurface")->Height() / 2) == Qt::white; };
  auto down = [] { return Find<TCanvasImage>(TheDrillWindow, "textSurface")->Canvas().pixelColor(Find<TCanvasImage>(TheDrillWindow, "textSurface")->Width() / 2, 5) == Qt::white; };
  auto dot = [] {
    const QImage& c = Find<TCanvasImage>(TheDrillWindow, "textSurface")->Canvas();
    return c.pixelColor(c.width() / 2, c.height() / 2) == Qt::white && c.pixelColor(5, c.height() / 2) == Qt::black;
  };
  // Mode 0: up and down until the clock shows 30, then left and right until it shows 0.
  uint64_t t0 = Now();
  At(t0 + 29'000, "up and down", [&] { EXPECT_TRUE(across()); EXPECT_FALSE(down()); });
  At(t0 + 31'000, "left and right", [&] { EXPECT_TRUE(down()); EXPECT_FALSE(across()); });
  TheDrillWindow->ClearStop();
  TheDrillWindow->ShowSpanExpansion(0);
  EXPECT_GE(Now(), t0 + 60'000);
  // The phases end on the clock within 230 ms after the minute.
  EXPECT_LE(Now(), t0 + 60'000 + 230);
  ExpectAllStopped();

  // Mode 1 (and any other): corners until 30, then the highlight for about eight passes.
  for (int mode : {1, 5}) {
    t0 = Now();
    At(t0 + 29'000, "corners", [&] { EXPECT_TRUE(dot()); });
    At(t0 + 31'000, "highlight", [&] { EXPECT_TRUE(down()); });
    TheDrillWindow->ClearStop();
    TheDrillWindow->ShowSpanExpansion(mode);
    EXPECT_GE(Now(), t0 + 53'000) << mode;
    EXPECT_LE(Now(), t0 + 56'000) << mode;
    ExpectAllStopped();
  }
}

TEST_F(DrillWindowTest, MovingTextStopsWithinATickAndTheBarComesByDoubleClick) {
  for (Stop how : {Stop::Back, Stop::Escape, Stop::Close, Stop::ProgramEnd}) {
    for (int mode : {0, 1}) {
      const uint64_t t0 = Now();
      // While the text moves the bar is hidden; a double-click shows it without next or previous,
      // and a second double-click hides it again.
      At(t0 + 5000, "double-click", [&] {
        EXPECT_FALSE(Find<TPanel>(TheDrillWindow, "buttonBar")->Visible());
        DoubleClick(Find<TCanvasImage>(TheDrillWindow, "textSurface"));
        EXPECT_TRUE(Find<TPanel>(TheDrillWindow, "buttonBar")->Visible());
        EXPECT_FALSE(Find<TSpeedButton>(TheDrillWindow, "nextButton")->Visible());
        EXPECT_FALSE(Find<TSpeedButton>(TheDrillWindow, "previousButton")->Visible());
      });
      At(t0 + 6000, "double-click again", [&] {
        DoubleClick(Find<TCanvasImage>(TheDrillWindow, "textSurface"));
        EXPECT_FALSE(Find<TPanel>(TheDrillWindow, "buttonBar")->Visible());
      });
      StopAt(t0 + (mode == 0 ? 12'345 : 45'678), how);
      TheDrillWindow->ClearStop();
      TheDrillWindow->ShowSpanExpansion(mode);
      EXPECT_EQ(Now(), t0 + (mode == 0 ? 12'345 : 45'678)) << int(how) << " mode " << mode;
      ExpectAllStopped();
      Application->Reset();
      Scheduler::Instance().ResetTerminated();
    }
  }
}

TEST_F(DrillWindowTest, ADrillStartedWhileAnotherRunsReplacesIt) {
  const uint64_t t0 = Now();
  // Starting the figures from inside the word-group drill makes the word-group call return only
  // when the figures end, at 5000 + 75000.
  At(t0 + 5000, "figures over the word groups", [&] {
    TheDrillWindow->ClearStop();
    TheDrillWindow->ShowExpandingFigure(1);
  });
  TheDrillWindow->ShowWordGroups(2, 300, false);
  EXPECT_EQ(Now(), t0 + 5000 + 75'000) << "the word groups ended with the figures";
  // At 300 ms the groups drawn at 0 through 4800 make 17 before the figures take over at 5000.
  EXPECT_EQ(TheDrillWindow->ShownGroups().size(), 17u);
  ExpectAllStopped();
}

}  // namespace
}  // namespace morva::test
