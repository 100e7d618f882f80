// Courseware: the checks of a downloaded file, the installation of each edition, an installation
// killed half-way, and the download page against the web double.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <csignal>
#include <set>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "content/courseware.h"
#include "content/update_window.h"
#include "course/course_state.h"
#include "course/database_schema.h"
#include "platform/database.h"
#include "platform/http_client.h"
#include "platform/paths.h"
#include "platform/scheduler.h"
#include "shell/globals.h"
#include "services/settings.h"
#include "services/web.h"
#include "support/courseware_fixture.h"
#include "tests/support/harness.h"
#include "support/web_double.h"

namespace morva::test {
namespace {

// Each test starts on a fresh app database. It is seeded with two old types-1 lessons (xxs 0), one
// question for each, and one row each in lession_state and score as the learner's progress. A
// courseware file good.db is written too. The tests compare the tables against these seeds to see
// whether an installation replaced them or left them as they were.
class Courseware : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // The fresh database has to exist before the inserts below, which write into its lession,
    // answer, lession_state and score tables.
    UseFreshDatabase();
    // The learner's old lessons and progress.
    Database& db = AppDb();
    // Both old lessons are types 1 with xxs 0, and OldLessons() lists exactly these two ids and
    // titles, so any committed installation shows up as a change there.
    db.Exec("insert into lession (id, title, types, lession_no, xxs) values (1, '旧文章一', 1, 1, 0), (2, '旧文章二', 1, 2, 0)");
    db.Exec("insert into answer (lession, question) values (1, '旧问题一'), (2, '旧问题二')");
    // The progress lives in lession_state and score. Progress() reads both back, and an
    // installation must leave them as they are.
    db.Exec("insert into lession_state (dj, lession_idx, score, passed) values (1, 0, 88.5, 1)");
    db.Exec("insert into score (dj, lession_idx, lession, score) values (1, 0, '舒尔特表', 12.5)");
    // good.db is written with WriteCourseware's default arguments. After installing it, later
    // tests count 20 types-1 lessons for the chosen edition and 210 questions in all.
    WriteCourseware(DataPath("good.db"));
  }
  // The window is deleted before the database is closed. The global is reset so the next test's
  // checks of TheUpdateWindow start from null.
  void TearDown() override {
    delete TheUpdateWindow;
    TheUpdateWindow = nullptr;
    CloseAppDb();
    ProgramTest::TearDown();
  }
  // Each row becomes its cells joined by '|', so the row (1, '旧文章一') turns into "1|旧文章一". A query
  // with no rows gives an empty list.
  QStringList Rows(const QString& sql) {
    QStringList out;
    for (const auto& r : AppDb().Query(sql)) {
      QStringList cells;
      for (const auto& v : r) cells << v.toString();
      out << cells.join('|');
    }
    return out;
  }
  QStringList OldLessons() { return {"1|旧文章一", "2|旧文章二"}; }
  QStringList Lessons() { return Rows("select id, title from lession order by id"); }
  // The lession_state rows come first, then the score rows, one string per row, so a changed or
  // reordered row makes the comparison fail.
  QStringList Progress() {
    return Rows("select dj, lession_idx, score, passed from lession_state") +
           Rows("select dj, lession_idx, lession, score from score");
  }
};

