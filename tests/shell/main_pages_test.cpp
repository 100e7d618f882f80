// The main window's pages: the tool bar switches pages, stops the music and gives the exercises a
// lesson; the training-item labels and the drill pages hand their values to the exercise, intro and
// drill windows; the hover feedback; the meditation tracks and their fall-backs.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "views/answer_mark.h"
#include "exercises/drill_window.h"
#include "exercises/exercise_window.h"
#include "support/exercise_window_access.h"
#include "exercises/intro_page.h"
#include "exercises/kinds/mandala_card.h"
#include "content/student_centre_page.h"
#include "course/kind_table.h"
#include "course/progress_store.h"
#include "platform/radio_group.h"
#include "platform/sound.h"
#include "reading/reading_window.h"
#include "shell/course_view.h"
#include "shell/globals.h"
#include "shell/launchers.h"
#include "shell/main_window.h"
#include "services/settings.h"
#include "services/sounds.h"
#include "tests/shell/main_window_roles.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

// Drives the main window as a learner would and checks what each click or hover leaves behind: the
// shown page, CurrentLesson, the exercise window's kind, practice flag and cell count, the drill
// calls, the media events and the dialogs asked. SetUp creates every global window before
// ConnectWindows and loads the lesson states, and TearDown closes the media player and deletes the
// windows in reverse order. The helpers share fixture state. PlayMusic empties the audio record so
// MusicStopped sees only the next action. RunStoppingExercise zeroes the kind so a refused start
// reads as 0. OpenPageHolding reaches a control's page through the tool bar first.
const QString kChooseLessonFirst = "请先选择左侧的学习课程!";
// Expected whole caption of attentionText right after the attention button is clicked; it is
// compared in full, not by prefix.
const QString kGazeText =
    "全脑快速阅读训练中最基础的注意力提升方法，它能让我们的视觉集中能力最大限度地发挥出来，最大限度地提升注意力。";

class MainPagesTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    UseFreshDatabase();
    LoadSoundEffects();
    TheMainWindow = new MainWindow();
    TheExerciseWindow = new ExerciseWindow();
    TheAnswerMark = new AnswerMark();
    TheReadingWindow = new ReadingWindow();
    TheIntroPage = new IntroPage();
    TheDrillWindow = new DrillWindow();
    ConnectWindows();
    LoadLessonStates();
    UpdateLessonLockIcons();
    TheMainWindow->Show();
    // Each drill call is kept together with the drill window's stop flag and colour card as they
    // stood at that moment, so a test sees what the window held when the drill began, not after it
    // ended.
    SetDrillCallListener([this](const DrillCall& call) {
      drills.push_back(call);
      stopFlagAtCall = TheDrillWindow->StopRequested();
      cardAtCall = TheDrillWindow->ColourCard();
    });
  }
  void TearDown() override {
    // Removed first because the listener captures this and writes into drills, which goes away
    // with the fixture.
    SetDrillCallListener(nullptr);
    // Closes whatever track a test left open through PlayMusic or a meditation button before the
    // windows are deleted.
    MainMediaPlayer().Close();
    // The windows are deleted in the reverse order of their creation in SetUp.
    delete TheDrillWindow;
    delete TheIntroPage;
    delete TheReadingWindow;
    delete TheAnswerMark;
    delete TheExerciseWindow;
    delete TheMainWindow;
    ProgramTest::TearDown();
  }

  // Music playing on the main media player, and the sound record emptied.
  void PlayMusic() {
    MainMediaPlayer().FileName = ProgramPath("sound/bgm.mp3");
    MainMediaPlayer().Open();
    MainMediaPlayer().Play();
    // Cleared after Play, so the open and play events of this call are not in the record and
    // MusicStopped reacts only to what the next action does.
    audio.events.clear();
  }
  // True once any media:pause has been recorded since the record was last cleared; a pause from
  // before PlayMusic has already been wiped.
  bool MusicStopped() const { return audio.events.contains("media:pause"); }
  // What the exercise window was given; it is closed at once (its kind runs on its timers).
  struct Started {
    // Kind the exercise window holds right after the start; 0 means no kind took over, since
    // RunStoppingExercise sets 0 before starting.
    int kind = 0;
    bool practice = false;
    // cellCount from the exercise window's state; the Schulte test expects the button's count
    // here, from 12 to 72.
    int cells = 0;
  };
  Started RunStoppingExercise(const std::function<void()>& start) {
    // The kind is reset to 0 first, so a refused start (a dialog instead of a run) leaves s.kind
    // at 0 and cannot report a kind from an earlier run.
    SetCurrentKind(TheExerciseWindow, 0);
    start();
    // All three values are read before the window is closed, so they show what the start set up.
    const Started s{TheExerciseWindow->CurrentKind(), TheExerciseWindow->PracticeMode(), TheExerciseWindow->State().cellCount};
    // Closed only when shown: a refused start leaves the window hidden, and there is nothing to
    // close.
    if (TheExerciseWindow->Visible()) TheExerciseWindow->Close();
    return s;
  }
  // The kind reached the exercise window: it runs, or it says that it is not open yet.
  bool KindReached(int kind, const Started& s) const {
    // Either the window took the kind, or the not-open notice naming the kind's title was asked;
    // an earlier notice with the same title still counts unless dialogs.asked was cleared.
    return s.kind == kind || dialogs.Asked(QStringLiteral("“%1”暂未开放，敬请期待！").arg(KindInfo(kind).title));
  }
  // Root of the program's files; the meditation test creates its sound folder under it.
  QDir ProgramFolder() const { return QDir(ProgramPath(".")); }
  // Opens the page that holds the control the way the learner goes there: the tool bar, then the
  // page's own buttons. The course panel's labels need 训练体系, which brings the intro pages back.
  void OpenPageHolding(const QWidget* control) {
    // isAncestorOf matches the control at any depth under the page, so labels inside sub-panels of
    // a page are found too.
    auto within = [control](const QWidget* page) { return page->isAncestorOf(control); };
    if (within(Find<TPanel>(TheMainWindow, "coursePanel"))) {
      Click(Find<TToolButton>(TheMainWindow, "trainingSystemButton"));
      // Switched off after 训练体系 so the label clicked next starts its kind without the intro page.
      TheExerciseWindow->SetShowIntro(false);
    } else if (within(Find<TTabSheet>(TheMainWindow, "lessonEntryPage"))) {  // the lesson entry page: a lesson, then 进入学习
      Click(Find<TToolButton>(TheMainWindow, "trainingSystemButton"));
      // A lesson is chosen before 进入学习, as the learner does, so the lesson entry page opens with a
      // lesson set.
      ClickLesson(0);
      Click(Find<TSpeedButton>(TheMainWindow, "enterButton"));
    } else if (within(Find<TTabSheet>(TheMainWindow, "eyeQuotientPage"))) {
      Click(Find<TToolButton>(TheMainWindow, "eyeQuotientButton"));
      // The eye-quotient button turns the intro on as well, as the menu-page test checks, so it is
      // switched off after the click.
      TheExerciseWindow->SetShowIntro(false);
    } else if (within(Find<TTabSheet>(TheMainWindow, "schultePage"))) {
      Click(Find<TToolButton>(TheMainWindow, "schulteButton"));
    } else if (within(Find<TTabSheet>(TheMainWindow, "mandalaPage"))) {
      Click(Find<TToolButton>(TheMainWindow, "mandalaButton"));
    } else if (within(Find<TTabSheet>(TheMainWindow, "attentionPage"))) {
      Click(Find<TToolButton>(TheMainWindow, "attentionButton"));
    } else if (within(Find<TTabSheet>(TheMainWindow, "blackWhiteCardPage"))) {
      Click(Find<TToolButton>(TheMainWindow, "attentionButton"));
      // The black-white card and meditation pages are reached from the attention page, so they
      // take two clicks.
      Click(Find<TToolButton>(TheMainWindow, "blackWhiteCardButton"));
    } else if (within(Find<TTabSheet>(TheMainWindow, "meditationPage"))) {
      Click(Find<TToolButton>(TheMainWindow, "attentionButton"));
      Click(Find<TToolButton>(TheMainWindow, "meditationButton"));
    } else if (within(Find<TTabSheet>(TheMainWindow, "viewSpanPage"))) {
      // A control on none of these pages is left as it is: nothing is clicked, and the caller
      // clicks it on whatever page is shown.
      Click(Find<TToolButton>(TheMainWindow, "viewSpanButton"));
    }
  }

  // One entry per drill call; each drill case clears it before its click and then expects exactly
  // one entry.
  std::vector<DrillCall> drills;
  // Starts at true, the opposite of what the drill checks want, so a listener that never ran
  // cannot pass them.
  bool stopFlagAtCall = true;
  // -1 is no card index; each drill case sets the card to 7 and the colour-card case expects 0
  // here.
  int cardAtCall = -1;
};

