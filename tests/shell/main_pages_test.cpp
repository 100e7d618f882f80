// The main window's pages: the tool bar switches pages, stops the music and gives the exercises a
// lesson; the training-item labels and the drill pages hand their values to the exercise, intro and
// drill windows; the hover feedback; the meditation tracks and their fall-backs.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "exercises/answer_mark.h"
#include "exercises/drill_window.h"
#include "exercises/exercise_window.h"
#include "exercises/intro_page.h"
#include "exercises/kinds/mandala_card.h"
#include "content/student_centre_page.h"
#include "course/kind_table.h"
#include "course/progress_store.h"
#include "platform/sound.h"
#include "reading/reading_window.h"
#include "shell/course_view.h"
#include "shell/globals.h"
#include "shell/launchers.h"
#include "shell/main_window.h"
#include "services/sounds.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

const QString kChooseLessonFirst = "请先选择左侧的学习课程!";
const QString kGazeText =
    "全脑快速阅读训练中最基础的注意力提升方法，它能让我们的视觉集中能力最大限度地发挥出来，最大限度地提升注意力。";

class MainPagesTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    MakeFreshDatabase();
    DbFilePath = DataPath("area.ck");
    LoadSoundEffects();
    Form1 = new TForm1();
    Form3 = new TForm3();
    Form4 = new TForm4();
    Form5 = new TForm5();
    Form7 = new TForm7();
    Form8 = new TForm8();
    ConnectWindows();
    LoadLessonStates();
    UpdateLessonLockIcons();
    Form1->Show();
    SetDrillCallListener([this](const DrillCall& call) {
      drills.push_back(call);
      stopFlagAtCall = Form8->FStopRequested;
      cardAtCall = int(Form8->Button1->Tag());
    });
  }
  void TearDown() override {
    SetDrillCallListener(nullptr);
    MainMediaPlayer().Close();
    delete Form8;
    delete Form7;
    delete Form5;
    delete Form4;
    delete Form3;
    delete Form1;
    ProgramTest::TearDown();
  }

  // Music playing on the main media player, and the sound record emptied.
  void PlayMusic() {
    MainMediaPlayer().FileName = ProgramPath("sound/bgm.mp3");
    MainMediaPlayer().Open();
    MainMediaPlayer().Play();
    audio.events.clear();
  }
  bool MusicStopped() const { return audio.events.contains("media:pause"); }
  // What the exercise window was given; it is closed at once (its kind runs on its timers).
  struct Started {
    int kind = 0;
    bool practice = false;
    int cells = 0;
  };
  Started RunStoppingExercise(const std::function<void()>& start) {
    Form3->FKind = 0;
    start();
    const Started s{Form3->FKind, Form3->FPracticeMode, Form3->FCellCount};
    if (Form3->Visible()) Form3->Close();
    return s;
  }
  // The kind reached the exercise window: it runs, or it says that it is not open yet.
  bool KindReached(int kind, const Started& s) const {
    return s.kind == kind || dialogs.Asked(QStringLiteral("“%1”暂未开放，敬请期待！").arg(KindInfo(kind).title));
  }
  QDir ProgramFolder() const { return QDir(ProgramPath(".")); }
  // Opens the page that holds the control the way the learner goes there: the tool bar, then the
  // page's own buttons. The course panel's labels need 训练体系, which brings the intro pages back.
  void OpenPageHolding(const QWidget* control) {
    auto within = [control](const QWidget* page) { return page->isAncestorOf(control); };
    if (within(Form1->Panel12)) {
      Click(Form1->ToolButton1);
      Form3->FShowIntro = false;
    } else if (within(Form1->bskntbsht1)) {  // the lesson entry page: a lesson, then 进入学习
      Click(Form1->ToolButton1);
      ClickAt(Form1->CategoryButtons1, Form1->CategoryButtons1->ItemRect(0, 0).center());
      Click(Form1->SpeedButton11);
    } else if (within(Form1->bsSkinTabSheet2)) {
      Click(Form1->ToolButton16);
      Form3->FShowIntro = false;
    } else if (within(Form1->bskntbsht6)) {
      Click(Form1->ToolButton4);
    } else if (within(Form1->bskntbsht10)) {
      Click(Form1->ToolButton18);
    } else if (within(Form1->TabSheet12)) {
      Click(Form1->ToolButton5);
    } else if (within(Form1->TabSheet10)) {
      Click(Form1->ToolButton5);
      Click(Form1->ToolButton42);
    } else if (within(Form1->TabSheet11)) {
      Click(Form1->ToolButton5);
      Click(Form1->ToolButton40);
    } else if (within(Form1->ts1)) {
      Click(Form1->ToolButton8);
    }
  }

  std::vector<DrillCall> drills;
  bool stopFlagAtCall = true;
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
      {Form1->ToolButton1, nullptr, false, true},           {Form1->ToolButton2, Form1->bskntbsht2, false, true},
      {Form1->ToolButton16, Form1->bsSkinTabSheet2, true, true}, {Form1->ToolButton5, Form1->TabSheet12, false, true},
      {Form1->ToolButton4, Form1->bskntbsht6, true, true},  {Form1->ToolButton18, Form1->bskntbsht10, true, true},
      {Form1->ToolButton8, Form1->ts1, true, true},         {Form1->ToolButton17, Form1->bskntbsht5, false, true},
      {Form1->ToolButton3, Form1->bskntbsht3, false, true}, {Form1->ToolButton14, Form1->bskntbsht8, false, true},
  };
  // The pointer on its way to any of them stops the music too (学员中心's click alone would not).
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button->Caption().toStdString());
    CurrentLesson = -1;
    Form1->ShowLessonPanel();
    PlayMusic();
    Click(c.button);
    if (c.page) {
      EXPECT_FALSE(Form1->Panel12->Visible());
      EXPECT_TRUE(Form1->PageControl1->Visible());
      EXPECT_EQ(Form1->PageControl1->ActivePage(), c.page);
    } else {
      EXPECT_TRUE(Form1->Panel12->Visible());
      EXPECT_FALSE(Form1->PageControl1->Visible());
    }
    EXPECT_EQ(CurrentLesson, c.setsLesson ? 0 : -1);
    EXPECT_EQ(MusicStopped(), c.stopsMusic);
  }
  CurrentLesson = 7;
  Click(Form1->ToolButton4);
  EXPECT_EQ(CurrentLesson, 7) << "a chosen lesson stays";
}