// ValidateCourseware returns the reason a file can't be installed for an edition, or an empty
// string when it can. Every broken file below is made from scratch or from a copy of good.db.
TEST_F(Courseware, FilesThatCanNotBeInstalled) {
  const QByteArray good = ReadAll(DataPath("good.db"));
  // Writes raw bytes into the data directory and returns the path, for files that are not
  // databases at all.
  auto write = [&](const QString& name, const QByteArray& bytes) {
    QFile f(DataPath(name));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return DataPath(name);
  };
  {
    // other.db holds only an unrelated table. nocolumn.db has lession and answer, but its lession
    // has no xxs column; both are refused as having no courseware tables.
    auto other = Database::Open(DataPath("other.db"), Database::Mode::ReadWrite, true);
    other->Exec("create table list (id INTEGER PRIMARY KEY, txt_idx TEXT)");
    auto noColumn = Database::Open(DataPath("nocolumn.db"), Database::Mode::ReadWrite, true);
    noColumn->Exec("create table lession (id INTEGER PRIMARY KEY, title TEXT, txt TEXT, words TEXT, types INTEGER, "
                   "lession_no INTEGER, idx INTEGER, zuoze TEXT)");
    noColumn->Exec("create table answer (id INTEGER PRIMARY KEY, lession INTEGER, question TEXT, answer TEXT, isok TEXT)");
  }
  // The whole course, but its articles in a table without rowids: no slice of rowids can be copied.
  {
    auto noRowid = Database::Open(DataPath("norowid.db"), Database::Mode::ReadWrite, true);
    // good.db is attached to this connection to copy its rows and is detached before the scope
    // ends.
    noRowid->Exec("attach database ?1 as g", {DataPath("good.db")});
    noRowid->Exec("create table lession (id INTEGER PRIMARY KEY, title TEXT, txt TEXT, words TEXT, types INTEGER, "
                  "lession_no INTEGER, idx INTEGER, xxs INTEGER, zuoze TEXT) without rowid");
    noRowid->Exec("insert into lession select * from g.lession");
    noRowid->Exec("create table answer as select * from g.answer");
    noRowid->Exec("detach database g");
  }
  // orphans.db is good.db plus a question whose lession 99999 names no lesson.
  QFile::copy(DataPath("good.db"), DataPath("orphans.db"));
  Database::Open(DataPath("orphans.db"))->Exec("insert into answer (lession, question) values (99999, '无主的问题')");
  WriteCourseware(DataPath("edition0.db"), 0, 0);
  // The only article is xxs 0, so asking for edition 2 finds no lesson of that edition.
  Database::Open(DataPath("edition0.db"))->Exec("insert into lession (title, types, xxs) values ('只有小学', 1, 0)");
  // One article and no questions at all.
  WriteCourseware(DataPath("one.db"), 0, 0);
  // With one article for lesson_no 1 in xxs 1, the message for edition 1 lists lessons 2 to 20 as
  // missing, so the check expects lessons 1 to 20.
  Database::Open(DataPath("one.db"))->Exec("insert into lession (title, types, lession_no, xxs) values ('一篇', 1, 1, 1)");
  // 中学生版 lacks its articles of lesson 7.
  QFile::copy(DataPath("good.db"), DataPath("nolesson7.db"));
  {
    auto file = Database::Open(DataPath("nolesson7.db"));
    // The questions of lesson 7 are deleted first, so no orphan question is left and the only
    // fault is the missing lesson.
    file->Exec("delete from answer where lession in (select id from lession where types=1 and xxs=1 and lession_no=7)");
    file->Exec("delete from lession where types=1 and xxs=1 and lession_no=7");
  }
  // One 成人版 article with nine questions.
  QFile::copy(DataPath("good.db"), DataPath("nine.db"));
  // Removing the lowest-id question of one xxs-2 article leaves it with nine. The file then fails
  // for edition 2 but passes for edition 0, so only the chosen edition's articles and the shared
  // ones are counted.
  Database::Open(DataPath("nine.db"))
      ->Exec("delete from answer where id=(select min(a.id) from answer a join lession l on a.lession=l.id "
             "where l.types=1 and l.xxs=2)");
  // Twelve questions an article: the quiz asks ten of them.
  WriteCourseware(DataPath("twelve.db"), 20, 1, 12);
  // Past the most articles or questions a courseware holds; at the most, the file is looked through.
  WriteCourseware(DataPath("manyarticles.db"), 0, kMostCoursewareArticles + 1, 0, 1);
  // At exactly the cap the count check passes and the articles are still looked through: each of
  // the 10000 lacks questions. One past the cap stops at the count.
  WriteCourseware(DataPath("mostarticles.db"), 0, kMostCoursewareArticles, 0, 1);
  WriteCourseware(DataPath("manyquestions.db"), 0, 1, kMostCoursewareQuestions + 1, 1);
  WriteCourseware(DataPath("mostquestions.db"), 0, 1, kMostCoursewareQuestions, 1);
  // The shared article without its questions.
  QFile::copy(DataPath("good.db"), DataPath("sharedbare.db"));
  // Types-0 articles are shared by every edition, so removing their questions makes even edition 0
  // fail.
  Database::Open(DataPath("sharedbare.db"))->Exec("delete from answer where lession in (select id from lession where types=0)");

  // Edition -1 fails wherever some edition does. nolesson7.db fails for 1 and -1 but passes for 2.
  const struct {
    QString path;
    int edition;
    const char* why;
  } cases[] = {
      {DataPath("good.db"), 2, ""},
      {DataPath("good.db"), -1, ""},
      {write("empty.db", {}), 0, "文件为空"},
      {write("truncated.db", good.left(good.size() / 2)), 0, "文件不完整、已损坏或不是课件数据库"},
      {write("text.db", "count=120<br>ver=4.03"), 0, "文件不完整、已损坏或不是课件数据库"},
      {write("html.db", "<html><body><h1>404 Not Found</h1></body></html>"), 0, "文件不完整、已损坏或不是课件数据库"},
      {DataPath("other.db"), 0, "文件里没有课件的数据表"},
      {DataPath("nocolumn.db"), 0, "文件里没有课件的数据表"},
      {DataPath("norowid.db"), 1, "文件里没有课件的数据表"},
      {DataPath("edition0.db"), 2, "文件里没有所选版本的课程"},
      {DataPath("orphans.db"), 1, "文件里有不属于任何课程的问题"},
      {DataPath("one.db"), 1, "文件里缺少第2、3、4、5、6、7、8、9、10、11、12、13、14、15、16、17、18、19、20课的文章"},
      {DataPath("nolesson7.db"), 1, "文件里缺少第7课的文章"},
      {DataPath("nolesson7.db"), -1, "文件里缺少第7课的文章"},
      {DataPath("nolesson7.db"), 2, ""},
      {DataPath("nine.db"), 2, "文件里有1篇文章的问题不足10道"},
      {DataPath("nine.db"), 0, ""},
      {DataPath("sharedbare.db"), 0, "文件里有1篇文章的问题不足10道"},
      {DataPath("manyarticles.db"), -1, "文件里的文章超过10000篇"},
      {DataPath("mostarticles.db"), -1, "文件里有10000篇文章的问题不足10道"},
      {DataPath("manyquestions.db"), 1, "文件里的问题超过100000道"},
      {DataPath("mostquestions.db"), -1, ""},
      {DataPath("twelve.db"), 1, ""},
      {DataPath("twelve.db"), -1, ""},
  };
  for (const auto& c : cases) {
    // The path is streamed so that a failure names its case.
    EXPECT_EQ(ValidateCourseware(c.path, c.edition), QString::fromUtf8(c.why)) << c.path.toStdString();
  }
}