TEST_F(MainPagesTest, ToolBarButtonsShowTheirPagesStopTheMusicAndGiveTheExercisesALesson) {
  struct Case {
    TToolButton* button;
    TTabSheet* page;  // nullptr: the course panel
    bool setsLesson;
    bool stopsMusic;
  };
  const Case cases[] = {
      {Find<TToolButton>(TheMainWindow, "trainingSystemButton"), nullptr, false, true},           {Find<TToolButton>(TheMainWindow, "growthRecordButton"), Find<TTabSheet>(TheMainWindow, "statisticsPage"), false, true},
      {Find<TToolButton>(TheMainWindow, "eyeQuotientButton"), Find<TTabSheet>(TheMainWindow, "eyeQuotientPage"), true, true}, {Find<TToolButton>(TheMainWindow, "attentionButton"), Find<TTabSheet>(TheMainWindow, "attentionPage"), false, true},
      {Find<TToolButton>(TheMainWindow, "schulteButton"), Find<TTabSheet>(TheMainWindow, "schultePage"), true, true},  {Find<TToolButton>(TheMainWindow, "mandalaButton"), Find<TTabSheet>(TheMainWindow, "mandalaPage"), true, true},
      {Find<TToolButton>(TheMainWindow, "viewSpanButton"), Find<TTabSheet>(TheMainWindow, "viewSpanPage"), true, true},         {Find<TToolButton>(TheMainWindow, "silentReadingButton"), Find<TTabSheet>(TheMainWindow, "wordGroupPage"), false, true},
      {Find<TToolButton>(TheMainWindow, "readingButton"), Find<TTabSheet>(TheMainWindow, "readingPage"), false, true}, {Find<TToolButton>(TheMainWindow, "studentCentreButton"), Find<TTabSheet>(TheMainWindow, "studentCentrePage"), false, true},
  };
  // The pointer on its way to any of them stops the music too (学员中心's click alone would not).
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button->Caption().toStdString());
    // No lesson before each click, so CurrentLesson becoming 0 shows that this button chose it.
    CurrentLesson = -1;
    // Every case starts from the course panel, so a page left over from the previous case cannot
    // satisfy the page checks.
    TheMainWindow->ShowLessonPanel();
    PlayMusic();
    Click(c.button);
    if (c.page) {
      EXPECT_FALSE(Find<TPanel>(TheMainWindow, "coursePanel")->Visible());
      EXPECT_TRUE(Find<TPageControl>(TheMainWindow, "pages")->Visible());
      EXPECT_EQ(Find<TPageControl>(TheMainWindow, "pages")->ActivePage(), c.page);
    } else {
      EXPECT_TRUE(Find<TPanel>(TheMainWindow, "coursePanel")->Visible());
      EXPECT_FALSE(Find<TPageControl>(TheMainWindow, "pages")->Visible());
    }
    // Only the eye-quotient, Schulte, mandala and view-span buttons set the lesson, and they set
    // it to 0.
    EXPECT_EQ(CurrentLesson, c.setsLesson ? 0 : -1);
    EXPECT_EQ(MusicStopped(), c.stopsMusic);
  }
  // A lesson already chosen, 7 here, is kept by the Schulte button: only -1 is replaced by 0.
  CurrentLesson = 7;
  Click(Find<TToolButton>(TheMainWindow, "schulteButton"));
  EXPECT_EQ(CurrentLesson, 7) << "a chosen lesson stays";
}

