// The semantics the window code relies on: event slots, the dispatch guard, synchronous geometry,
// hints, colours, Terminate, ShowModal, timers and waits on the one clock.
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/colors.h"
#include "platform/containers.h"
#include "platform/forms.h"
#include "platform/random.h"
#include "platform/scheduler.h"
#include "platform/sound.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

class LayerTest : public ProgramTest {};

TEST_F(LayerTest, EventSlotKeepsOnlyTheLastHandlerAndGuardShowsEscapingErrors) {
  TForm form;
  auto* button = new TSpeedButton(&form, "b");
  button->SetBounds(0, 0, 40, 20);
  int first = 0, second = 0;
  button->OnClick = [&] { ++first; };
  button->OnClick = [&] { ++second; };
  form.Show();
  Click(button);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);

  // From the event loop, an escaping error becomes a message box and the program goes on.
  button->OnClick = [] { throw std::runtime_error("磁盘已满"); };
  Click(button);
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].text, "磁盘已满");
  // Called from code, the error passes to the caller.
  EXPECT_THROW(button->Click(), std::runtime_error);
}

TEST_F(LayerTest, ErrorsOfEveryKindAndFromTheWindowSystemsCloseAreShownToo) {
  TForm form;
  auto* button = new TSpeedButton(&form, "b");
  button->SetBounds(0, 0, 40, 20);
  button->OnClick = [] { throw 42; };  // not a std::exception
  form.Show();
  Click(button);
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].Icon(), MB_ICONERROR);

  // The close box of the window goes through OnClose like Close() does, inside the guard.
  form.OnClose = [](TCloseAction&) { throw std::runtime_error("无法保存"); };
  QCloseEvent close;
  QApplication::sendEvent(&form, &close);
  ASSERT_EQ(dialogs.asked.size(), 2u);
  EXPECT_EQ(dialogs.asked[1].text, "无法保存");
  EXPECT_TRUE(form.isVisible());
  form.Hide();
}

// A quick second click arrives as a double-click. A control that gives the double-click a meaning runs
// that; any other takes it as one more click.
TEST_F(LayerTest, ADoubleClickIsASecondClickUnlessTheControlHasADoubleClickHandler) {
  TForm form;
  form.SetBounds(0, 0, 200, 100);
  auto* picture = new TImage(&form, "picture");
  picture->SetBounds(10, 10, 72, 72);
  form.Show();
  const struct {
    bool handlesDoubleClick;
    int clicks, doubleClicks;
  } cases[] = {{false, 2, 0}, {true, 1, 1}};
  for (const auto& c : cases) {
    int clicks = 0, doubleClicks = 0;
    picture->OnClick = [&] { ++clicks; };
    picture->OnDblClick = c.handlesDoubleClick ? TNotifyEvent([&] { ++doubleClicks; }) : TNotifyEvent();
    DoubleClick(picture);
    EXPECT_EQ(clicks, c.clicks) << c.handlesDoubleClick;
    EXPECT_EQ(doubleClicks, c.doubleClicks) << c.handlesDoubleClick;
  }
}

// The input of the tests reaches what lies under the pointer: a control covered by another one is not
// clicked, and the test says so.
TEST_F(LayerTest, AClickGoesToTheControlOnTopAndACoveredTargetFailsTheTest) {
  TForm form;
  form.SetBounds(0, 0, 200, 100);
  auto* below = new TSpeedButton(&form, "below");
  below->SetBounds(10, 10, 80, 30);
  auto* cover = new TPanel(&form, "cover");
  cover->SetBounds(50, 0, 100, 60);
  int belowClicks = 0, coverClicks = 0;
  below->OnClick = [&] { ++belowClicks; };
  cover->OnClick = [&] { ++coverClicks; };
  form.Show();
  EXPECT_NONFATAL_FAILURE(ClickAt(below, QPoint(60, 15)), "covered by 'cover'");
  EXPECT_EQ(coverClicks, 1);
  ClickAt(below, QPoint(20, 15));
  EXPECT_EQ(belowClicks, 1);
  form.Hide();
  EXPECT_NONFATAL_FAILURE(Click(below), "is not shown");
  EXPECT_EQ(belowClicks, 1);
}