TEST_F(MainPagesTest, TheMenuPageLetsTheLabelsStartWithoutALessonUntilTheCoursePanelIsBack) {
  Form3->FShowIntro = false;
  Click(Form1->ToolButton16);
  EXPECT_EQ(EyeMenuEntered, 1);
  EXPECT_TRUE(Form3->FShowIntro);

  Form3->FShowIntro = false;  // as the mandala card's next button leaves it
  const Started s = RunStoppingExercise([] { Click(Form1->MenuItemLabels[0]); });
  EXPECT_TRUE(KindReached(1, s));
  EXPECT_FALSE(dialogs.Asked(kChooseLessonFirst));

  Click(Form1->ToolButton1);
  EXPECT_EQ(EyeMenuEntered, -1);
  EXPECT_TRUE(Form3->FShowIntro);
  EXPECT_TRUE(Form1->Panel12->Visible());
}

TEST_F(MainPagesTest, AKindLabelBeforeAnyLessonAsksForOneAndOnlyKindOneLeavesTheLessonUnchosen) {
  Click(Form1->CourseItemLabels[0]);  // 横向之字
  EXPECT_TRUE(dialogs.Asked(kChooseLessonFirst));
  EXPECT_EQ(CurrentLesson, -1);
  EXPECT_TRUE(Form1->Panel12->Visible());
  EXPECT_FALSE(Form3->Visible());
  CurrentLesson = -1;
  Click(Form1->CourseItemLabels[1]);  // 纵向之字
  EXPECT_EQ(CurrentLesson, 0);
  EXPECT_FALSE(Form3->Visible());
}