TEST_F(MainPagesTest, TheMenuPageLetsTheLabelsStartWithoutALessonUntilTheCoursePanelIsBack) {
  // Switched off first, so the check after the click shows that the eye-quotient button turns the
  // intro on.
  TheExerciseWindow->SetShowIntro(false);
  Click(Find<TToolButton>(TheMainWindow, "eyeQuotientButton"));
  EXPECT_TRUE(EyeMenuOpened);
  EXPECT_TRUE(TheExerciseWindow->ShowsIntro());

  TheExerciseWindow->SetShowIntro(false);  // as the mandala card's next button leaves it
  // No lesson is chosen, yet menu item 1 starts kind 1; the same kind on the course panel asks for
  // a lesson, as the next test shows.
  const Started s = RunStoppingExercise([] { Click(MenuItem(1)); });
  EXPECT_TRUE(KindReached(1, s));
  EXPECT_FALSE(dialogs.Asked(kChooseLessonFirst));

  // Going back to the course panel clears EyeMenuOpened and turns the intro on again, so labels
  // need a lesson once more.
  Click(Find<TToolButton>(TheMainWindow, "trainingSystemButton"));
  EXPECT_FALSE(EyeMenuOpened);
  EXPECT_TRUE(TheExerciseWindow->ShowsIntro());
  EXPECT_TRUE(Find<TPanel>(TheMainWindow, "coursePanel")->Visible());
}

TEST_F(MainPagesTest, AKindLabelBeforeAnyLessonAsksForOneAndOnlyKindOneLeavesTheLessonUnchosen) {
  // Kind 1 before any lesson asks for one, keeps CurrentLesson at -1, keeps the course panel shown
  // and opens no exercise.
  Click(CourseItem(1));  // 横向之字
  EXPECT_TRUE(dialogs.Asked(kChooseLessonFirst));
  EXPECT_EQ(CurrentLesson, -1);
  EXPECT_TRUE(Find<TPanel>(TheMainWindow, "coursePanel")->Visible());
  EXPECT_FALSE(TheExerciseWindow->Visible());
  // Set again to -1 so the kind 2 check starts from no lesson regardless of what the kind 1 click
  // did.
  CurrentLesson = -1;
  Click(CourseItem(2));  // 纵向之字
  // Kind 2 does not ask: it sets lesson 0 instead, and still no exercise window shows.
  EXPECT_EQ(CurrentLesson, 0);
  EXPECT_FALSE(TheExerciseWindow->Visible());
}

// The kind each training-item caption stands for, written out here so that a swapped pair of labels fails.
const std::pair<const char*, int> kKindOfCaption[] = {
    {"横向之字", 1}, {"纵向之字", 2}, {"8字形", 3},     {"对角线", 4},   {"小鹿乱撞", 5},  {"一箭双雕", 6},
    {"数字闪卡", 7}, {"字符闪卡", 8}, {"字母闪卡", 9},  {"综合闪卡", 10}, {"舒尔特表", 11}, {"与众不同", 12},
    {"曼陀罗卡", 13}, {"物归原位", 14}, {"句群挑一", 15}, {"图组闪视", 16}, {"色卡还序", 17}, {"图片配对", 18},
};

// The label of `caption` among the item labels of the course panel or of the menu page.
TLabel* LabelCaptioned(const char* panel, const QString& caption) {
  // Only labels whose object name contains Item are looked at, and spaces are removed from each
  // caption so a spaced-out caption still matches the table.
  for (TLabel* label : Find<TPanel>(TheMainWindow, panel)->findChildren<TLabel*>())
    if (label->objectName().contains(QStringLiteral("Item")) && QString(label->Caption()).remove(u' ') == caption) return label;
  // nullptr when the panel has no label with that caption; the menu-page loop expects this for
  // kinds 11 and 13.
  return nullptr;
}