TEST_F(LayerTest, AlignedChildrenFollowAtOnce) {
  TForm form;
  form.SetBounds(0, 0, 300, 200);
  auto* top = new TPanel(&form, "top");
  top->SetHeight(30);
  top->SetAlign(TAlign::alTop);
  auto* left = new TPanel(&form, "left");
  left->SetWidth(50);
  left->SetAlign(TAlign::alLeft);
  auto* client = new TPanel(&form, "client");
  client->SetAlign(TAlign::alClient);
  EXPECT_EQ(client->geometry(), QRect(50, 30, 250, 170));

  form.SetBounds(0, 0, 400, 300);  // size change: children are right before any event runs
  EXPECT_EQ(top->geometry(), QRect(0, 0, 400, 30));
  EXPECT_EQ(client->geometry(), QRect(50, 30, 350, 270));

  top->SetVisible(false);  // a hidden aligned child gives its room back
  EXPECT_EQ(left->geometry(), QRect(0, 0, 50, 300));
  EXPECT_EQ(client->geometry(), QRect(50, 0, 350, 300));

  left->SetAlign(TAlign::alNone);
  EXPECT_EQ(client->geometry(), QRect(0, 0, 400, 300));
}

TEST_F(LayerTest, HintIsStorageUntilShowHintAndColoursAreBgr) {
  TForm form;
  auto* label = new TLabel(&form, "l");
  label->SetHint("提示");
  EXPECT_EQ(label->Hint(), "提示");
  EXPECT_TRUE(label->toolTip().isEmpty());
  label->SetShowHint(true);
  EXPECT_EQ(label->toolTip(), "提示");

  EXPECT_EQ(ToQColor(TColor(0x409AFF)), QColor(0xFF, 0x9A, 0x40));
  EXPECT_EQ(ToQColor(TColor(0xF7AA5A)), QColor(0x5A, 0xAA, 0xF7));
  EXPECT_EQ(ToQColor(clBtnFace), QColor(240, 240, 240));
  EXPECT_FALSE(ToQColor(clNone).isValid());
  EXPECT_EQ(RGB(255, 128, 64), TColor(0x4080FF));
}

