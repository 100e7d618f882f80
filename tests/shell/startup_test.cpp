// The road from start to the main window: the start window comes first and runs modally, the main
// window is made once the learner enters; the start window's buttons lead on or end the program, the database is found, made from the shipped seed
// or refused, and a second copy is turned away.
#include <QApplication>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include "exercises/exercise_window.h"
#include "platform/database.h"
#include "platform/settings_store.h"
#include "platform/paths.h"
#include "platform/single_instance.h"
#include "course/database_file.h"
#include "course/database_schema.h"
#include "shell/course_view.h"
#include "shell/globals.h"
#include "services/settings.h"
#include "services/web.h"
#include "services/window_pictures.h"
#include "shell/start_window.h"
#include "shell/main_window.h"
#include "course/progress_store.h"
#include "shell/winmain.h"
#include "tests/shell/main_window_roles.h"
#include "tests/support/harness.h"
#include "support/web_double.h"

namespace morva::test {
namespace {

// The fixed start of the database failure message; the unreadable-database test builds each full
// expected text from it by adding the file line and the cause.
const QString kDatabaseFailure = "数据库读取文件失败!请检查是否文件存在,或者重新安装程序！";
const QString kAlreadyRunning = "已经有一个培训系统在运行中，不能再重复运行！";

// Hashes the whole file with SHA-256 and returns an empty array when the file cannot be opened, so
// two missing files compare equal; the "nothing at all" case relies on that when it checks the
// file was left as it was.
QByteArray FileDigest(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Each test scripts the learner with When actions before calling Run; the actions write into the
// fields below, and the test checks those fields once Run returns.
class StartupTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // The temporary folder is handed to RunProgram as the single-instance lock folder, so every
    // run needs it to exist.
    ASSERT_TRUE(lockDir_.isValid());
  }
  // Runs the program; the learner's actions are scripted before.
  void Run() { RunProgram({lockDir_.path()}); }
  // Fires once the start window is visible: records whether any other window existed yet and how
  // many messages came before the learner entered, then clicks enter.
  void EnterWhenStartWindowShows() {
    When([] { return TheStartWindow && TheStartWindow->isVisible(); }, "click enter",
         [this] {
           startWindowSeenBeforeOtherWindows_ = TheExerciseWindow == nullptr && TheMainWindow == nullptr;
           messagesBeforeEnter_ = int(dialogs.asked.size());
           Click(Find<TButton>(TheStartWindow, "enterButton"));
         });
  }
  // Waits for the end of the fade-in (alpha 255), not just for visibility, then records the time
  // and the image index of every item in the first lesson category before closing the window to
  // end the run.
  void QuitWhenMainWindowIsOpaque() {
    When([] { return TheMainWindow && TheMainWindow->isVisible() && TheMainWindow->AlphaBlendValue() == 255; }, "main window shown",
         [this] {
           mainShownAt_ = Now();
           for (const auto& item : Find<TCategoryButtons>(TheMainWindow, "lessonList")->Categories.front().Items) icons_.push_back(item.ImageIndex);
           TheMainWindow->Close();
         });
  }
  QTemporaryDir lockDir_;
  bool startWindowSeenBeforeOtherWindows_ = false;
  int messagesBeforeEnter_ = -1;
  uint64_t mainShownAt_ = 0;
  std::vector<int> icons_;
};

// The seed marks lesson 0 as passed; the program copies it to area.ck, so the first two of the 20
// lessons show as open (the passed one and the next) and the rest as locked.
TEST_F(StartupTest, EnterLeadsToTheMainWindowWithTheIconsOfTheStoredProgress) {
  MakeFreshDatabase(ProgramPath("data.mdb"));
  {
    auto seed = Database::Open(ProgramPath("data.mdb"));
    seed->Exec("insert into lession_state (dj, lession_idx, passed) values (1, 0, 1)");
  }
  EnterWhenStartWindowShows();
  QuitWhenMainWindowIsOpaque();
  Run();

  EXPECT_TRUE(startWindowSeenBeforeOtherWindows_) << "the start window comes before every other window";
  ASSERT_EQ(icons_.size(), 20u);
  EXPECT_EQ(icons_[0], kOpenLessonImage);
  EXPECT_EQ(icons_[1], kOpenLessonImage);
  for (size_t i = 2; i < icons_.size(); ++i) EXPECT_EQ(icons_[i], kLockedLessonImage) << i;
  EXPECT_GE(mainShownAt_, 1000u) << "the main window fades in one second after it shows";
  // The seed was copied, not moved: the program folder may be read-only.
  EXPECT_TRUE(QFile::exists(DataPath("area.ck")));
  EXPECT_TRUE(QFile::exists(ProgramPath("data.mdb")));
  EXPECT_TRUE(dialogs.asked.empty());
}

// The garbage area.ck would raise the database message if it were opened, so an empty message list
// after close proves the lesson states were never read.
TEST_F(StartupTest, TheCloseButtonEndsTheProgramBeforeTheMainWindowShows) {
  QFile corrupt(DataPath("area.ck"));  // would give the database message if it were read
  ASSERT_TRUE(corrupt.open(QIODevice::WriteOnly));
  corrupt.write("not a database");
  corrupt.close();
  bool mainEverShown = false;
  When([] { return TheStartWindow && TheStartWindow->isVisible(); }, "click close", [] { Click(Find<TSpeedButton>(TheStartWindow, "closeButton")); });
  When([&] { return TheMainWindow && TheMainWindow->isVisible(); }, "main window seen", [&] { mainEverShown = true; });
  Run();
  EXPECT_FALSE(mainEverShown);
  EXPECT_TRUE(dialogs.asked.empty()) << "the lesson states must not be read";
}

// Three ways area.ck can be unusable, each paired by name with the cause line the message must end
// with; each case must have a matching cause.
TEST_F(StartupTest, AnUnreadableDatabaseIsReportedAndLeftAsItWas) {
  struct Case {
    const char* name;
    std::function<void(StartupTest&)> prepare;
  };
  struct Cause {
    const char* name;
    const char* line;
  };
  const Cause causes[] = {{"garbage", "（文件已损坏或不是数据库）"},
                          {"foreign database", "（不是本程序的数据库）"},
                          {"nothing at all", "（文件不存在）"}};
  const Case cases[] = {
      {"garbage", [](StartupTest& t) {
         QFile f(t.DataPath("area.ck"));
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         f.write(QByteArray(5000, 'x'));
       }},
      {"foreign database", [](StartupTest& t) {
         auto db = Database::Open(t.DataPath("area.ck"), Database::Mode::ReadWrite, true);
         db->Exec("create table notes (id integer primary key, body text)");
       }},
      {"nothing at all", [](StartupTest&) {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from no file; "nothing at all" then leaves it missing.
    QFile::remove(DataPath("area.ck"));
    c.prepare(*this);
    // The digest before the run must equal the one after, so the program may not repair, replace
    // or create the file; for a missing file both digests are empty.
    const QByteArray before = FileDigest(DataPath("area.ck"));
    dialogs.asked.clear();
    bool mainEverShown = false;
    EnterWhenStartWindowShows();
    When([&] { return TheMainWindow && TheMainWindow->isVisible(); }, "main window seen", [&] { mainEverShown = true; });
    Run();
    // Drops the "main window seen" action, which never fires here, so it does not carry into the
    // next case's run.
    Scheduler::Instance().ClearActions();
    EXPECT_EQ(messagesBeforeEnter_, 0) << "the database is read once the start window has been left";
    ASSERT_EQ(dialogs.asked.size(), 1u);
    // The message keeps its text and names the file and the cause on a line of its own.
    const QString cause = QString::fromUtf8(std::find_if(std::begin(causes), std::end(causes), [&](const Cause& k) {
                                              return QString(k.name) == c.name;
                                            })->line);
    // The full text is the fixed message, a newline, the file label and path, then the cause
    // string directly after.
    EXPECT_EQ(dialogs.asked[0].text, kDatabaseFailure + "\n文件：" + DataPath("area.ck") + cause);
    EXPECT_EQ(dialogs.asked[0].caption, "温馨提示");
    EXPECT_EQ(dialogs.asked[0].Icon(), MB_ICONWARNING);
    EXPECT_FALSE(mainEverShown);
    EXPECT_EQ(FileDigest(DataPath("area.ck")), before);
    // Resets the application between the runs made within this one test.
    Application->Reset();
  }
}

// A child process copies a read-only seed; its exit code tells the parent which step failed, as
// listed in the expectation's message.
TEST_F(StartupTest, TheCopyOfAReadOnlySeedCanBeWrittenByTheLearner) {
  // A program folder on read-only media ships data.mdb without write permission.
  QTemporaryDir place;
  ASSERT_TRUE(QFile::setPermissions(place.path(), QFile::Permissions(0x7777)));  // the learner may write here
  const QString seed = place.filePath("data.mdb"), target = place.filePath("area.ck");
  MakeFreshDatabase(seed);
  // The seed is readable by everyone and writable by no one, so the copy can only pass the access
  // check if it ends up writable although its source is not.
  ASSERT_TRUE(QFile::setPermissions(seed, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  // Permissions do not bind root: the copy is made by a learner's account.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group is changed before the user, since after setuid an unprivileged process could no
    // longer change its group.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    if (!CopySeedDatabase(seed, target)) _exit(2);
    // setuid changed the real ids as well, so access checks read and write rights as the
    // unprivileged account.
    _exit(access(QFile::encodeName(target).constData(), R_OK | W_OK) == 0 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: area.ck read-only, 2: no copy, 3: no learner's account";
  // The copy must match the seed byte for byte.
  EXPECT_EQ(FileDigest(target), FileDigest(seed));
}

// A data folder without area.ck beside a program folder that has one (the program folder became
// read-only, say): the learner's progress is carried over, with its log, and the learner is told.
TEST_F(StartupTest, TheProgressInTheProgramFolderIsCarriedOverNotTheSeed) {
  // Both the seed and a program-folder area.ck exist while the data folder has none, so the
  // program must choose the learner's file over the seed.
  MakeFreshDatabase(ProgramPath("data.mdb"));
  MakeFreshDatabase(ProgramPath("area.ck"));
  // Kept open, so that the row stays in the log while the program copies the file.
  auto db = Database::Open(ProgramPath("area.ck"));
  // With the write-ahead log and automatic checkpoints off, the inserted row stays in area.ck-wal;
  // a copy of area.ck alone would lose it, so lesson 2 showing open proves the log came along.
  db->UseWriteAheadLog();
  db->Exec("PRAGMA wal_autocheckpoint=0");
  db->Exec("insert into lession_state (dj, lession_idx, passed) values (1, 0, 1)");
  ASSERT_TRUE(QFile::exists(ProgramPath("area.ck-wal")));
  EnterWhenStartWindowShows();
  QuitWhenMainWindowIsOpaque();
  Run();
  ASSERT_EQ(icons_.size(), 20u);
  EXPECT_EQ(icons_[1], kOpenLessonImage) << "lesson 1 passed: lesson 2 stays open";
  // Exactly one message, and it names the new location in the data folder.
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_TRUE(dialogs.asked[0].text.contains(DataPath("area.ck")));
  // Preparing the files again now finds the carried-over file in the data folder and reports it as
  // existing.
  EXPECT_EQ(PrepareDatabaseFile(ProgramPath(""), DataPath("")), DatabaseOrigin::Existing);
}

// Lesson 4 passed in the existing file opens lessons 4 and 5 and leaves 6 locked, while the seed's
// digest must stay as it was.
TEST_F(StartupTest, AnExistingDatabaseIsUsedAndTheSeedLeftUntouched) {
  MakeFreshDatabase(ProgramPath("data.mdb"));
  MakeFreshDatabase();
  {
    auto db = Database::Open(DataPath("area.ck"));
    db->Exec("insert into lession_state (dj, lession_idx, passed) values (1, 4, 1)");
  }
  const QByteArray seed = FileDigest(ProgramPath("data.mdb"));
  EnterWhenStartWindowShows();
  QuitWhenMainWindowIsOpaque();
  Run();
  ASSERT_EQ(icons_.size(), 20u);
  EXPECT_EQ(icons_[4], kOpenLessonImage);
  EXPECT_EQ(icons_[5], kOpenLessonImage);
  EXPECT_EQ(icons_[6], kLockedLessonImage);
  EXPECT_EQ(FileDigest(ProgramPath("data.mdb")), seed);
}

// Once faded in, the test moves to the lesson entry page, makes the window transparent and resizes
// it; the resize must bring back the course panel and run a fresh one-second fade.
TEST_F(StartupTest, EachResizeBringsBackTheCoursePanelAndStartsTheFadeInAgain) {
  MakeFreshDatabase();
  bool coursePanel = false, pageOfResize = false;
  uint64_t opaqueAfterResize = 0;
  EnterWhenStartWindowShows();
  When([] { return TheMainWindow && TheMainWindow->isVisible() && TheMainWindow->AlphaBlendValue() == 255; }, "main window shown", [&] {
    ClickLesson(0);
    Click(Find<TSpeedButton>(TheMainWindow, "enterButton"));  // on the lesson entry page
    ASSERT_TRUE(Find<TPageControl>(TheMainWindow, "pages")->Visible());
    // Alpha goes back to 0 so the second wait for 255 measures a new fade, not the finished first
    // one.
    TheMainWindow->SetAlphaBlendValue(0);
    const uint64_t resizedAt = Now();
    TheMainWindow->SetBounds(0, 0, 1200, 740);
    coursePanel = Find<TPanel>(TheMainWindow, "coursePanel")->Visible() && !Find<TPageControl>(TheMainWindow, "pages")->Visible();
    // After the resize the hidden page control's active page is expected to be the mandala page.
    pageOfResize = Find<TPageControl>(TheMainWindow, "pages")->ActivePage() == Find<TTabSheet>(TheMainWindow, "mandalaPage");
    // The 928 x 690 panel is centred: (1200 - 928) / 2 = 136 and (740 - 690) / 2 = 25, so it sits
    // at (136, 25).
    EXPECT_EQ(Find<TPanel>(TheMainWindow, "mainPanel")->geometry(), QRect((1200 - 928) / 2, (740 - 690) / 2, 928, 690));
    When([] { return TheMainWindow->AlphaBlendValue() == 255; }, "opaque again", [&, resizedAt] {
      opaqueAfterResize = Now() - resizedAt;
      TheMainWindow->Close();
    });
  });
  Run();
  EXPECT_TRUE(coursePanel);
  EXPECT_TRUE(pageOfResize);
  // On the harness clock the fade after the resize takes exactly 1000 ms.
  EXPECT_EQ(opaqueAfterResize, 1000u);
}

// A lock path inside a folder that does not exist cannot be taken: the program shows one message
// with no icon, exits with 0 and never sets a main form.
TEST_F(StartupTest, ALockThatCannotBeTakenEndsTheStartWithItsOwnMessage) {
  QTemporaryDir parent;
  EXPECT_EQ(RunProgram({parent.filePath("no/such/folder")}), 0);
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].text, "启动程序失败，请重新运行程序！");
  EXPECT_EQ(dialogs.asked[0].caption, "温馨提示");
  EXPECT_EQ(dialogs.asked[0].Icon(), 0);
  EXPECT_EQ(Application->MainForm, nullptr);
}

// Missing values give interval 3, size 1 and sound on; valid values are used as written;
// non-numeric, negative or trailing-character values and a size of 99 fall back, and sound is off
// only for "0".
TEST_F(StartupTest, WordGroupSettingsFallBackToTheirDefaults) {
  MakeFreshDatabase();
  struct Case {
    const char* interval;
    const char* size;
    const char* sound;
    int wantInterval, wantSize;
    bool wantSound;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, 3, 1, true},
      {"7", "12", "0", 7, 12, false},
      {"abc", "99", "", 3, 1, true},
      {"-1", "4x", "1", 3, 1, true},
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh settings file holding only the keys it writes.
    QFile::remove(SettingsPath());
    SettingsStore store(SettingsPath());
    if (c.interval) store.Write("字节训练显示间隔", c.interval);
    if (c.size) store.Write("字节训练字数", c.size);
    if (c.sound) store.Write("字节训练音效", c.sound);
    // Sentinels that no case expects, so a read that never happened fails the checks.
    int interval = -9, size = -9;
    bool sound = false;
    When([] { return TheStartWindow && TheStartWindow->isVisible(); }, "enter", [] { Click(Find<TButton>(TheStartWindow, "enterButton")); });
    When([] { return TheMainWindow && TheMainWindow->isVisible(); }, "read settings", [&] {
      interval = TheMainWindow->WordGroupIntervalIndex();
      size = TheMainWindow->WordGroupSizeIndex();
      sound = TheMainWindow->WordGroupSound();
      TheMainWindow->Close();
    });
    Run();
    Application->Reset();
    EXPECT_EQ(interval, c.wantInterval) << (c.interval ? c.interval : "(missing)");
    EXPECT_EQ(size, c.wantSize);
    EXPECT_EQ(sound, c.wantSound);
  }
}

// A settings file the program can't use: it starts with the defaults, says so once in Chinese before
// the start window, goes on to the main window and leaves the file as it was.
TEST_F(StartupTest, ASettingsFileThatCannotBeUsedGivesTheDefaultsAndOneMessage) {
  // Two unusable settings paths: a folder standing where the file should be, and a file grown to
  // 60 << 20 = 62,914,560 bytes after one valid write.
  MakeFreshDatabase();
  const QString kSettingsProblem = "无法读取或保存设置文件“%1”，程序将使用默认设置运行，本次更改的设置不会保存。";
  struct Case {
    const char* what;
    std::function<void()> make;
  } cases[] = {
      {"a folder", [] { ASSERT_TRUE(QDir().mkpath(SettingsPath())); }},
      {"60 MB",
       [] {
         SettingsStore(SettingsPath()).Write("字节训练显示间隔", "7");
         ASSERT_TRUE(QFile::resize(SettingsPath(), 60 << 20));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both are removed because the earlier case may have left either a folder or a file.
    QDir(SettingsPath()).removeRecursively();
    QFile::remove(SettingsPath());
    c.make();
    // Type, size and modification time are snapshotted and compared after the run to show the
    // program wrote nothing there.
    const QFileInfo before(SettingsPath());
    dialogs.asked.clear();
    messagesBeforeEnter_ = -1;
    mainShownAt_ = 0;
    int interval = -9;
    When([] { return TheStartWindow && TheStartWindow->isVisible(); }, "enter", [&] {
      messagesBeforeEnter_ = int(dialogs.asked.size());
      Click(Find<TButton>(TheStartWindow, "enterButton"));
    });
    When([] { return TheMainWindow && TheMainWindow->isVisible(); }, "read the interval",
         [&] { interval = TheMainWindow->WordGroupIntervalIndex(); });
    QuitWhenMainWindowIsOpaque();
    Run();
    Application->Reset();
    EXPECT_GT(mainShownAt_, 0u) << "the main window came";
    EXPECT_EQ(interval, 3) << "the default";
    // The one message was already shown when the start window appeared, so it comes before
    // entering.
    EXPECT_EQ(messagesBeforeEnter_, 1);
    // The settings written later in the run must not repeat the message.
    ASSERT_EQ(dialogs.asked.size(), 1u) << "said once, also with every setting written later";
    EXPECT_EQ(dialogs.asked[0].text, kSettingsProblem.arg(QDir::toNativeSeparators(SettingsPath())));
    const QFileInfo after(SettingsPath());
    EXPECT_EQ(after.isDir(), before.isDir());
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(after.lastModified(), before.lastModified());
  }
}

TEST_F(StartupTest, TheStartWindowFadesInAndItsUpdateLinkComesBackFaster) {
  MakeFreshDatabase();
  // The web double answers the update query with a count of 0, so the check finds nothing new.
  WebDouble web;
  web.Reply("/updateinfo.asp", "count=0<br>ver=4.03");
  WriteSetting("ServerBaseUrl", web.BaseUrl());
  // Collects four (elapsed ms, alpha) pairs: alpha at first show, time to first opacity, alpha
  // once the answer is in, and time to opacity again.
  std::vector<std::pair<uint64_t, int>> alpha;
  When([] { return TheStartWindow && TheStartWindow->isVisible(); }, "start window", [&] {
    const uint64_t shown = Now();
    alpha.push_back({0, TheStartWindow->AlphaBlendValue()});
    When([&] { return TheStartWindow->AlphaBlendValue() == 255; }, "opaque", [&, shown] {
      alpha.push_back({Now() - shown, 255});
      Click(Find<TSpeedButton>(TheStartWindow, "updateLinkButton"));  // nothing new on the service: a message, then the window comes back
      When([] { return !TheStartWindow->Checking(); }, "answered", [&] {
        const uint64_t back = Now();
        alpha.push_back({0, TheStartWindow->AlphaBlendValue()});
        When([&] { return TheStartWindow->AlphaBlendValue() == 255; }, "opaque again", [&, back] {
          alpha.push_back({Now() - back, 255});
          Click(Find<TSpeedButton>(TheStartWindow, "closeButton"));
        });
      });
    });
  });
  Run();
  ASSERT_EQ(alpha.size(), 4u);
  EXPECT_EQ(alpha[0].second, 0);
  EXPECT_EQ(alpha[1].first, 1000u);
  // After the answer the window fades in again from alpha 0.
  EXPECT_EQ(alpha[2].second, 0);
  // The check runs on a worker, and while it is out the clock follows real time: the answer is seen a
  // little after the window began to come back, so the second fade is measured as at most its 500 ms.
  EXPECT_LE(alpha[3].first, 500u);
  EXPECT_GT(alpha[3].first, 0u);
  EXPECT_TRUE(dialogs.Asked("您的课件已是最新，暂时没有新的课件!"));
}

TEST_F(StartupTest, ReturnEntersFromTheStartWindow) {
  MakeFreshDatabase();
  // Both the main Return key and the keypad Enter key must enter; each key gets a full run, with
  // the actions cleared and the application reset after it.
  for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
    bool entered = false;
    When([] { return TheStartWindow && TheStartWindow->isVisible(); }, "press the key", [key] { PressKey(TheStartWindow, Qt::Key(key)); });
    When([&] { return TheMainWindow && TheMainWindow->isVisible(); }, "main window", [&] {
      entered = true;
      TheMainWindow->Close();
    });
    Run();
    Scheduler::Instance().ClearActions();
    Application->Reset();
    EXPECT_TRUE(entered) << key;
  }
}

TEST_F(StartupTest, RendersTheStartWindowAndTheMainWindow) {
  MakeFreshDatabase();
  QImage start, main;
  // Both pictures are taken only after the fade-in reaches 255, so they show the windows fully
  // drawn.
  When([] { return TheStartWindow && TheStartWindow->AlphaBlendValue() == 255; }, "shoot start window", [&] {
    start = RenderToPng(TheStartWindow, "start-window.png");
    Click(Find<TButton>(TheStartWindow, "enterButton"));
  });
  When([] { return TheMainWindow && TheMainWindow->isVisible() && TheMainWindow->AlphaBlendValue() == 255; }, "shoot main window", [&] {
    ClickLesson(0);
    main = RenderToPng(TheMainWindow, "main-window.png");
    TheMainWindow->Close();
  });
  Run();
  ASSERT_FALSE(start.isNull());
  ASSERT_FALSE(main.isNull());
  // Pictures, not empty rectangles: the frame's middle differs from its corner.
  EXPECT_NE(main.pixel(main.width() / 2, main.height() / 2), main.pixel(2, 2));
}

// The main window is built before the start window shows, but its pictures are decoded only when it
// shows itself: the start window costs only its own.
TEST_F(StartupTest, TheMainWindowsPicturesAreDecodedWhenItShows) {
  MakeFreshDatabase();
  // Handles to the main window's pictures are taken before the run, so IsMade can report whether
  // they have been decoded yet.
  const TPicture background = WindowPicture("main_background", QSize(1075, 769));
  const TPicture frame = WindowPicture("main_frame", QSize(928, 690));
  // Starts true so that, if the start-window action never ran, the final check fails.
  bool decodedBehindTheStartWindow = true;
  When([] { return TheStartWindow && TheStartWindow->AlphaBlendValue() == 255; }, "start window", [&] {
    decodedBehindTheStartWindow = background.IsMade() || frame.IsMade();
    Click(Find<TButton>(TheStartWindow, "enterButton"));
  });
  When([] { return TheMainWindow && TheMainWindow->isVisible() && TheMainWindow->AlphaBlendValue() == 255; }, "main window", [&] {
    EXPECT_TRUE(background.IsMade() && frame.IsMade()) << "the main window drew them";
    TheMainWindow->Close();
  });
  Run();
  EXPECT_FALSE(decodedBehindTheStartWindow);
}

// Fails the way a foreign library might, with something that is not a std::exception.
class DialogsThatThrowOn : public ScriptedDialogs {
 public:
  // Records and answers like the scripted dialogs, then throws an int for any message whose text
  // starts with the given prefix; a prefix is used because the database message has the file and
  // cause appended.
  explicit DialogsThatThrowOn(QString text) : text_(std::move(text)) {}
  int Show(const MessageRequest& request) override {
    const int answer = ScriptedDialogs::Show(request);
    if (request.text.startsWith(text_)) throw 7;
    return answer;
  }

 private:
  QString text_;
};

TEST_F(StartupTest, WhatEscapesTheRunIsShownAndTheWindowsGoWithIt) {
  DialogsThatThrowOn throwing(kDatabaseFailure);  // no database: the message box itself fails
  SetDialogService(&throwing);
  EnterWhenStartWindowShows();
  EXPECT_EQ(RunProgram({lockDir_.path()}), 0);
  SetDialogService(&dialogs);
  // Two messages: the database failure that threw, then the one the program shows for what escaped
  // its run, with the program caption and the error icon.
  ASSERT_EQ(throwing.asked.size(), 2u);
  EXPECT_EQ(throwing.asked[1].caption, "林墨川快速阅读培训系统");
  EXPECT_EQ(throwing.asked[1].Icon(), MB_ICONERROR);
  EXPECT_EQ(TheMainWindow, nullptr);

  // A run that would wait for ever fails the test with its trace, and leaves no window behind either.
  Scheduler::Instance().ClearActions();
  // The second part scripts no action at all, so the start window waits for ever and the harness
  // must raise StalledError.
  Application->Reset();
  MakeFreshDatabase();
  EXPECT_THROW(Run(), StalledError);
  EXPECT_TRUE(dialogs.asked.empty());
  EXPECT_EQ(TheMainWindow, nullptr);
  EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

// The second copy: this test executable runs itself as another process while the first holds the lock.
TEST(StartupChild, Run) {
  // Set only by the parent test below; in an ordinary test run this test is skipped.
  const QString lockDir = qEnvironmentVariable("MORVA_STARTUP_CHILD");
  if (lockDir.isEmpty()) GTEST_SKIP() << "runs only as the second copy of the start-up test";
  ScriptedDialogs dialogs;
  SetDialogService(&dialogs);
  const int code = RunProgram({lockDir});
  // Prints every message, then whether any window existed and the exit code, for the parent to
  // read from standard output.
  for (const auto& r : dialogs.asked) std::printf("asked: %s | %s\n", qPrintable(r.text), qPrintable(r.caption));
  std::printf("windows: %s\nexit: %d\n", TheMainWindow || Application->MainForm ? "yes" : "no", code);
  std::fflush(stdout);
  SetDialogService(nullptr);
}

TEST_F(StartupTest, ASecondCopyIsTurnedAwayWithoutAWindow) {
  // The parent holds the lock in the same folder first, so the child's RunProgram finds it taken.
  ASSERT_EQ(AcquireSingleInstance("MyAPP", lockDir_.path()), InstanceLock::Acquired);
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("MORVA_STARTUP_CHILD", lockDir_.path());
  // The offscreen platform lets the child run without a display.
  env.insert("QT_QPA_PLATFORM", "offscreen");
  child.setProcessEnvironment(env);
  // The filter makes the child run only StartupChild.Run.
  child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=StartupChild.Run"});
  // Gives the child up to 30 seconds before the test fails.
  ASSERT_TRUE(child.waitForFinished(30000));
  const QString out = QString::fromUtf8(child.readAllStandardOutput());
  EXPECT_TRUE(out.contains("asked: " + kAlreadyRunning + " | 林墨川快速阅读培训系统")) << qPrintable(out);
  EXPECT_TRUE(out.contains("windows: no"));
  EXPECT_TRUE(out.contains("exit: 0"));
  EXPECT_EQ(child.exitCode(), 0);
}

}  // namespace
}  // namespace morva::test