// The kind each training-item caption stands for, written out here so that a swapped pair of labels fails.
const std::pair<const char*, int> kKindOfCaption[] = {
    {"横向之字", 1}, {"纵向之字", 2}, {"8字形", 3},     {"对角线", 4},   {"小鹿乱撞", 5},  {"一箭双雕", 6},
    {"数字闪卡", 7}, {"字符闪卡", 8}, {"字母闪卡", 9},  {"综合闪卡", 10}, {"舒尔特表", 11}, {"与众不同", 12},
    {"曼陀罗卡", 13}, {"物归原位", 14}, {"句群挑一", 15}, {"图组闪视", 16}, {"色卡还序", 17}, {"图片配对", 18},
};

template <size_t N>
TLabel* LabelCaptioned(const std::array<TLabel*, N>& labels, const QString& caption) {
  for (TLabel* label : labels)
    if (QString(label->Caption()).remove(u' ') == caption) return label;
  return nullptr;
}

TEST_F(MainPagesTest, EveryKindLabelStartsTheKindOfItsCaptionInPracticeMode) {
  SelectedLessonItem = 0;
  CurrentLesson = 0;
  Form3->FShowIntro = false;
  for (const auto& [caption, kind] : kKindOfCaption) {
    SCOPED_TRACE(caption);
    TLabel* label = LabelCaptioned(Form1->CourseItemLabels, QString::fromUtf8(caption));
    ASSERT_NE(label, nullptr) << "on the course panel";
    Form3->FPracticeMode = false;
    const int other = kind % 18 + 1;
    OpenPageHolding(label);
    Form3->SetKindMark(other, 1);
    const Started s = RunStoppingExercise([label] { Click(label); });
    EXPECT_TRUE(KindReached(kind, s));
    EXPECT_TRUE(Form3->FPracticeMode);
    EXPECT_EQ(Form3->ButtonGroup1->ImageIndex(other - 1), -1) << "the marks are cleared first";
  }
  // The menu page's labels start the same kinds; the Schulte table and the mandala card are not on it.
  for (const auto& [caption, kind] : kKindOfCaption) {
    SCOPED_TRACE(caption);
    TLabel* label = LabelCaptioned(Form1->MenuItemLabels, QString::fromUtf8(caption));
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
  EyeMenuEntered = 1;
  Form3->FShowIntro = false;
  Form3->btn1->SetTag(5);
  Form3->FUsedMandalas = "97,98,";
  Form3->FUsedPictureGroups = "99,";
  RunStoppingExercise([] { Click(Form1->CourseItemLabels[12]); });  // 曼陀罗卡
  EXPECT_LE(Form3->btn1->Tag(), 2) << "the practice cycle starts again at picture 1";
  EXPECT_FALSE(Form3->FUsedMandalas.contains("97,98,"));
  EXPECT_EQ(Form3->FUsedPictureGroups, "99,");
  RunStoppingExercise([] { Click(Form1->CourseItemLabels[15]); });  // 图组闪视
  EXPECT_FALSE(Form3->FUsedPictureGroups.contains("99,"));
}

TEST_F(MainPagesTest, AReadingLabelOpensTheLessonEntryPageWithItsChecks) {
  const int modeBefore = Form5->FMode;
  Click(Form1->CourseItemLabels[18]);  // 线式阅读
  EXPECT_TRUE(dialogs.Asked("请先在左边列表选择学习课程!"));
  EXPECT_TRUE(Form1->Panel12->Visible());
  Form1->CategoryButtons1->ClickItem(0, 0);
  Click(Form1->CourseItemLabels[21]);  // 自主阅读
  EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->bskntbsht1);
  EXPECT_TRUE(Form1->PageControl1->Visible());
  EXPECT_EQ(Form5->FMode, modeBefore) << "no reading mode starts";
  EXPECT_FALSE(Form5->isVisible());
}