TEST_F(LayerTest, TerminateEndsRunModalRunsAndWaitsEvenBeforeTheyStart) {
  TForm main;
  Application->MainForm = &main;
  Application->Terminate();
  Application->Run();  // returns at once
  EXPECT_FALSE(main.isVisible());
  Application->Reset();

  TForm dialog;
  bool waitedFully = true;
  At(100, "wait inside the modal run", [&] { waitedFully = Scheduler::Instance().Wait(10'000); });
  At(200, "terminate", [] { Application->Terminate(); });
  dialog.ShowModal();
  EXPECT_FALSE(waitedFully);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_LT(Now(), 1000u);
}

TEST_F(LayerTest, ShowModalEndsOnModalResultOrClose) {
  TForm dialog;
  At(50, "set result", [&] { dialog.SetModalResult(mrOk); });
  EXPECT_EQ(dialog.ShowModal(), mrOk);

  bool closeAsked = false;
  dialog.OnClose = [&](TCloseAction&) { closeAsked = true; };
  At(100, "close", [&] { dialog.Close(); });
  EXPECT_EQ(dialog.ShowModal(), mrCancel);
  EXPECT_TRUE(closeAsked);

  // A handler that refuses keeps the modal run going.
  dialog.OnClose = [](TCloseAction& a) { a = TCloseAction::caNone; };
  At(200, "refused close", [&] { dialog.Close(); });
  At(300, "accept", [&] { dialog.SetModalResult(mrYes); });
  EXPECT_EQ(dialog.ShowModal(), mrYes);
  EXPECT_GE(Now(), 300u);
}

TEST_F(LayerTest, TimersFireOnTheClockAndALateTimerFiresOnce) {
  TTimer timer;
  std::vector<uint64_t> fired;
  timer.OnTimer = [&] { fired.push_back(Now()); };
  timer.SetInterval(100);
  timer.SetEnabled(true);
  RunUntil([&] { return fired.size() == 3; });
  EXPECT_EQ(fired, (std::vector<uint64_t>{100, 200, 300}));

  Scheduler::Instance().AdvanceVirtualTime(1000);  // a handler elsewhere held the loop for a second
  fired.clear();
  Scheduler::Instance().ProcessMessages();
  EXPECT_EQ(fired.size(), 1u);

  // Changing the interval restarts the count; disabling stops it.
  fired.clear();
  const uint64_t t0 = Now();
  timer.SetInterval(40);
  RunUntil([&] { return fired.size() == 1; });
  EXPECT_EQ(fired[0] - t0, 40u);
  timer.SetEnabled(false);
  EXPECT_FALSE(RunUntil([&] { return fired.size() == 2; }, 500));
}

TEST_F(LayerTest, EnablingARunningTimerKeepsItsDueTimeWhileAnIntervalRestartsIt) {
  TTimer timer;
  std::vector<uint64_t> fired;
  timer.OnTimer = [&] {
    fired.push_back(Now());
    timer.SetEnabled(false);
  };
  timer.SetInterval(1000);
  timer.SetEnabled(true);
  At(600, "enable the running timer again", [&] { timer.SetEnabled(true); });
  At(1500, "enable the stopped timer", [&] { timer.SetEnabled(true); });  // a full interval from now
  At(2000, "set the same interval", [&] { timer.SetInterval(1000); });   // restarts, as any change of it does
  At(3400, "enable, then change the interval", [&] {
    timer.SetEnabled(true);
    timer.SetInterval(300);
  });
  RunUntil([&] { return fired.size() == 3; });
  EXPECT_EQ(fired, (std::vector<uint64_t>{1000, 3000, 3700}));
}

// A timer keeps its beat: a tick that ran a little late, or a handler that took a while, does not move
// the ticks after it (the moving picture of the exercises steps on this beat); a tick late by more
// than a whole interval fires once and starts the beat anew from there.
TEST_F(LayerTest, ATimerKeepsItsBeatWhenATickRunsLate) {
  TTimer timer;
  std::vector<uint64_t> fired;
  int ticks = 0;
  timer.OnTimer = [&] {
    fired.push_back(Now());
    if (++ticks == 2) Scheduler::Instance().AdvanceVirtualTime(30);  // a slow handler
  };
  timer.SetInterval(100);
  timer.SetEnabled(true);
  RunUntil([&] { return fired.size() == 4; });
  EXPECT_EQ(fired, (std::vector<uint64_t>{100, 200, 300, 400}));

  Scheduler::Instance().AdvanceVirtualTime(150);  // held up 50 ms past the next tick
  fired.clear();
  RunUntil([&] { return fired.size() == 2; });
  EXPECT_EQ(fired, (std::vector<uint64_t>{550, 600}));

  Scheduler::Instance().AdvanceVirtualTime(250);  // held up past two ticks: one late tick, a new beat
  fired.clear();
  RunUntil([&] { return fired.size() == 2; });
  EXPECT_EQ(fired, (std::vector<uint64_t>{850, 950}));
}

TEST_F(LayerTest, ATimerThatTickedDuringAnotherTimersWaitDoesNotTickAgainWhenTheWaitEnds) {
  TTimer slow, clock;
  std::vector<uint64_t> ticks;
  slow.OnTimer = [&] {  // a handler that runs a loop of its own, as the exercises do
    slow.SetEnabled(false);
    Scheduler::Instance().Wait(250);
  };
  clock.OnTimer = [&] { ticks.push_back(Now()); };
  for (TTimer* t : {&slow, &clock}) {
    t->SetInterval(100);
    t->SetEnabled(true);
  }
  RunUntil([&] { return ticks.size() == 4; });
  EXPECT_EQ(ticks, (std::vector<uint64_t>{100, 200, 300, 400}));
}

TEST_F(LayerTest, WaitEndsEarlyOnItsStopFlag) {
  bool stop = false;
  At(250, "stop", [&] { stop = true; });
  EXPECT_FALSE(Scheduler::Instance().Wait(5000, &stop));
  EXPECT_EQ(Now(), 250u);
  stop = false;
  EXPECT_TRUE(Scheduler::Instance().Wait(100, &stop));
  EXPECT_EQ(Now(), 350u);
}

TEST_F(LayerTest, ALoopWithNothingScheduledFailsInsteadOfHanging) {
  EXPECT_THROW(Scheduler::Instance().RunUntil([] { return false; }), StalledError);
}

// Work on another thread posts its end as a queued event: the virtual loop waits for it with its clock
// following real time, neither failing as stalled nor jumping to the next timer.
TEST_F(LayerTest, AVirtualLoopWaitsForBackgroundWorkInRealTime) {
  Scheduler& s = Scheduler::Instance();
  TTimer later;
  bool timerFired = false;
  later.OnTimer = [&] { timerFired = true; };
  later.SetInterval(10'000);
  later.SetEnabled(true);
  for (bool withTimer : {true, false}) {
    later.SetEnabled(withTimer);
    bool arrived = false;
    const uint64_t token = s.BeginBackgroundWork();
    std::thread worker([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      QMetaObject::invokeMethod(
          &s,
          [&] {
            s.EndBackgroundWork(token);
            arrived = true;
          },
          Qt::QueuedConnection);
    });
    const uint64_t t0 = Now();
    EXPECT_NO_THROW(s.RunUntil([&] { return arrived; }));
    worker.join();
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(timerFired);
    EXPECT_GE(Now() - t0, 40u) << "the clock followed real time";
    EXPECT_LT(Now() - t0, 5000u);
  }
}

TEST_F(LayerTest, RealTimeWaitSleepsUntilItsDeadlineOrStopFlag) {
  Scheduler::Instance().UseRealTime();
  TTimer timer;
  bool stop = false;
  timer.OnTimer = [&] { stop = true; };
  timer.SetInterval(20);
  const uint64_t t0 = Scheduler::Instance().NowMs();  // no later than the timer's start
  timer.SetEnabled(true);
  EXPECT_FALSE(Scheduler::Instance().Wait(10'000, &stop));
  EXPECT_LT(Scheduler::Instance().NowMs() - t0, 5000u);
  timer.SetEnabled(false);
  EXPECT_TRUE(Scheduler::Instance().Wait(15));
  EXPECT_GE(Scheduler::Instance().NowMs() - t0, 35u);
  Scheduler::Instance().UseVirtualTime();
}

TEST_F(LayerTest, PageControlShowsOneSheetAndCategoryListSelectsOnClick) {
  TForm form;
  form.SetBounds(0, 0, 400, 300);
  auto* pages = new TPageControl(&form, "pages");
  pages->SetBounds(10, 10, 200, 100);
  auto* a = new TTabSheet(pages, "a");
  auto* b = new TTabSheet(pages, "b");
  EXPECT_EQ(pages->ActivePage(), a);
  pages->SetActivePage(b);
  EXPECT_FALSE(a->Visible());
  EXPECT_TRUE(b->Visible());
  EXPECT_EQ(b->geometry(), QRect(0, 0, 200, 100));

  auto* list = new TCategoryButtons(&form, "list");
  list->SetBounds(0, 0, 120, 90);
  list->ButtonHeight = 30;
  list->Categories = {{"c", {{"一"}, {"二"}, {"三"}, {"四"}, {"五"}}}};
  std::vector<int> clicked;
  list->OnButtonClicked = [&](int, int item) { clicked.push_back(item); };
  form.Show();
  ClickAt(list, list->ItemRect(0, 1).center());
  list->ScrollTo(60);  // the fourth and fifth items scroll into view
  ClickAt(list, list->ItemRect(0, 4).center());
  EXPECT_EQ(clicked, (std::vector<int>{1, 4}));
  EXPECT_EQ(list->SelectedItem(), 4);
}

TEST_F(LayerTest, EditBoxTakesTypingAndReportsEveryChange) {
  TForm form;
  auto* edit = new TEdit(&form, "e");
  edit->SetBounds(0, 0, 80, 24);
  int changes = 0;
  edit->OnChange = [&] { ++changes; };
  edit->SetText("300");
  form.Show();
  ClickAt(edit, QPoint(edit->Width() - 4, edit->Height() / 2));  // the caret after the text
  PressKey(edit, Qt::Key_Backspace);
  TypeText(edit, "5");
  EXPECT_EQ(edit->Text(), "305");
  EXPECT_EQ(changes, 3);
  form.Hide();
}

TEST_F(LayerTest, CheckBoxReportsChangesFromCodeAndFromTheMouseButNotTheSameValueTwice) {
  TForm form;
  auto* box = new TCheckBox(&form, "c");
  box->SetBounds(0, 0, 80, 20);
  std::vector<bool> seen;
  box->OnClick = [&] { seen.push_back(box->Checked()); };
  form.Show();
  box->SetChecked(true);
  box->SetChecked(true);
  Click(box);
  box->SetChecked(false);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  Click(box);
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
}

TEST_F(LayerTest, AnEditBoxChangedFromCodeLetsItsHandlersErrorReachTheCaller) {
  TForm form;
  auto* edit = new TEdit(&form, "e");
  edit->OnChange = [] { throw std::runtime_error("不是数字"); };
  EXPECT_THROW(edit->SetText("abc"), std::runtime_error);
  EXPECT_EQ(edit->Text(), "abc");
  EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(LayerTest, RandomDrawsStayInRangeAndFollowAScript) {
  for (int i = 0; i < 1000; ++i) {
    const int v = Random(7);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 7);
  }
  SetRandomScript({5, 12, -1});
  EXPECT_EQ(Random(10), 5);
  EXPECT_EQ(Random(10), 2);
  EXPECT_EQ(Random(10), 9);
  SetRandomSeed(7);
  const int a = Random(1000);
  SetRandomSeed(7);
  EXPECT_EQ(Random(1000), a);
}

TEST_F(LayerTest, MediaPlayerStopWithNothingOpenIsQuiet) {
  TMediaPlayer player;
  EXPECT_NO_THROW(player.Stop());
  EXPECT_THROW(player.Play(), std::runtime_error);
  player.FileName = ProgramPath("sound/missing.mp3");
  EXPECT_THROW(player.Open(), std::runtime_error);
  EXPECT_NO_THROW(player.Stop());
  EXPECT_TRUE(audio.events.isEmpty());
}

TEST_F(LayerTest, MediaPlayerStopsTheOpenFileWhenTheNextOneCannotBeOpened) {
  QDir().mkpath(ProgramPath("sound"));
  QFile music(ProgramPath("sound/bg.mp3"));
  ASSERT_TRUE(music.open(QIODevice::WriteOnly));
  music.close();
  TMediaPlayer player;
  player.FileName = music.fileName();
  player.Open();
  player.Play();
  audio.events.clear();
  player.FileName = ProgramPath("sound/missing.mp3");
  EXPECT_THROW(player.Open(), std::runtime_error);
  // The music must not go on with nothing left that could stop it.
  EXPECT_TRUE(audio.events.contains("media:pause")) << audio.events.join(", ").toStdString();
  EXPECT_FALSE(player.IsOpen());
}

TEST_F(LayerTest, MediaPlayerPlaysThroughTheAudioServiceInForce) {
  QFile beep(ProgramPath("beep.wav"));
  ASSERT_TRUE(beep.open(QIODevice::WriteOnly));
  beep.close();
  TMediaPlayer player;  // lives longer than one service, as the main window's player does between runs
  player.FileName = beep.fileName();
  player.Open();
  player.Play();
  {
    RecordingAudio next;
    SetAudioService(&next);
    player.Stop();  // the file was opened through the service before: nothing to stop here
    player.Open();
    player.Play();
    player.Close();
    SetAudioService(&audio);
    EXPECT_EQ(next.events, (QStringList{"media:open:beep.wav", "media:play", "media:pause", "media:close"}));
  }
  EXPECT_EQ(audio.events, (QStringList{"media:open:beep.wav", "media:play"}));
}

}  // namespace
}  // namespace morva::test