TEST_F(MainPagesTest, EveryKindLabelStartsTheKindOfItsCaptionInPracticeMode) {
  // A lesson and an item are chosen first so that no label stops at the choose-a-lesson dialog.
  SelectedLessonItem = 0;
  CurrentLesson = 0;
  TheExerciseWindow->SetShowIntro(false);
  for (const auto& [caption, kind] : kKindOfCaption) {
    SCOPED_TRACE(caption);
    TLabel* label = LabelCaptioned("courseOverview", QString::fromUtf8(caption));
    ASSERT_NE(label, nullptr) << "on the course panel";
    // Practice mode is turned off before each click, so the check after it shows that the label
    // turned it on.
    TheExerciseWindow->SetPracticeMode(false);
    // The neighbouring kind, wrapping after 18: kind 5 gives 6 and kind 18 gives 18 % 18 + 1 = 1;
    // its mark is set so the test can see the start clear it.
    const int other = kind % 18 + 1;
    OpenPageHolding(label);
    TheExerciseWindow->SetKindMark(other, 1);
    const Started s = RunStoppingExercise([label] { Click(label); });
    EXPECT_TRUE(KindReached(kind, s));
    EXPECT_TRUE(TheExerciseWindow->PracticeMode());
    // The strip is indexed from 0, so kind other sits at other - 1; an image index of -1 means no
    // mark is shown.
    EXPECT_EQ(Find<TButtonGroup>(TheExerciseWindow, "kindStrip")->ImageIndex(other - 1), -1) << "the marks are cleared first";
  }
  // The menu page's labels start the same kinds; the Schulte table and the mandala card are not on it.
  for (const auto& [caption, kind] : kKindOfCaption) {
    SCOPED_TRACE(caption);
    TLabel* label = LabelCaptioned("eyeQuotientMenu", QString::fromUtf8(caption));
    // Kinds 11 and 13 have their own tool-bar pages and no label on the menu page.
    if (kind == 11 || kind == 13) {
      EXPECT_EQ(label, nullptr);
      continue;
    }
    ASSERT_NE(label, nullptr) << "on the menu page";
    OpenPageHolding(label);
    const Started s = RunStoppingExercise([label] { Click(label); });
    EXPECT_TRUE(KindReached(kind, s));
  }
}

TEST_F(MainPagesTest, TheMandalaAndPictureGroupLabelsStartTheirCyclesAgain) {
  // The used lists hold marks no run writes; a kind that runs may add its first card or group.
  EyeMenuOpened = true;
  TheExerciseWindow->SetShowIntro(false);
  // Card 5 is set so a restart is visible: afterwards the card must be at most 2, which allows
  // picture 1 plus one step by the run.
  TheExerciseWindow->SetPracticeMandalaCard(5);
  StateOf(TheExerciseWindow).usedMandalas = "97,98,";
  StateOf(TheExerciseWindow).usedPictureGroups = "99,";
  RunStoppingExercise([] { Click(CourseItem(13)); });  // 曼陀罗卡
  EXPECT_LE(TheExerciseWindow->PracticeMandalaCard(), 2) << "the practice cycle starts again at picture 1";
  EXPECT_FALSE(TheExerciseWindow->State().usedMandalas.contains("97,98,"));
  // The mandala label leaves the picture-group list alone; only the 图组闪视 label empties its own
  // list.
  EXPECT_EQ(TheExerciseWindow->State().usedPictureGroups, "99,");
  RunStoppingExercise([] { Click(CourseItem(16)); });  // 图组闪视
  EXPECT_FALSE(TheExerciseWindow->State().usedPictureGroups.contains("99,"));
}

TEST_F(MainPagesTest, AReadingLabelOpensTheLessonEntryPageWithItsChecks) {
  const int modeBefore = TheReadingWindow->Mode();
  // Before any lesson a reading label asks with its own wording, which differs from
  // kChooseLessonFirst.
  Click(CourseItem(19));  // 线式阅读
  EXPECT_TRUE(dialogs.Asked("请先在左边列表选择学习课程!"));
  EXPECT_TRUE(Find<TPanel>(TheMainWindow, "coursePanel")->Visible());
  ClickLesson(0);
  Click(CourseItem(22));  // 自主阅读
  EXPECT_EQ(Find<TPageControl>(TheMainWindow, "pages")->ActivePage(), Find<TTabSheet>(TheMainWindow, "lessonEntryPage"));
  EXPECT_TRUE(Find<TPageControl>(TheMainWindow, "pages")->Visible());
  // Compared with the mode read before the clicks, so only an actual change would show that a
  // reading mode started.
  EXPECT_EQ(TheReadingWindow->Mode(), modeBefore) << "no reading mode starts";
  EXPECT_FALSE(TheReadingWindow->isVisible());
}

TEST_F(MainPagesTest, SchulteButtonsHandTheirCellCountInPracticeMode) {
  Click(Find<TToolButton>(TheMainWindow, "schulteButton"));
  TheExerciseWindow->SetShowIntro(false);
  // Expected cell counts of the ten tool-bar buttons in their order; each button's caption is its
  // count followed by 表.
  const int counts[] = {12, 16, 25, 30, 36, 40, 49, 56, 64, 72};
  ASSERT_EQ(Find<TToolBar>(TheMainWindow, "schulteToolBar")->Buttons.size(), 10u);
  for (size_t i = 0; i < 10; ++i) {
    TToolButton* b = Find<TToolBar>(TheMainWindow, "schulteToolBar")->Buttons[i];
    EXPECT_EQ(b->Caption(), QStringLiteral("%1表").arg(counts[i]));
    // The music is started again for every button, since each one is expected to stop it.
    PlayMusic();
    TheExerciseWindow->SetPracticeMode(false);
    const Started s = RunStoppingExercise([b] { Click(b); });
    EXPECT_EQ(s.kind, 11) << counts[i];
    EXPECT_EQ(s.cells, counts[i]);
    EXPECT_TRUE(s.practice);
    EXPECT_TRUE(MusicStopped());
  }
  // The course panel's 舒尔特表 runs with the last count.
  OpenPageHolding(CourseItem(11));
  // The course panel's label takes the count of the last Schulte button clicked, here 72 from the
  // tenth button.
  const Started s = RunStoppingExercise([] { Click(CourseItem(11)); });
  EXPECT_EQ(s.cells, 72);
}