TEST_F(MainPagesTest, SchulteButtonsHandTheirCellCountInPracticeMode) {
  Click(Form1->ToolButton4);
  Form3->FShowIntro = false;
  const int counts[] = {12, 16, 25, 30, 36, 40, 49, 56, 64, 72};
  ASSERT_EQ(Form1->ToolBar7->Buttons.size(), 10u);
  for (size_t i = 0; i < 10; ++i) {
    TToolButton* b = Form1->ToolBar7->Buttons[i];
    EXPECT_EQ(b->Caption(), QStringLiteral("%1表").arg(counts[i]));
    PlayMusic();
    Form3->FPracticeMode = false;
    const Started s = RunStoppingExercise([b] { Click(b); });
    EXPECT_EQ(s.kind, 11) << counts[i];
    EXPECT_EQ(s.cells, counts[i]);
    EXPECT_TRUE(s.practice);
    EXPECT_TRUE(MusicStopped());
  }
  // The course panel's 舒尔特表 runs with the last count.
  OpenPageHolding(Form1->CourseItemLabels[10]);
  const Started s = RunStoppingExercise([] { Click(Form1->CourseItemLabels[10]); });
  EXPECT_EQ(s.cells, 72);
}

TEST_F(MainPagesTest, TheMandalaPageStopsTheExerciseTimersAndRestartsTheCycle) {
  Form3->Timer1.SetEnabled(true);
  Form3->Timer2.SetEnabled(true);
  Form3->Timer3.SetEnabled(true);
  Form3->btn1->SetTag(4);
  Click(Form1->ToolButton18);
  EXPECT_FALSE(Form3->Timer1.Enabled() || Form3->Timer2.Enabled() || Form3->Timer3.Enabled());
  EXPECT_EQ(Form3->btn1->Tag(), 1);
  EXPECT_TRUE(Form1->Label45->Caption().startsWith("集中注意力，加强提升内视觉能力。"));

  // 曼陀罗卡 on the page empties the used list but goes on with the cycle where it stands.
  InstallShippedPictures();
  Form3->FUsedMandalas = "97,98,";
  Form3->FShowIntro = false;
  Form3->btn1->SetTag(3);
  int card = 0;
  QString usedAtStart;
  const Started s = RunStoppingExercise([&] {
    Click(Form1->btn1);
    if (auto* kind = dynamic_cast<MandalaCardKind*>(Form3->Runner())) card = kind->card;
    usedAtStart = Form3->FUsedMandalas;
  });
  EXPECT_EQ(s.kind, 13);
  EXPECT_TRUE(Form3->FPracticeMode);
  EXPECT_EQ(card, 3) << "the cycle is not started again";
  EXPECT_EQ(Form3->btn1->Tag(), 4);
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
  const Case cases[] = {
      {"三色卡", [] { return Form1->btn2; }, DrillCall::ColourCard, 30, 0, true, "三色卡"},
      {"固点凝视", [] { return Form1->ToolButton41; }, DrillCall::AfterImage, 0, 60, false, nullptr},
      {"黑白卡 1", [] { return Form1->ToolBar4->Buttons[0]; }, DrillCall::AfterImage, 2, 60, true, nullptr},
      {"黑白卡 2", [] { return Form1->ToolBar4->Buttons[1]; }, DrillCall::AfterImage, 3, 60, true, nullptr},
      {"黑白卡 3", [] { return Form1->ToolBar4->Buttons[2]; }, DrillCall::AfterImage, 1, 60, true, nullptr},
      {"黑白卡 4", [] { return Form1->ToolBar4->Buttons[3]; }, DrillCall::AfterImage, 4, 60, true, nullptr},
      {"圆形视幅", [] { return Form1->ToolBar5->Buttons[0]; }, DrillCall::ExpandingFigure, 0, 0, true, nullptr},
      {"方形视幅", [] { return Form1->ToolBar5->Buttons[1]; }, DrillCall::ExpandingFigure, 1, 0, true, nullptr},
      {"菱形视幅", [] { return Form1->ToolBar5->Buttons[2]; }, DrillCall::ExpandingFigure, 2, 0, true, nullptr},
      {"上下左右", [] { return Form1->ToolBar5->Buttons[3]; }, DrillCall::SpanExpansion, 0, 0, true, "视幅扩展"},
      {"四周来回", [] { return Form1->ToolBar5->Buttons[4]; }, DrillCall::SpanExpansion, 1, 0, true, "视幅扩展"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drills.clear();
    Form8->FStopRequested = true;
    Form8->Button1->SetTag(7);
    Form7->lbl1->SetCaption({});
    OpenPageHolding(c.control());
    PlayMusic();
    const uint64_t before = Now();
    Click(c.control());
    ASSERT_EQ(drills.size(), 1u);
    EXPECT_EQ(drills[0].kind, c.kind);
    EXPECT_EQ(drills[0].first, c.first);
    EXPECT_EQ(drills[0].second, c.second);
    EXPECT_EQ(MusicStopped(), c.stopsMusic);
    if (c.introTitle) {
      EXPECT_EQ(Form7->lbl1->Caption(), QString::fromUtf8(c.introTitle));
      EXPECT_GE(Now() - before, 3000u) << "the intro page counts down its 3 seconds first";
    } else {
      EXPECT_TRUE(Form7->lbl1->Caption().isEmpty());
    }
    if (c.kind == DrillCall::ColourCard) {
      EXPECT_EQ(cardAtCall, 0) << "the cards begin with the first";
    }
    if (c.kind != DrillCall::AfterImage) {
      EXPECT_FALSE(stopFlagAtCall);
    }
  }
  EXPECT_EQ(Form7->Label2->Caption(), "作用：清晰余光去扩展视幅的宽度、广度，提高眼晴对文字的敏锐性和捕捉能力！");
}

TEST_F(MainPagesTest, AttentionPagesSwitchAndTheBackButtonsStopTheMusic) {
  Click(Form1->ToolButton5);
  EXPECT_EQ(Form1->Label56->Caption(), kGazeText);
  EXPECT_EQ(Form1->Label63->Caption(), "每天早、中、晚各训练一次，每次10～15分钟。");
  PlayMusic();
  Click(Form1->ToolButton40);
  EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->TabSheet11);
  EXPECT_FALSE(MusicStopped()) << "opening the meditation page leaves the music alone";
  Click(Form1->Button7);
  EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->TabSheet12);
  EXPECT_TRUE(MusicStopped());
  Click(Form1->ToolButton42);
  EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->TabSheet10);
  PlayMusic();
  Click(Form1->Button6);
  EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->TabSheet12);
  EXPECT_TRUE(MusicStopped());
}

