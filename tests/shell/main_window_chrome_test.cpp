// The main window's chrome in a running program: the close question (yes ends the program, no keeps
// everything), the minimise button, the background music of the first activation, the sounds of the
// lesson list; and the word-group settings kept from one run to the next.
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "exercises/drill_window.h"
#include "exercises/exercise_window.h"
#include "platform/list_controls.h"
#include "platform/radio_group.h"
#include "platform/settings_store.h"
#include "platform/paths.h"
#include "shell/globals.h"
#include "shell/launchers.h"
#include "shell/main_window.h"
#include "services/settings.h"
#include "services/sounds.h"
#include "shell/start_window.h"
#include "shell/winmain.h"
#include "tests/shell/main_window_roles.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

// The tests compare recorded message-box texts with these strings exactly, so a change of wording
// in the program must be made here too, or the counts below no longer find the boxes.
const QString kExitQuestion = "您正在练习中，你确定需要退出吗？";
const QString kMusicFailure = "背景音乐读取错误，请检查路径是否正确！";

class MainWindowChromeTest : public ProgramTest {
 protected:
  // The base setup runs first, then each test gets a newly made database.
  void SetUp() override {
    ProgramTest::SetUp();
    MakeFreshDatabase();
  }
  // Runs the program through the start window; `steps` run once the main window shows. Returns when
  // the program has ended (the steps close it, or the run closes it after them).
  void InMainWindow(std::function<void()> steps, bool closeAfter = true) {
    // The two hooks fire in turn. The start window is entered first, and the steps run only once
    // the main window is visible and has finished its first activation, so the steps can count on
    // the music having already started.
    When([] { return TheStartWindow && TheStartWindow->isVisible(); }, "enter", [] { Click(Find<TButton>(TheStartWindow, "enterButton")); });
    When([] { return TheMainWindow && TheMainWindow->isVisible() && MainWindow::FirstActivationDone(); }, "main window", [steps, closeAfter] {
      steps();
      // The steps may already have ended the program (the close test passes closeAfter false), so
      // the window is checked before closing it.
      if (closeAfter && TheMainWindow) TheMainWindow->Close();
    });
    // A new directory for each run is passed as the program's argument; it is removed only after
    // RunProgram has returned.
    QTemporaryDir lock;
    RunProgram({lock.path()});
  }
};

TEST_F(MainWindowChromeTest, TheCloseButtonAsksAndOnlyYesEndsTheProgram) {
  bool stillThere = false;
  QString pageAfterNo;
  InMainWindow(
      [&] {
        // Going to the silent-reading page first lets the test check that answering no leaves the
        // active page where it was.
        Click(Find<TToolButton>(TheMainWindow, "silentReadingButton"));
        // The answer is queued before the click because the question is modal; the scripted
        // dialogs give it to the next box asked.
        dialogs.Answer(mrNo);
        Click(Find<TSpeedButton>(TheMainWindow, "closeButton"));
        // Read between the two clicks, because after the yes the window is gone.
        stillThere = TheMainWindow->isVisible() && !TheMainWindow->ExitRequested();
        pageAfterNo = Find<TPageControl>(TheMainWindow, "pages")->ActivePage()->Name();
        dialogs.Answer(mrYes);
        // Nothing closes the window after this (closeAfter is false), so InMainWindow returning
        // means this yes ended the run.
        Click(Find<TSpeedButton>(TheMainWindow, "closeButton"));
      },
      false);
  EXPECT_TRUE(stillThere);
  EXPECT_EQ(pageAfterNo, "wordGroupPage");
  int questions = 0;
  // Other boxes recorded during the run are skipped; only exit questions are counted and checked.
  for (const auto& r : dialogs.asked) {
    if (r.text != kExitQuestion) continue;
    ++questions;
    EXPECT_EQ(r.caption, "温馨提示");
    EXPECT_EQ(r.Icon(), MB_ICONWARNING);
    EXPECT_EQ(r.ButtonSet(), MB_YESNO);
  }
  EXPECT_EQ(questions, 2);  // and the run ended on yes: nothing else closes the window here
}

TEST_F(MainWindowChromeTest, BackgroundMusicStartsAtTheFirstActivationOnly) {
  QStringList afterFirst, afterSecond;
  InMainWindow([&] {
    // InMainWindow has already waited for the first activation, so this snapshot should hold the
    // music start.
    afterFirst = audio.events;
    // A second activation must add no audio events, so the later snapshot has to equal the first.
    ActivateAgain(TheMainWindow);
    afterSecond = audio.events;
  });
  EXPECT_TRUE(afterFirst.contains("media:open:bgm.mp3"));
  EXPECT_EQ(afterFirst.count("media:play"), 1);
  EXPECT_EQ(afterSecond, afterFirst);
  EXPECT_TRUE(MediaFilePath.isEmpty() || MediaFilePath.endsWith("sound/bgm.mp3"));
}

TEST_F(MainWindowChromeTest, MissingMusicIsSaidOnceAndNotTriedAgain) {
  // The track is gone before the run, so the first activation fails to open it; the second must
  // neither retry nor repeat the message, giving exactly one box and no play event.
  QFile::remove(ProgramPath("sound/bgm.mp3"));
  InMainWindow([&] { ActivateAgain(TheMainWindow); });
  EXPECT_EQ(std::count_if(dialogs.asked.begin(), dialogs.asked.end(), [](const auto& r) { return r.text == kMusicFailure; }), 1);
  EXPECT_FALSE(audio.events.contains("media:play"));
}