TEST_F(MainPagesTest, TheMandalaPageStopsTheExerciseTimersAndRestartsTheCycle) {
  // The timers are armed first, so the check after the click shows that the mandala button
  // disarmed them.
  ExerciseWindowTestAccess::StartTimers(*TheExerciseWindow);
  // Card 4 is set so the reset of the practice cycle to 1 is visible.
  TheExerciseWindow->SetPracticeMandalaCard(4);
  Click(Find<TToolButton>(TheMainWindow, "mandalaButton"));
  EXPECT_FALSE(TheExerciseWindow->TimersArmed());
  EXPECT_EQ(TheExerciseWindow->PracticeMandalaCard(), 1);
  EXPECT_TRUE(Find<TLabel>(TheMainWindow, "mandalaText")->Caption().startsWith("集中注意力，加强提升内视觉能力。"));

  // 曼陀罗卡 on the page empties the used list but goes on with the cycle where it stands.
  InstallShippedPictures();
  StateOf(TheExerciseWindow).usedMandalas = "97,98,";
  TheExerciseWindow->SetShowIntro(false);
  // Card 3 is set here, and the run must use card 3 and leave the cycle at 4, one step on.
  TheExerciseWindow->SetPracticeMandalaCard(3);
  int card = 0;
  QString usedAtStart;
  const Started s = RunStoppingExercise([&] {
    Click(Find<TToolButton>(TheMainWindow, "mandalaCardButton"));
    // Runner is a MandalaCardKind only when kind 13 started; otherwise card stays 0 and the card
    // check fails.
    if (auto* kind = dynamic_cast<MandalaCardKind*>(TheExerciseWindow->Runner())) card = kind->CardNumber();
    // Read inside the start callback, before the window is closed, so the list is seen as the run
    // began.
    usedAtStart = TheExerciseWindow->State().usedMandalas;
  });
  EXPECT_EQ(s.kind, 13);
  EXPECT_TRUE(TheExerciseWindow->PracticeMode());
  EXPECT_EQ(card, 3) << "the cycle is not started again";
  EXPECT_EQ(TheExerciseWindow->PracticeMandalaCard(), 4);
  EXPECT_FALSE(usedAtStart.contains("97")) << usedAtStart.toStdString();
  EXPECT_FALSE(usedAtStart.contains("98")) << usedAtStart.toStdString();
}