TEST_F(Courseware, EachEditionInstallsExactlyItsLessonsAndTheirQuestions) {
  const QStringList progress = Progress();
  // All three editions install into the same database in turn, so each pass also shows that the
  // previous edition's rows were replaced rather than added to.
  for (int edition = 0; edition < 3; ++edition) {
    std::vector<int> steps;
    // The callback records every step number InstallCourseware reports. Exactly 1 to 5, in order,
    // is expected.
    InstallCourseware(AppDb(), DataPath("good.db"), edition, [&](int s) { steps.push_back(s); });
    auto file = Database::Open(DataPath("good.db"), Database::Mode::ReadOnly);
    QStringList expected;
    // The expected lessons are every shared (types 0) lesson plus those whose xxs equals the
    // edition, with ids kept as in the file.
    for (const auto& r : file->Query("select id, title from lession where types=0 or xxs=?1 order by id", {edition})) {
      expected << r[0].toString() + '|' + r[1].toString();
    }
    EXPECT_EQ(Lessons(), expected) << edition;
    // No types-1 lesson of another edition may remain.
    EXPECT_EQ(Rows("select count(*) from lession where types=1 and xxs<>" + QString::number(edition)), QStringList{"0"});
    QStringList expectedQuestions;
    for (const auto& r : file->Query("select a.id, a.lession, a.question from answer a join lession l on a.lession=l.id "
                                     "where l.types=0 or l.xxs=?1 order by a.id",
                                     {edition})) {
      expectedQuestions << r[0].toString() + '|' + r[1].toString() + '|' + r[2].toString();
    }
    EXPECT_EQ(Rows("select id, lession, question from answer order by id"), expectedQuestions);
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Progress(), progress) << "the learner's progress is not the courseware's";
  }
  // After all three installations, the connection has no database attached under the name dl.
  for (const auto& r : AppDb().Query("pragma database_list")) EXPECT_NE(r[1].toString(), "dl") << "the file is detached again";
}

TEST_F(Courseware, AFailureInsideTheInstallationLeavesTheOldLessons) {
  // A DbError thrown from the step-3 callback leaves InstallCourseware. Afterwards the tables
  // still hold the two old lessons and two questions, so nothing done before step 3 was committed.
  EXPECT_THROW(InstallCourseware(AppDb(), DataPath("good.db"), 1, [](int step) {
                 if (step == 3) throw DbError("disk I/O error");
               }),
               DbError);
  EXPECT_EQ(Lessons(), OldLessons());
  EXPECT_EQ(Rows("select count(*) from answer"), QStringList{"2"});
}

TEST_F(Courseware, AnInstallationKilledHalfWayLeavesTheOldLessons) {
  // The parent holds no open connection while the child writes. Lessons() and Rows() read the
  // database again after the child is gone.
  CloseAppDb();
  int ready[2];
  // Through the pipe, the child writes one byte when it reaches step 4. The parent kills it only
  // after that, when its inserts are inside the open transaction.
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The second process: its own connection, stopped inside the transaction after the inserts.
    auto db = Database::Open(DataPath("area.ck"));
    db->UseWriteAheadLog();
    try {
      InstallCourseware(*db, DataPath("good.db"), 2, [&](int step) {
        // At step 4 the child signals and then pauses forever, so only SIGKILL ends it, with the
        // transaction still open.
        if (step == 4) {
          (void)!write(ready[1], "x", 1);
          for (;;) pause();
        }
      });
    } catch (...) {
    }
    // This line is reached only if the installation returned or threw before step 4. The child
    // then never wrote a byte, so the parent's read gets end of file and its ASSERT fails.
    _exit(3);
  }
  // The parent closes its own write end, so read returns 0 instead of blocking if the child exits
  // without writing.
  close(ready[1]);
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1) << "the installation reached its inserts";
  close(ready[0]);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  // The child must have died by the signal; an exit through _exit would mean it never paused at
  // step 4.
  ASSERT_TRUE(WIFSIGNALED(status));

  EXPECT_EQ(Lessons(), OldLessons());
  EXPECT_EQ(Rows("select question from answer order by id"), (QStringList{"旧问题一", "旧问题二"}));
  // A single "ok" row from integrity_check shows that the killed transaction left the file
  // undamaged.
  EXPECT_EQ(Rows("pragma integrity_check"), QStringList{"ok"});
}