TEST_F(MainPagesTest, MeditationTracksPlayTheirFileOrItsFallback) {
  struct Case {
    int track;
    QStringList present;  // files in the sound folder
    QString plays;        // file name opened; empty: nothing opens
  };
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
    for (const QString& f : QDir(ProgramPath("sound")).entryList(QDir::Files)) {
      if (f != "bgm.mp3") QFile::remove(ProgramPath("sound/" + f));
    }
    for (const QString& f : c.present) {
      QFile file(ProgramPath("sound/" + f));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    OpenPageHolding(Form1->MeditationButtons[size_t(c.track)]);
    PlayMusic();
    dialogs.asked.clear();
    Click(Form1->MeditationButtons[size_t(c.track)]);
    EXPECT_TRUE(MusicStopped());
    if (c.plays.isEmpty()) {
      EXPECT_FALSE(audio.events.contains("media:play"));
      ASSERT_EQ(dialogs.asked.size(), 1u);
      EXPECT_TRUE(dialogs.asked[0].text.startsWith("无法打开媒体文件：")) << dialogs.asked[0].text.toStdString();
      EXPECT_FALSE(MainMediaPlayer().IsOpen()) << "a failed open leaves no player behind";
    } else {
      EXPECT_TRUE(audio.events.contains("media:open:" + c.plays));
      EXPECT_EQ(audio.events.last(), "media:play");
      EXPECT_TRUE(MediaFilePath.endsWith(c.plays));
    }
  }
}