TEST_F(MainPagesTest, DrillLaunchersHandTheirValuesToTheDrillWindow) {
  struct Case {
    const char* name;
    std::function<TControl*()> control;
    DrillCall::Kind kind;
    int first, second;
    bool stopsMusic;
    const char* introTitle;  // nullptr: no intro page
  };
  // first and second are the two values the listener recorded from DrillCall; the four black-white
  // buttons hand 2, 3, 1 and 4 in button order, and 固点凝视 alone leaves the music playing.
  const Case cases[] = {
      {"三色卡", [] { return Find<TToolButton>(TheMainWindow, "threeColourCardButton"); }, DrillCall::ColourCard, 30, 0, true, "三色卡"},
      {"固点凝视", [] { return Find<TToolButton>(TheMainWindow, "fixedGazeButton"); }, DrillCall::AfterImage, 0, 60, false, nullptr},
      {"黑白卡 1", [] { return Find<TToolBar>(TheMainWindow, "blackWhiteCardToolBar")->Buttons[0]; }, DrillCall::AfterImage, 2, 60, true, nullptr},
      {"黑白卡 2", [] { return Find<TToolBar>(TheMainWindow, "blackWhiteCardToolBar")->Buttons[1]; }, DrillCall::AfterImage, 3, 60, true, nullptr},
      {"黑白卡 3", [] { return Find<TToolBar>(TheMainWindow, "blackWhiteCardToolBar")->Buttons[2]; }, DrillCall::AfterImage, 1, 60, true, nullptr},
      {"黑白卡 4", [] { return Find<TToolBar>(TheMainWindow, "blackWhiteCardToolBar")->Buttons[3]; }, DrillCall::AfterImage, 4, 60, true, nullptr},
      {"圆形视幅", [] { return Find<TToolBar>(TheMainWindow, "viewSpanToolBar")->Buttons[0]; }, DrillCall::ExpandingFigure, 0, 0, true, nullptr},
      {"方形视幅", [] { return Find<TToolBar>(TheMainWindow, "viewSpanToolBar")->Buttons[1]; }, DrillCall::ExpandingFigure, 1, 0, true, nullptr},
      {"菱形视幅", [] { return Find<TToolBar>(TheMainWindow, "viewSpanToolBar")->Buttons[2]; }, DrillCall::ExpandingFigure, 2, 0, true, nullptr},
      {"上下左右", [] { return Find<TToolBar>(TheMainWindow, "viewSpanToolBar")->Buttons[3]; }, DrillCall::SpanExpansion, 0, 0, true, "视幅扩展"},
      {"四周来回", [] { return Find<TToolBar>(TheMainWindow, "viewSpanToolBar")->Buttons[4]; }, DrillCall::SpanExpansion, 1, 0, true, "视幅扩展"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drills.clear();
    // Each case starts from a left drill, card 7 and an empty intro title, so nothing checked can
    // carry over from the previous case.
    TheDrillWindow->LeaveDrill();
    TheDrillWindow->SetColourCard(7);
    Find<TLabel>(TheIntroPage, "titleLabel")->SetCaption({});
    OpenPageHolding(c.control());
    PlayMusic();
    // Time before the click; when an intro page is shown, the click returns only after at least
    // 3000 of Now()'s units have passed.
    const uint64_t before = Now();
    Click(c.control());
    // Exactly one drill call per click; a second call or none fails here before the values are
    // read.
    ASSERT_EQ(drills.size(), 1u);
    EXPECT_EQ(drills[0].kind, c.kind);
    EXPECT_EQ(drills[0].first, c.first);
    EXPECT_EQ(drills[0].second, c.second);
    EXPECT_EQ(MusicStopped(), c.stopsMusic);
    if (c.introTitle) {
      EXPECT_EQ(Find<TLabel>(TheIntroPage, "titleLabel")->Caption(), QString::fromUtf8(c.introTitle));
      EXPECT_GE(Now() - before, 3000u) << "the intro page counts down its 3 seconds first";
    } else {
      EXPECT_TRUE(Find<TLabel>(TheIntroPage, "titleLabel")->Caption().isEmpty());
    }
    if (c.kind == DrillCall::ColourCard) {
      // The card was 7 before the click, so 0 at the call shows that the colour-card drill started
      // from its first card.
      EXPECT_EQ(cardAtCall, 0) << "the cards begin with the first";
    }
    // After-image drills are left out of the stop-flag check; every other drill must find the stop
    // flag off when called.
    if (c.kind != DrillCall::AfterImage) {
      EXPECT_FALSE(stopFlagAtCall);
    }
  }
  // The last case is 四周来回, so this is the description its span-expansion intro page left behind.
  EXPECT_EQ(Find<TLabel>(TheIntroPage, "descriptionLabel")->Caption(), "作用：清晰余光去扩展视幅的宽度、广度，提高眼晴对文字的敏锐性和捕捉能力！");
}

TEST_F(MainPagesTest, AttentionPagesSwitchAndTheBackButtonsStopTheMusic) {
  Click(Find<TToolButton>(TheMainWindow, "attentionButton"));
  EXPECT_EQ(Find<TLabel>(TheMainWindow, "attentionText")->Caption(), kGazeText);
  EXPECT_EQ(Find<TLabel>(TheMainWindow, "attentionTimeText")->Caption(), "每天早、中、晚各训练一次，每次10～15分钟。");
  PlayMusic();
  Click(Find<TToolButton>(TheMainWindow, "meditationButton"));
  EXPECT_EQ(Find<TPageControl>(TheMainWindow, "pages")->ActivePage(), Find<TTabSheet>(TheMainWindow, "meditationPage"));
  EXPECT_FALSE(MusicStopped()) << "opening the meditation page leaves the music alone";
  Click(Find<TSpeedButton>(TheMainWindow, "meditationBackButton"));
  EXPECT_EQ(Find<TPageControl>(TheMainWindow, "pages")->ActivePage(), Find<TTabSheet>(TheMainWindow, "attentionPage"));
  // The back button of the meditation page stops the music that opening the page left playing.
  EXPECT_TRUE(MusicStopped());
  Click(Find<TToolButton>(TheMainWindow, "blackWhiteCardButton"));
  EXPECT_EQ(Find<TPageControl>(TheMainWindow, "pages")->ActivePage(), Find<TTabSheet>(TheMainWindow, "blackWhiteCardPage"));
  // The music is started again so the second back button is checked on its own.
  PlayMusic();
  Click(Find<TSpeedButton>(TheMainWindow, "blackWhiteCardBackButton"));
  EXPECT_EQ(Find<TPageControl>(TheMainWindow, "pages")->ActivePage(), Find<TTabSheet>(TheMainWindow, "attentionPage"));
  EXPECT_TRUE(MusicStopped());
}

TEST_F(MainPagesTest, MeditationTracksPlayTheirFileOrItsFallback) {
  struct Case {
    int track;
    QStringList present;  // files in the sound folder
    QString plays;        // file name opened; empty: nothing opens
  };
  // Track 1 prefers aa.mp3 over 自然冥想.mp3 when both are present, track 3 falls back to mx.mp3, and
  // tracks 0 and 2 open nothing when the folder holds no file.
  const Case cases[] = {
      {0, {"mx.mp3"}, "mx.mp3"},
      {1, {"aa.mp3", "自然冥想.mp3"}, "aa.mp3"},
      {1, {"自然冥想.mp3"}, "自然冥想.mp3"},
      {2, {"河边冥想.mp3"}, "河边冥想.mp3"},
      {3, {"海边冥想.mp3"}, "海边冥想.mp3"},
      {3, {"mx.mp3"}, "mx.mp3"},
      {0, {}, ""},
      {2, {}, ""},
  };
  ProgramFolder().mkpath("sound");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "track " << c.track << " with " << c.present.join(",").toStdString());
    // Every file but bgm.mp3 is removed before each case, since PlayMusic opens bgm.mp3 and each
    // case must see only its own files.
    for (const QString& f : QDir(ProgramPath("sound")).entryList(QDir::Files)) {
      if (f != "bgm.mp3") QFile::remove(ProgramPath("sound/" + f));
    }
    for (const QString& f : c.present) {
      QFile file(ProgramPath("sound/" + f));
      // Opening for writing creates an empty file; only its presence in the folder is needed.
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The page is opened before PlayMusic, so any pause caused by getting there is wiped from the
    // record.
    OpenPageHolding(MeditationButton(c.track));
    PlayMusic();
    // Cleared so the failing cases can require exactly one dialog, the one from this click.
    dialogs.asked.clear();
    Click(MeditationButton(c.track));
    EXPECT_TRUE(MusicStopped());
    if (c.plays.isEmpty()) {
      EXPECT_FALSE(audio.events.contains("media:play"));
      ASSERT_EQ(dialogs.asked.size(), 1u);
      EXPECT_TRUE(dialogs.asked[0].text.startsWith("无法打开媒体文件：")) << dialogs.asked[0].text.toStdString();
      // After a failed open the player reports no open file, and no play event was recorded.
      EXPECT_FALSE(MainMediaPlayer().IsOpen()) << "a failed open leaves no player behind";
    } else {
      // The open event carries the file name, so the case's file, not its fallback or bgm.mp3, is
      // the one checked.
      EXPECT_TRUE(audio.events.contains("media:open:" + c.plays));
      EXPECT_EQ(audio.events.last(), "media:play");
      EXPECT_TRUE(MediaFilePath.endsWith(c.plays));
    }
  }
}