// The download button as the learner can use it: shown and enabled.
bool DownloadButtonReady() {
  const auto* button = Find<TButton>(TheUpdateWindow, "downloadButton");
  return button->Visible() && button->Enabled();
}

// The update window's choice of an edition: 0 小学生版, 1 中学生版, 2 成人版.
TRadioButton* EditionChoice(int edition) {
  // The edition indexes this array directly, so only 0, 1 and 2 are valid.
  const char* const roles[] = {"primaryEditionChoice", "secondaryEditionChoice", "adultEditionChoice"};
  return Find<TRadioButton>(TheUpdateWindow, roles[edition]);
}

// Before each test, ServerBaseUrl points at the web double and the update window opens on its
// courseware page. TearDown clears the HTTP pump hook before the base TearDown deletes the window.
class DownloadPage : public Courseware {
 protected:
  void SetUp() override {
    Courseware::SetUp();
    WriteSetting("ServerBaseUrl", web.BaseUrl());
    TheUpdateWindow = new UpdateWindow(nullptr);
    TheUpdateWindow->ShowEdition();
    TheUpdateWindow->ShowCoursewarePage();
    TheUpdateWindow->Show();
  }
  void TearDown() override {
    HttpClient::SetPumpHook({});
    Courseware::TearDown();
  }
  // Tests expect neither the download file nor its .part file to remain after a success or after
  // any failure.
  bool TmpLeft() const { return QFileInfo::exists(DataPath("tmp.dat")) || QFileInfo::exists(DataPath("tmp.dat.part")); }
  WebDouble web;
};

TEST_F(DownloadPage, InstallsTheChosenEditionWritesTheSettingAndClosesWithBarsMoving) {
  WriteCourseware(DataPath("big.db"), 60, 2, 20);
  const QByteArray file = ReadAll(DataPath("big.db"));
  // The file must be larger than 64 KiB so it arrives in more than one piece and the bar can be
  // seen part-way.
  ASSERT_GT(file.size(), 64 * 1024) << "more than the first piece";
  // The held file lets the When callback render the window with the bar part-way and then release
  // the rest of the body.
  web.ServeFileHeld("/lumorena1.mdb", file);  // the rest comes once the bar was seen part-way
  EditionChoice(1)->SetChecked(true);
  TheUpdateWindow->Show();
  Scheduler::Instance().ProcessMessages();  // painted before the download starts
  QImage midway;
  When([&] {
    const int p = Find<TProgressBar>(TheUpdateWindow, "coursewareProgress")->Position();
    // Part-way means strictly between 0 and the file's size in bytes.
    return p > 0 && p < file.size();
  }, "part-way", [&] {
    midway = RenderToPng(TheUpdateWindow, "update-window-courseware-downloading.png");
    web.Release();
  });
  Click(Find<TButton>(TheUpdateWindow, "downloadButton"));
  EXPECT_TRUE(dialogs.Asked("课件下载成功，确认后开始安装。。。。"));
  EXPECT_TRUE(dialogs.Asked("课件安装完成，请登录使用！"));
  EXPECT_FALSE(midway.isNull()) << "the bar followed the download";
  EXPECT_EQ(Find<TProgressBar>(TheUpdateWindow, "coursewareProgress")->Position(), 5);
  EXPECT_EQ(TheUpdateWindow->TransferBar(), nullptr) << "the bar follows no later transfer";
  // Installing big.db for edition 1 gives 62 lessons and 1240 questions, that is 20 questions for
  // each of the 62.
  EXPECT_EQ(Rows("select count(*) from lession"), QStringList{"62"});
  EXPECT_EQ(Rows("select count(*) from lession where types=1 and xxs<>1"), QStringList{"0"});
  EXPECT_EQ(Rows("select count(*) from answer"), QStringList{"1240"});
  // The chosen edition is written both to the CourseEdition setting and to the CourseEdition
  // global.
  EXPECT_EQ(ReadSetting("CourseEdition"), "1");
  EXPECT_EQ(CourseEdition, 1);
  EXPECT_FALSE(TmpLeft());
  EXPECT_FALSE(TheUpdateWindow->isVisible());
}