TEST_F(MainPagesTest, HoverFeedback) {
  PlayMusic();
  HoverInto(Form1->ToolButton17);
  EXPECT_EQ(audio.events, (QStringList{"media:pause", "effect:btn"})) << "a tool-bar button stops the music";

  OpenPageHolding(Form1->ToolButton7);
  PlayMusic();
  HoverInto(Form1->ToolButton7);
  EXPECT_EQ(audio.events, QStringList{"effect:btn"}) << "a lesson entry button leaves the music";
  EXPECT_TRUE(Form1->Label53->Caption().startsWith("    此训练是眼商训练的进一步升华"));
  HoverInto(Form1->ToolButton19);
  EXPECT_TRUE(Form1->Label53->Caption().startsWith("    此部分能让训练者非常清晰地看到"));

  OpenPageHolding(Form1->ToolButton42);
  HoverInto(Form1->ToolButton42);
  EXPECT_EQ(Form1->Label56->Caption(), "提升注意力和眼睛的内视觉能力。");
  EXPECT_EQ(Form1->Label63->Caption(), "每天抽出30分钟的时间反复练习。");
  OpenPageHolding(Form1->btn2);
  HoverInto(Form1->btn2);
  EXPECT_TRUE(Form1->Label45->Caption().startsWith("眼睛直视屏幕中间的卡30秒钟"));
  OpenPageHolding(Form1->ToolBar5->Buttons[2]);
  audio.events.clear();
  HoverInto(Form1->ToolBar5->Buttons[2]);  // 菱形视幅
  EXPECT_TRUE(Form1->Label45->Caption().isEmpty());
  EXPECT_EQ(audio.events, QStringList{"effect:btn"});
  audio.events.clear();
  HoverInto(Form1->ToolBar5->Buttons[1]);  // 方形视幅: silent
  HoverInto(Form1->ToolBar5->Buttons[3]);  // 上下左右: silent
  EXPECT_TRUE(audio.events.isEmpty());

  TLabel* label = Form1->CourseItemLabels[7];
  OpenPageHolding(label);
  HoverInto(label);
  EXPECT_TRUE(Form1->Image7->Visible());
  EXPECT_EQ(Form1->Image7->Left(), label->Left() - 8);
  EXPECT_EQ(Form1->Image7->Top(), label->Top() - 3);
  MoveTo(Form1, QPoint(4, 4));  // away from the label
  EXPECT_FALSE(Form1->Image7->Visible());
}

TEST_F(MainPagesTest, PagesOfOtherPartsOpenThroughTheirHooksAndAnEmptyPageSaysItIsNotOpenYet) {
  int libraryOpened = 0;
  bool centreOpenedBeforePage = false;
  Form1->OnArticleLibraryOpen = [&] { ++libraryOpened; };
  Form1->OnStudentCentreOpen = [&] { centreOpenedBeforePage = Form1->PageControl1->ActivePage() != Form1->bskntbsht8; };
  Click(Form1->ToolButton3);
  EXPECT_EQ(libraryOpened, 1);
  EXPECT_EQ(Form1->bskntbsht3->findChild<TLabel*>("NotOpenYet"), nullptr) << "the library has its content";
  Click(Form1->ToolButton14);
  EXPECT_TRUE(centreOpenedBeforePage);
  EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->bskntbsht8);

  Form1->ShowPage(Form1->bskntbsht4);  // a page with nothing on it
  auto* notice = Form1->bskntbsht4->findChild<TLabel*>("NotOpenYet");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->Caption(), "暂未开放，敬请期待！");
  EXPECT_TRUE(notice->Visible());
}

TEST_F(MainPagesTest, TheStudentCentreOpensOnItsLinkPage) {
  auto* centre = Form1->bskntbsht8->findChild<StudentCentrePage*>();
  ASSERT_NE(centre, nullptr);
  centre->ToolButton32Click();
  Click(Form1->ToolButton14);
  EXPECT_EQ(centre->PageControl3->ActivePage(), centre->TabSheet13);
}

}  // namespace
}  // namespace morva::test