TEST_F(MainPagesTest, HoverFeedback) {
  PlayMusic();
  HoverInto(Find<TToolButton>(TheMainWindow, "silentReadingButton"));
  // Compared as a whole list, so order matters: the pause comes before the button effect.
  EXPECT_EQ(audio.events, (QStringList{"media:pause", "effect:btn"})) << "a tool-bar button stops the music";

  OpenPageHolding(Find<TToolButton>(TheMainWindow, "methodPracticeButton"));
  PlayMusic();
  HoverInto(Find<TToolButton>(TheMainWindow, "methodPracticeButton"));
  // After PlayMusic a lesson entry button plays only its effect, so the music goes on.
  EXPECT_EQ(audio.events, QStringList{"effect:btn"}) << "a lesson entry button leaves the music";
  EXPECT_TRUE(Find<TLabel>(TheMainWindow, "stageDescription")->Caption().startsWith("    此训练是眼商训练的进一步升华"));
  HoverInto(Find<TToolButton>(TheMainWindow, "lessonResultsButton"));
  EXPECT_TRUE(Find<TLabel>(TheMainWindow, "stageDescription")->Caption().startsWith("    此部分能让训练者非常清晰地看到"));

  OpenPageHolding(Find<TToolButton>(TheMainWindow, "blackWhiteCardButton"));
  HoverInto(Find<TToolButton>(TheMainWindow, "blackWhiteCardButton"));
  EXPECT_EQ(Find<TLabel>(TheMainWindow, "attentionText")->Caption(), "提升注意力和眼睛的内视觉能力。");
  EXPECT_EQ(Find<TLabel>(TheMainWindow, "attentionTimeText")->Caption(), "每天抽出30分钟的时间反复练习。");
  OpenPageHolding(Find<TToolButton>(TheMainWindow, "threeColourCardButton"));
  HoverInto(Find<TToolButton>(TheMainWindow, "threeColourCardButton"));
  EXPECT_TRUE(Find<TLabel>(TheMainWindow, "mandalaText")->Caption().startsWith("眼睛直视屏幕中间的卡30秒钟"));
  OpenPageHolding(Find<TToolBar>(TheMainWindow, "viewSpanToolBar")->Buttons[2]);
  // Cleared so the diamond button's hover is checked on its own, whatever the page switch
  // recorded.
  audio.events.clear();
  HoverInto(Find<TToolBar>(TheMainWindow, "viewSpanToolBar")->Buttons[2]);  // 菱形视幅
  EXPECT_TRUE(Find<TLabel>(TheMainWindow, "mandalaText")->Caption().isEmpty());
  EXPECT_EQ(audio.events, QStringList{"effect:btn"});
  audio.events.clear();
  HoverInto(Find<TToolBar>(TheMainWindow, "viewSpanToolBar")->Buttons[1]);  // 方形视幅: silent
  HoverInto(Find<TToolBar>(TheMainWindow, "viewSpanToolBar")->Buttons[3]);  // 上下左右: silent
  EXPECT_TRUE(audio.events.isEmpty());

  TLabel* label = CourseItem(8);
  OpenPageHolding(label);
  HoverInto(label);
  EXPECT_TRUE(Find<TImage>(TheMainWindow, "courseItemMarker")->Visible());
  // The marker is placed 8 pixels left of and 3 above the label: a label at (100, 50) puts it at
  // (92, 47).
  EXPECT_EQ(Find<TImage>(TheMainWindow, "courseItemMarker")->Left(), label->Left() - 8);
  EXPECT_EQ(Find<TImage>(TheMainWindow, "courseItemMarker")->Top(), label->Top() - 3);
  MoveTo(TheMainWindow, QPoint(4, 4));  // away from the label
  EXPECT_FALSE(Find<TImage>(TheMainWindow, "courseItemMarker")->Visible());
}