// A courseware of 6 000 shared articles with ten questions each: the window goes on while the file is
// checked and while it is installed. Work posted early in the check runs before the check ends, and
// the bar is seen at several positions in each, at turns of the event loop. The old course it
// replaces is larger than a slice of either table: none of it is left.
TEST_F(DownloadPage, ALargeCoursewareKeepsTheWindowGoingWhileItIsCheckedAndInstalled) {
  // The recursive CTEs insert 250 old lessons and 5000 old questions, all starting with 旧. The
  // closing like '旧%' count finds any of them that survive.
  AppDb().Exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 250) "
               "insert into lession (title, types) select '旧文章', 1 from n");
  AppDb().Exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 5000) "
               "insert into answer (lession, question) select 1, '旧问题' from n");
  WriteCourseware(DataPath("large.db"), 20, 6000, 10, 30);
  web.ServeFile("/lumorena1.mdb", ReadAll(DataPath("large.db")));
  const auto* bar = Find<TProgressBar>(TheUpdateWindow, "coursewareProgress");
  const auto* installing = Find<TLabel>(TheUpdateWindow, "installingLabel");
  const QString checked = QStringLiteral("课件下载成功，确认后开始安装。。。。");
  const QString installed = QStringLiteral("课件安装完成，请登录使用！");
  std::set<int> checkSteps, installSteps;
  int installTurns = 0;
  bool posted = false, postedRanInCheck = false;
  // The watcher never returns true, so it runs at every turn of the event loop during the click.
  // It decides whether a turn belongs to the check or to the installation by which dialogs have
  // been asked so far.
  When([&] {
    // Only turns while the installing label and the window are both visible are counted.
    if (!installing->Visible() || !TheUpdateWindow->isVisible()) return false;
    if (!dialogs.Asked(checked)) {
      checkSteps.insert(bar->Position());
      if (!posted) {
        posted = true;
        // This is posted once, early in the check. If it runs before the check's dialog is asked,
        // the check let posted work run.
        Scheduler::Instance().Post([&] { postedRanInCheck = !dialogs.Asked(checked); });
      }
    } else if (!dialogs.Asked(installed)) {
      installSteps.insert(bar->Position());
      ++installTurns;
    }
    return false;
  }, "watch the check and the installation", [] {});
  Click(Find<TButton>(TheUpdateWindow, "downloadButton"));
  Scheduler::Instance().ClearActions();
  EXPECT_TRUE(dialogs.Asked(installed));
  EXPECT_TRUE(postedRanInCheck) << "work posted during the check ran before it ended";
  EXPECT_GE(checkSteps.size(), 3u) << "the bar moved through the check";
  EXPECT_GE(installSteps.size(), 3u) << "the bar moved through the installation";
  EXPECT_GT(installTurns, 10) << "the rows were copied a slice at a time, the window going on between";
  // 6000 shared articles plus the 20 in good.db's other counts make 6020 lessons, and ten
  // questions each give 60200.
  EXPECT_EQ(Rows("select count(*) from lession"), QStringList{"6020"});
  EXPECT_EQ(Rows("select count(*) from answer"), QStringList{"60200"});
  // No question may point at a lesson that is gone.
  EXPECT_EQ(Rows("select count(*) from answer where lession not in (select id from lession)"), QStringList{"0"});
  EXPECT_EQ(Rows("select (select count(*) from lession where title like '旧%') + (select count(*) from answer where question like '旧%')"),
            QStringList{"0"}) << "no old row is left";
}

// The window is rebuilt for each edition because a successful installation closes it. Every
// edition ends with 20 types-1 lessons and 210 questions.
TEST_F(DownloadPage, EachEditionChosenOnThePageIsWhatIsInstalledAndRemembered) {
  web.ServeFile("/lumorena1.mdb", ReadAll(DataPath("good.db")));
  for (int edition = 0; edition < 3; ++edition) {
    delete TheUpdateWindow;
    TheUpdateWindow = new UpdateWindow(nullptr);
    TheUpdateWindow->ShowEdition();
    TheUpdateWindow->ShowCoursewarePage();
    TheUpdateWindow->Show();
    Click(EditionChoice(edition));
    Click(Find<TButton>(TheUpdateWindow, "downloadButton"));
    EXPECT_EQ(Rows("select count(*) from lession where types=1 and xxs<>" + QString::number(edition)), QStringList{"0"});
    EXPECT_EQ(Rows("select count(*) from lession where types=1"), QStringList{"20"});
    EXPECT_EQ(Rows("select count(*) from answer where lession not in (select id from lession)"), QStringList{"0"});
    EXPECT_EQ(Rows("select count(*) from answer"), QStringList{"210"});
    EXPECT_EQ(ReadSetting("CourseEdition"), QString::number(edition));
    EXPECT_EQ(CourseEdition, edition);
  }
}