TEST_F(MainWindowChromeTest, MinimiseAndTheLessonListSounds) {
  bool minimised = false;
  QStringList listSounds;
  InMainWindow([&] {
    Click(Find<TSpeedButton>(TheMainWindow, "minimiseButton"));
    minimised = TheMainWindow->isMinimized();
    TheMainWindow->showNormal();
    // Cleared after the minimise, so the counts below hold only the hover's pause and the first
    // lesson click's effect.
    audio.events.clear();
    HoverInto(Find<TCategoryButtons>(TheMainWindow, "lessonList"));  // stops the music
    ClickLesson(0);
    ClickLesson(0);  // the same item again: no change, no sound
    listSounds = audio.events;
  });
  EXPECT_TRUE(minimised);
  EXPECT_EQ(listSounds.count("media:pause"), 1);
  EXPECT_EQ(listSounds.count("effect:btn"), 1);
}

TEST_F(MainWindowChromeTest, WordGroupSettingsAreStoredOnEveryChangeAndShownInTheNextRun) {
  // -1 marks a value that was never read.
  struct Shown {
    int size = -1, interval = -1;
    bool sound = false;
  };
  Shown first, second;
  std::vector<DrillCall> calls;
  std::vector<int> shownLengths;
  std::vector<uint32_t> shownAt;
  // Records each call the main window makes to start a drill; it is cleared after both runs, so no
  // later test writes into this test's vector.
  SetDrillCallListener([&](const DrillCall& c) { calls.push_back(c); });
  InMainWindow([&] {
    first = {Find<TRadioGroup>(TheMainWindow, "wordGroupSizeChoice")->ItemIndex(), Find<TComboBox>(TheMainWindow, "wordGroupIntervalBox")->ItemIndex(), Find<TCheckBox>(TheMainWindow, "wordGroupSoundBox")->Checked()};
    Click(Find<TToolButton>(TheMainWindow, "silentReadingButton"));
    // Item 12, interval item 0 and unchecking the sound box move all three settings away from
    // their first values (1, 3, checked), so the second run shows whether each was stored.
    Click(Find<TRadioGroup>(TheMainWindow, "wordGroupSizeChoice")->ItemButton(12));
    ChooseItem(Find<TComboBox>(TheMainWindow, "wordGroupIntervalBox"), 0);
    Click(Find<TCheckBox>(TheMainWindow, "wordGroupSoundBox"));
    Click(Find<TSpeedButton>(TheMainWindow, "wordGroupStartButton"));
    for (const auto& g : TheDrillWindow->ShownGroups()) {
      shownLengths.push_back(int(g.text.size()));
      shownAt.push_back(g.drawnAt);
    }
  });
  // The settings hold the radio and combo indexes as text, and 0 for the unchecked sound box.
  EXPECT_EQ(ReadSetting("字节训练字数"), "12");
  EXPECT_EQ(ReadSetting("字节训练显示间隔"), "0");
  EXPECT_EQ(ReadSetting("字节训练音效"), "0");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].kind, DrillCall::WordGroups);
  EXPECT_EQ(calls[0].first, 12);
  // 50 is the interval in milliseconds that the drill receives for the first interval item.
  EXPECT_EQ(calls[0].second, 50);
  EXPECT_FALSE(calls[0].sound);
  // The drill window flashed groups of fifteen characters, one every 50 ms.
  ASSERT_GE(shownLengths.size(), 3u);
  EXPECT_EQ(shownLengths[0], 15);
  // drawnAt is unsigned, so the gap is compared with 50u.
  EXPECT_EQ(shownAt[2] - shownAt[1], 50u);

  // The application is reset so the second run starts the program anew; only what was stored can
  // bring the choices back.
  Application->Reset();
  InMainWindow([&] {
    second = {Find<TRadioGroup>(TheMainWindow, "wordGroupSizeChoice")->ItemIndex(), Find<TComboBox>(TheMainWindow, "wordGroupIntervalBox")->ItemIndex(), Find<TCheckBox>(TheMainWindow, "wordGroupSoundBox")->Checked()};
  });
  SetDrillCallListener(nullptr);
  // The values shown on a fresh database before any change.
  EXPECT_EQ(first.size, 1);
  EXPECT_EQ(first.interval, 3);
  EXPECT_TRUE(first.sound);
  EXPECT_EQ(second.size, 12);
  EXPECT_EQ(second.interval, 0);
  EXPECT_FALSE(second.sound);
}

// The digits before "ms" give the milliseconds; text without leading digits, including a bare "ms"
// or an empty string, gives 0.
TEST(WordGroupInterval, TheNumberBeforeMs) {
  struct Case {
    const char* text;
    int ms;
  };
  const Case cases[] = {{"50ms", 50}, {"300ms", 300}, {"900ms", 900}, {"ms", 0}, {"", 0}, {"abcms", 0}};
  for (const Case& c : cases) EXPECT_EQ(WordGroupIntervalMs(QString::fromUtf8(c.text)), c.ms) << c.text;
}

}  // namespace
}  // namespace morva::test