// A tool-bar button is drawn lit only while the pointer is over it: a lesson chosen and entered with
// the mouse leaves the buttons drawn as they were, though the page that held the keyboard focus went,
// and though the learner had used the keys before: a click ends their use.
TEST_F(MainPagesTest, AToolButtonIsLitOnlyUnderThePointer) {
  TToolButton* button = Find<TToolButton>(TheMainWindow, "trainingSystemButton");
  // Grabs the button's own pixels, so a lit or framed look shows up as a different image.
  auto look = [button] { return button->grab().toImage(); };
  // The window is active, as on the desktop, so the controls take the keyboard focus.
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == TheMainWindow; }, 20'000));
  // The pointer is parked at (4, 4), away from every button, before the plain look is taken.
  MoveTo(TheMainWindow, QPoint(4, 4));
  const QImage plain = look();
  // One Tab press puts the keys in use before the mouse clicks that follow.
  PressKey(TheMainWindow, Qt::Key_Tab);
  ClickLesson(0);  // the list takes the focus
  Click(Find<TSpeedButton>(TheMainWindow, "enterButton"));  // and goes with its page
  // The stage button is visible only on the lesson entry page, so this proves 进入学习 took effect.
  ASSERT_TRUE(Find<TToolButton>(TheMainWindow, "eyeQuotientStageButton")->isVisible()) << "the lesson entry page";
  EXPECT_EQ(look(), plain) << "the pointer is on 进入学习";
  HoverInto(button);
  EXPECT_NE(look(), plain) << "lit under the pointer";
  MoveTo(TheMainWindow, QPoint(4, 4));
  EXPECT_EQ(look(), plain);
  // With the keys in use, the focus frame shows on the button the learner tabs back to.
  PressKey(TheMainWindow, Qt::Key_Tab);
  // Tab then Shift+Tab returns the focus to the training-system button; the assert below makes
  // sure the frame is looked at on that button.
  PressKey(TheMainWindow, Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_EQ(QApplication::focusWidget(), button);
  EXPECT_NE(look(), plain) << "framed";
}

TEST_F(MainPagesTest, PagesOfOtherPartsOpenThroughTheirHooksAndAnEmptyPageSaysItIsNotOpenYet) {
  Click(Find<TToolButton>(TheMainWindow, "readingButton"));
  // No NotOpenYet label on the reading page means the page was given content.
  EXPECT_EQ(Find<TTabSheet>(TheMainWindow, "readingPage")->findChild<TLabel*>("NotOpenYet"), nullptr) << "the library has its content";
  Click(Find<TToolButton>(TheMainWindow, "studentCentreButton"));
  EXPECT_EQ(Find<TPageControl>(TheMainWindow, "pages")->ActivePage(), Find<TTabSheet>(TheMainWindow, "studentCentrePage"));

  // The empty page is shown directly through ShowPage, without a tool-bar button.
  TheMainWindow->ShowPage(Find<TTabSheet>(TheMainWindow, "emptyAttentionPage"));  // a page with nothing on it
  auto* notice = Find<TTabSheet>(TheMainWindow, "emptyAttentionPage")->findChild<TLabel*>("NotOpenYet");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->Caption(), "暂未开放，敬请期待！");
  EXPECT_TRUE(notice->Visible());
}

TEST_F(MainPagesTest, PickingAnotherGroupSizeUnticksTheOldOne) {
  Click(Find<TToolButton>(TheMainWindow, "silentReadingButton"));
  TRadioGroup* sizes = Find<TRadioGroup>(TheMainWindow, "wordGroupSizeChoice");
  ASSERT_EQ(sizes->Count(), 13);
  // Item 1 is ticked first, so the first pick, 5, has an earlier choice to untick.
  Click(sizes->ItemButton(1));
  for (const int pick : {5, 0, 12, 1}) {
    const int before = sizes->ItemIndex();
    Click(sizes->ItemButton(pick));
    EXPECT_EQ(sizes->ItemIndex(), pick);
    EXPECT_FALSE(sizes->ItemButton(before)->isChecked()) << sizes->Items()[before].toStdString() << " stays ticked";
    // After each pick exactly one button is checked, the picked one.
    for (int i = 0; i < sizes->Count(); ++i) EXPECT_EQ(sizes->ItemButton(i)->isChecked(), i == pick) << i;
    // The setting stores the picked index as text: pick 12 is saved as "12".
    EXPECT_EQ(ReadSetting("字节训练字数"), QString::number(pick));
  }
}

TEST_F(MainPagesTest, TheStudentCentreOpensOnItsLinkPage) {
  auto* centre = Find<TTabSheet>(TheMainWindow, "studentCentrePage")->findChild<StudentCentrePage*>();
  ASSERT_NE(centre, nullptr);
  for (const char* subPage : {"contactButton", "orderButton"}) {
    SCOPED_TRACE(subPage);
    Click(Find<TToolButton>(TheMainWindow, "studentCentreButton"));
    Click(Find<TToolButton>(centre, subPage));
    // Makes sure the sub-page button left the link page, so the check that follows cannot pass
    // without a switch.
    ASSERT_NE(Find<TPageControl>(centre, "subPages")->ActivePage(), Find<TTabSheet>(centre, "linksSheet"));
    // Leaving for another page and coming back must return the centre to its link page.
    Click(Find<TToolButton>(TheMainWindow, "readingButton"));
    Click(Find<TToolButton>(TheMainWindow, "studentCentreButton"));
    EXPECT_EQ(Find<TPageControl>(centre, "subPages")->ActivePage(), Find<TTabSheet>(centre, "linksSheet")) << "the centre opens on its link page";
  }
}

}  // namespace
}  // namespace morva::test