TEST_F(DownloadPage, NoToTheQuestionSendsNothing) {
  // The confirmation is answered with mrNo, so no request reaches the double and the button stays
  // enabled.
  dialogs.Answer(mrNo);
  Click(Find<TButton>(TheUpdateWindow, "downloadButton"));
  EXPECT_TRUE(web.Requests().empty());
  EXPECT_TRUE(Find<TButton>(TheUpdateWindow, "downloadButton")->Enabled());
}

TEST_F(DownloadPage, BadDownloadsLeaveTheOldLessonsAndNoFile) {
  const QByteArray good = ReadAll(DataPath("good.db"));
  const struct {
    QByteArray body;
    int status;
    const char* message;
  } cases[] = {
      {"<html><body>Service Unavailable</body></html>", 200, "下载的课件不能安装：文件不完整、已损坏或不是课件数据库。原有课件没有改动，请稍后重试!"},
      {good.left(good.size() - 4096), 200, "下载的课件不能安装：文件不完整、已损坏或不是课件数据库。原有课件没有改动，请稍后重试!"},
      // Last: a scripted reply takes the place of the served file.
      {"<html><body>Not Found</body></html>", 404, "网络连接不稳定，下载失败，请在网络正常后重试!"},
  };
  // Each case gets a new window and an empty dialog list. The 200 cases serve a body that fails
  // the check, and the 404 case fails the download itself.
  for (const auto& c : cases) {
    if (c.status == 200) {
      web.ServeFile("/lumorena1.mdb", c.body);
    } else {
      web.Reply("/lumorena1.mdb", c.body.toStdString(), c.status);
    }
    delete TheUpdateWindow;
    TheUpdateWindow = new UpdateWindow(nullptr);
    TheUpdateWindow->ShowEdition();
    TheUpdateWindow->ShowCoursewarePage();
    TheUpdateWindow->Show();
    dialogs.asked.clear();
    Click(Find<TButton>(TheUpdateWindow, "downloadButton"));
    EXPECT_TRUE(dialogs.Asked(QString::fromUtf8(c.message))) << c.message << " got " << (dialogs.asked.empty() ? std::string() : dialogs.asked.back().text.toStdString());
    EXPECT_EQ(Lessons(), OldLessons());
    EXPECT_FALSE(TmpLeft());
    EXPECT_TRUE(DownloadButtonReady()) << "the learner may try again";
    EXPECT_FALSE(Find<TLabel>(TheUpdateWindow, "installingLabel")->Visible()) << "no installation is said to be running";
    EXPECT_EQ(Find<TProgressBar>(TheUpdateWindow, "coursewareProgress")->Position(), 0) << "the bar does not look finished";
    EXPECT_EQ(TheUpdateWindow->TransferBar(), nullptr) << "the bar follows no later transfer";
    // The edition setting stays empty because nothing was installed.
    EXPECT_EQ(ReadSetting("CourseEdition"), "");
  }
  // Trying again, with the service mended, installs the file.
  WebDouble mended;
  mended.ServeFile("/lumorena1.mdb", good);
  WriteSetting("ServerBaseUrl", mended.BaseUrl());
  Click(Find<TButton>(TheUpdateWindow, "downloadButton"));
  EXPECT_TRUE(dialogs.Asked("课件安装完成，请登录使用！"));
}

TEST_F(DownloadPage, ACutOrStalledDownloadSaysSoAndLeavesNothing) {
  WriteCourseware(DataPath("big.db"), 60, 2, 20);
  const QByteArray big = ReadAll(DataPath("big.db"));
  // A stall timeout of 1000 on this window's client lets the hung case end with its stall message
  // inside the test.
  TheUpdateWindow->Http().SetStallTimeout(1000);
  const struct {
    const char* what;
    std::function<void()> serve;
    const char* message;
  } cases[] = {
      {"cut", [&] { web.ServeCut("/lumorena1.mdb", big, big.size() / 2); }, "下载中断，请检查网络后重试!"},
      {"stalled", [&] { web.Hang("/lumorena1.mdb"); }, "网络长时间没有响应，下载已停止，请检查网络后重试!"},
  };
  for (const auto& c : cases) {
    c.serve();
    dialogs.asked.clear();
    Click(Find<TButton>(TheUpdateWindow, "downloadButton"));
    ASSERT_FALSE(dialogs.asked.empty()) << c.what;
    EXPECT_EQ(dialogs.asked.back().text, QString::fromUtf8(c.message)) << c.what;
    EXPECT_EQ(Lessons(), OldLessons()) << c.what;
    EXPECT_FALSE(TmpLeft()) << c.what;
    EXPECT_TRUE(Find<TButton>(TheUpdateWindow, "downloadButton")->Enabled()) << c.what;
  }
}

// The service accepts and never answers: the window still answers the learner, and each way of
// leaving ends the download at once (not at the 30 s stall) with nothing left behind and nothing said.
TEST_F(DownloadPage, AHangingDownloadIsCancelledAtOnceByTheLearner) {
  web.Hang("/lumorena1.mdb");
  const struct {
    const char* how;
    std::function<void()> act;
    bool windowStays;
  } cases[] = {
      {"close button", [] { Click(Find<TSpeedButton>(TheUpdateWindow, "coursewareCloseButton")); }, false},
      {"Escape", [] { PressKey(TheUpdateWindow, Qt::Key_Escape); }, false},
      {"取消", [] { Click(Find<TButton>(TheUpdateWindow, "cancelButton")); }, true},
  };
  for (const auto& c : cases) {
    TheUpdateWindow->Show();
    dialogs.asked.clear();
    // Requests are counted before each case, so the watcher waits for this case's own request.
    const size_t requestsBefore = web.Requests().size();
    QElapsedTimer sinceInput;
    // Once the new request has arrived and the cancel button shows, the timer starts and the
    // learner's action runs inside the click's event loop.
    When([&] { return web.Requests().size() > requestsBefore && Find<TButton>(TheUpdateWindow, "cancelButton")->Visible(); }, c.how, [&] {
      sinceInput.start();
      c.act();
    });
    Click(Find<TButton>(TheUpdateWindow, "downloadButton"));
    ASSERT_TRUE(sinceInput.isValid()) << c.how;
    // Less than 2000 ms may pass from the action until the click returns.
    EXPECT_LT(sinceInput.elapsed(), 2000) << c.how;
    EXPECT_EQ(TheUpdateWindow->isVisible(), c.windowStays) << c.how;
    // Only the confirmation was asked, so cancelling says nothing more.
    EXPECT_TRUE(dialogs.asked.size() == 1 && dialogs.asked[0].text.contains("确定下载吗")) << c.how;
    EXPECT_FALSE(TmpLeft()) << c.how;
    EXPECT_EQ(Lessons(), OldLessons()) << c.how;
    EXPECT_TRUE(Find<TButton>(TheUpdateWindow, "downloadButton")->Enabled()) << c.how;
    EXPECT_FALSE(Find<TButton>(TheUpdateWindow, "cancelButton")->Visible()) << c.how;
  }
}

TEST_F(DownloadPage, ACoursewareThatIsNoWholeCourseChangesNoFile) {
  ASSERT_TRUE(InstallSeedDatabase());
  // One article without questions, as a broken service once sent it.
  WriteCourseware(DataPath("one.db"), 0, 0);
  Database::Open(DataPath("one.db"))->Exec("insert into lession (title, types, lession_no, xxs) values ('一篇', 1, 1, 0)");
  QFile::copy(DataPath("good.db"), DataPath("bare.db"));
  Database::Open(DataPath("bare.db"))->Exec("delete from answer where lession in (select id from lession where xxs=0)");
  const struct {
    const char* file;
    const char* why;
  } cases[] = {
      {"one.db", "文件里缺少第2、3、4、5、6、7、8、9、10、11、12、13、14、15、16、17、18、19、20课的文章"},
      {"bare.db", "文件里有20篇文章的问题不足10道"},
  };
  // The bytes of these three files are compared, so no write of any kind may reach them.
  const QStringList files = {DataPath("area.ck"), ProgramPath("data.mdb"), SettingsPath()};
  auto contents = [&] {
    CloseAppDb();  // what the database holds is in its file then
    std::vector<QByteArray> bytes;
    for (const QString& f : files) bytes.push_back(ReadAll(f));
    return bytes;
  };
  // A snapshot is taken before the cases, and each case takes another after its click.
  const auto before = contents();
  for (const auto& c : cases) {
    web.ServeFile("/lumorena1.mdb", ReadAll(DataPath(c.file)));
    delete TheUpdateWindow;
    TheUpdateWindow = new UpdateWindow(nullptr);
    // one.db's only article is xxs 0, lesson 1, so lessons 2 to 20 are missing. bare.db removes
    // the questions of all 20 xxs-0 articles.
    TheUpdateWindow->ShowEdition();  // 小学生版
    TheUpdateWindow->ShowCoursewarePage();
    TheUpdateWindow->Show();
    dialogs.asked.clear();
    Click(Find<TButton>(TheUpdateWindow, "downloadButton"));
    EXPECT_TRUE(dialogs.Asked(QStringLiteral("下载的课件不能安装：%1。原有课件没有改动，请稍后重试!").arg(QString::fromUtf8(c.why))))
        << c.file;
    EXPECT_FALSE(dialogs.Asked("课件安装完成，请登录使用！")) << c.file;
    EXPECT_FALSE(TmpLeft());
    EXPECT_TRUE(contents() == before) << c.file << ": area.ck, data.mdb and the settings as they were";
  }
}

TEST_F(DownloadPage, AnInstallationThatFailsSpeaksChineseAndLogsTheDetail) {
  // Lesson ids that are not unique in the file: the copy into the local table fails.
  {
    // create table as copies rows but no primary key, so inserting one xxs-2 lesson again gives
    // its id twice. The installation's copy into the keyed local table then fails.
    auto file = Database::Open(DataPath("twice.db"), Database::Mode::ReadWrite, true);
    file->Exec("attach database ?1 as g", {DataPath("good.db")});
    file->Exec("create table lession as select * from g.lession");
    file->Exec("create table answer as select * from g.answer");
    file->Exec("insert into lession select * from g.lession where types=1 and xxs=2 limit 1");
    file->Exec("detach database g");
  }
  web.ServeFile("/lumorena1.mdb", ReadAll(DataPath("twice.db")));
  QStringList logged;
  {
    const LogRecorder log;
    TheUpdateWindow->Show();
    // This clicks the inner QRadioButton rather than the choice itself, and SelectedEdition must
    // still read 2.
    Click(EditionChoice(2)->findChild<QRadioButton*>());  // the round button the learner hits
    ASSERT_EQ(TheUpdateWindow->SelectedEdition(), 2);
    Click(Find<TButton>(TheUpdateWindow, "downloadButton"));
    logged = log.Lines();
  }
  ASSERT_TRUE(dialogs.Asked("课件安装失败，原有课件没有改动，请稍后重试!"))
      << (dialogs.asked.empty() ? std::string() : dialogs.asked.back().text.toStdString());
  // The SQL detail may appear in no dialog; it is expected in the log only.
  for (const auto& asked : dialogs.asked) {
    EXPECT_FALSE(asked.text.contains("insert") || asked.text.contains("constraint")) << asked.text.toStdString();
  }
  EXPECT_TRUE(logged.join('\n').contains("UNIQUE constraint failed")) << logged.join('\n').toStdString();
  EXPECT_EQ(Lessons(), OldLessons());
  EXPECT_EQ(ReadSetting("CourseEdition"), "");
}

TEST_F(DownloadPage, ADiskThatFillsDuringTheDownload) {
  WriteCourseware(DataPath("big.db"), 60, 2, 20);
  web.ServeFile("/lumorena1.mdb", ReadAll(DataPath("big.db")));
  const QStringList before = Lessons();
  // The file size limit plays the full disk: writes beyond it fail as on a full disk.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  // The soft limit drops to 256 KiB for the click only. It is restored, together with the old
  // handler, before the checks.
  small.rlim_cur = 256 * 1024;
  setrlimit(RLIMIT_FSIZE, &small);
  Click(Find<TButton>(TheUpdateWindow, "downloadButton"));
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_TRUE(dialogs.Asked("下载的课件无法保存（磁盘空间不足或不能写入），原有课件没有改动！"));
  EXPECT_EQ(Lessons(), before);
  EXPECT_FALSE(TmpLeft());
}

}  // namespace
}  // namespace morva::test

namespace morva::test {
namespace {

// A download past the courseware's cap is stopped there, whether the server announced no length (a
// body without end) or one past the cap: never more than the cap is written, the message names
// the cap, and nothing local changes.
TEST_F(DownloadPage, ADownloadPastTheCapIsStoppedThereWithItsMessage) {
  const struct {
    const char* what;
    std::function<void(WebDouble&)> serve;
  } cases[] = {
      {"a body without end and without a length", [](WebDouble& w) { w.Flood("/lumorena1.mdb"); }},
      {"a length past the cap", [](WebDouble& w) { w.ServeFile("/lumorena1.mdb", QByteArray(kLargestCourseware + 1, 'x')); }},
  };
  for (const auto& c : cases) {
    // A fresh double for each case keeps the routes of the two cases apart.
    WebDouble fresh;
    c.serve(fresh);
    WriteSetting("ServerBaseUrl", fresh.BaseUrl());
    qint64 largestWritten = 0;
    When([&] {
      // The largest size of the .part file seen at any turn is recorded, so the check below covers
      // the peak and not only the end.
      largestWritten = std::max(largestWritten, QFileInfo(DataPath("tmp.dat.part")).size());
      return false;
    }, "watch the part file", [] {});
    dialogs.asked.clear();
    Click(Find<TButton>(TheUpdateWindow, "downloadButton"));
    Scheduler::Instance().ClearActions();
    // Exactly two dialogs are expected: the confirmation and the cap message.
    ASSERT_EQ(dialogs.asked.size(), 2u) << c.what;
    EXPECT_EQ(dialogs.asked[1].text, "下载的课件大于64MB，不是有效的课件，已停止下载，原有课件没有改动！") << c.what;
    EXPECT_LE(largestWritten, kLargestCourseware) << c.what;
    EXPECT_FALSE(TmpLeft()) << c.what;
    EXPECT_EQ(Lessons(), OldLessons()) << c.what;
    EXPECT_TRUE(DownloadButtonReady()) << c.what;
  }
}

}  // namespace
}  // namespace morva::test
