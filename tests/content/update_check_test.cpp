// The update check: the version rule, the reply's fields, what the learner is told of each reply of
// the web double (good, empty, "error", HTML, huge and slow replies) at the first activation and at the
// start window's link, and the automatic check once per run.
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "content/update_check.h"
#include "content/update_window.h"
#include "course/course_state.h"
#include "platform/curl_library.h"
#include "platform/database.h"
#include "platform/http_client.h"
#include "shell/globals.h"
#include "services/settings.h"
#include "services/web.h"
#include "shell/start_window.h"
#include "shell/winmain.h"
#include "tests/support/harness.h"
#include "support/web_double.h"

namespace morva::test {
namespace {

TEST(VersionOrderTable, DecimalNumbersAfterTrimming) {
  const struct {
    const char* offered;
    VersionOrder order;
  } cases[] = {
      {"4.1", VersionOrder::Newer},      {"4.10", VersionOrder::Newer},    {"10.0", VersionOrder::Newer},
      {"10.00", VersionOrder::Newer},    {"4.031", VersionOrder::Newer},   {"5", VersionOrder::Newer},
      {"4.03", VersionOrder::NotNewer},  {"4.030", VersionOrder::NotNewer}, {"04.03", VersionOrder::NotNewer},
      {"4.03\r\n", VersionOrder::NotNewer}, {" 4.03 ", VersionOrder::NotNewer}, {"4.02", VersionOrder::NotNewer},
      {"4", VersionOrder::NotNewer},     {"0.99", VersionOrder::NotNewer}, {"4.03a", VersionOrder::Unusable},
      {"", VersionOrder::Unusable},      {"v4.1", VersionOrder::Unusable}, {"4.1.2", VersionOrder::Unusable},
      {"<html>", VersionOrder::Unusable}, {"-5", VersionOrder::Unusable},  {"4,1", VersionOrder::Unusable},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CompareVersion(QString::fromLatin1(c.offered), "4.03"), c.order) << c.offered;
  }
}

TEST(UpdateReplyTable, FieldsOfTheReply) {
  const struct {
    const char* reply;
    const char* count;
    const char* version;
  } cases[] = {
      {"count=120<br>ver=4.03", "120", "4.03"},
      {"count=120<br>ver=4.03\r\n", "120", "4.03\r\n"},
      {"count=120", "", ""},
      {"ver=4.10", "", "4.10"},
      {"ver=4.10<br>count=3", "", ""},
      {"", "", ""},
      {"<html><body>Not Found</body></html>", "", ""},
  };
  for (const auto& c : cases) {
    const UpdateInfo info = ParseUpdateReply(QString::fromLatin1(c.reply));
    EXPECT_EQ(info.countText, QString::fromLatin1(c.count)) << c.reply;
    EXPECT_EQ(info.versionText, QString::fromLatin1(c.version)) << c.reply;
  }
}

// What the learner is told of the web service's answer.
constexpr const char* kNewProgram = "有新版本了！";
constexpr const char* kNewCourseware = "课件已有新的版本，是否下载该课件？";
constexpr const char* kUpToDate = "您的课件已是最新，暂时没有新的课件!";
constexpr const char* kNoAnswer = "更新服务没有回应，请检查网络后再试!";
constexpr const char* kServiceFailed = "网络连接失败，请检查!";
constexpr const char* kDatabaseShut = "课程数据库打不开，暂时不能检查课件更新！";
constexpr const char* kOffer = "已经给您准备了新版本的林墨川快速阅读训练软件，是否立刻更新？";

class UpdateCheck : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    UseFreshDatabase();
    WriteSetting("ServerBaseUrl", web.BaseUrl());
  }
  void TearDown() override {
    delete start;
    start = nullptr;
    CloseAppDb();
    ProgramTest::TearDown();
  }
  // n articles of the edition in use.
  void LocalLessons(int n) {
    Transaction tx(AppDb());
    for (int i = 0; i < n; ++i) {
      AppDb().Exec("insert into lession (title, types, lession_no, xxs) values (?1, 1, 1, ?2)",
                   {QString::number(i), CourseEdition});
    }
    tx.Commit();
  }
  StartWindow* Start() {
    if (!start) start = new StartWindow(nullptr);
    return start;
  }
  int UpdateRequests() const {
    int n = 0;
    for (const auto& r : web.Requests()) n += r.path == "/updateinfo.asp";
    return n;
  }
  // A new start window checks at its first activation (an offer is answered no); then the learner
  // clicks "更新课件" and gives `answer` to the courseware question. The link's check tells `told`
  // and shows `page` of the update window (0 none, 2 courseware, 4 software), closed with its close
  // button; the first activation offered the update for a newer program or courseware only.
  void ExpectVisit(int answer, const char* told, int page) {
    delete start;
    start = nullptr;
    StartWindow::SetFirstActivationDone(false);
    dialogs.asked.clear();
    dialogs.answers.clear();
    dialogs.Answer(mrNo);
    Start()->Show();
    ASSERT_TRUE(RunUntil([&] { return !Start()->Checking(); }));
    const std::string toldText = told;
    std::string offered;
    if (toldText == kNewProgram || toldText == kNewCourseware) offered = kOffer;
    if (toldText == kServiceFailed) offered = kServiceFailed;
    EXPECT_EQ(Messages(), offered) << "told at the first activation: " << Messages();

    dialogs.asked.clear();
    dialogs.shownOver.clear();
    dialogs.answers.clear();
    dialogs.Answer(answer);
    int pageShown = 0;
    bool editionReset = false;
    When([] { return TheUpdateWindow && TheUpdateWindow->isVisible(); }, "update window", [&] {
      const bool software = Find<TPanel>(TheUpdateWindow, "softwarePage")->Visible();
      pageShown = software ? 4 : 2;
      editionReset = TheUpdateWindow->SelectedEdition() == 0;
      Click(Find<TSpeedButton>(TheUpdateWindow, software ? "softwareCloseButton" : "coursewareCloseButton"));
    });
    Click(Find<TSpeedButton>(Start(), "updateLinkButton"));
    ASSERT_TRUE(RunUntil([&] { return !Start()->Checking(); }));
    Scheduler::Instance().ClearActions();
    EXPECT_EQ(Messages(), toldText) << "told at the link: " << Messages();
    if (toldText == kNoAnswer || toldText == kServiceFailed || toldText == kDatabaseShut) {
      // Nothing to show in the update window: the start window stays behind what is said.
      ASSERT_FALSE(dialogs.shownOver.empty());
      EXPECT_TRUE(dialogs.shownOver.back().contains("startWindow")) << "said over: " << dialogs.shownOver.back().join(", ").toStdString();
    }
    EXPECT_EQ(pageShown, page);
    if (page == 2) {
      EXPECT_TRUE(editionReset) << "the courseware page starts at 小学生版";
    }
    EXPECT_EQ(TheUpdateWindow, nullptr) << "no update window is left";
    EXPECT_TRUE(Start()->isVisible());
    EXPECT_EQ(Start()->AlphaBlendValue(), 0) << "it fades in again";
  }
  // The messages shown, one after the other.
  std::string Messages() const {
    QStringList texts;
    for (const auto& m : dialogs.asked) texts << m.text;
    return texts.join(QStringLiteral(" / ")).toStdString();
  }
  WebDouble web;
  StartWindow* start = nullptr;
};

TEST_F(UpdateCheck, EachReplyToldAtTheFirstActivationAndAtTheLink) {
  CourseEdition = 0;
  LocalLessons(30);  // another edition's articles count for nothing
  CourseEdition = 1;
  LocalLessons(100);
  const struct {
    std::string reply;
    int status;
    int answer;           // to the courseware question
    const char* told;     // what the link's check says
    int page;             // the update window's page: 0 none, 2 courseware, 4 software
  } cases[] = {
      {"count=120<br>ver=4.03", 200, mrYes, kNewCourseware, 2},
      {"count=120<br>ver=4.03", 200, mrNo, kNewCourseware, 0},
      {"count=500<br>ver=4.03\r\n", 200, mrNo, kNewCourseware, 0},
      {"count=100<br>ver=4.03", 200, mrOk, kUpToDate, 0},
      {"count=100<br>ver=4.10", 200, mrOk, kNewProgram, 4},
      {"count=500<br>ver=10.00", 200, mrOk, kNewProgram, 4},
      {"count=abc<br>ver=4.10", 200, mrOk, kNewProgram, 4},
      {"error", 200, mrOk, kServiceFailed, 0},
      // Answers the program cannot use are no answer.
      {"count=abc<br>ver=4.03", 200, mrOk, kNoAnswer, 0},
      {"count=<br>ver=4.03", 200, mrOk, kNoAnswer, 0},
      {"count=100<br>ver=4.03a", 200, mrOk, kNoAnswer, 0},
      {"count=120", 200, mrOk, kNoAnswer, 0},
      {"", 200, mrOk, kNoAnswer, 0},
      {"<html><head><title>500</title></head><body>Server error</body></html>", 500, mrOk, kNoAnswer, 0},
      {"<html><body>welcome</body></html>", 200, mrOk, kNoAnswer, 0},
      {"count=120<br>ver=4.10" + std::string(kMaxUpdateReplyBytes, ' '), 200, mrOk, kNoAnswer, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply.substr(0, 60) + " answered " + std::to_string(c.answer));
    web.Reply("/updateinfo.asp", c.reply, c.status);
    ExpectVisit(c.answer, c.told, c.page);
  }
  const auto requests = web.Requests();
  EXPECT_EQ(UpdateRequests(), int(2 * std::size(cases))) << "one at the first activation, one at the link";
  for (const auto& r : requests) {
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.Form("sel"), "1");
  }
}

TEST_F(UpdateCheck, TheShippedCourseIsComparedEditionByEdition) {
  // The shipped database holds 20 articles of each of the three editions.
  ASSERT_TRUE(InstallSeedDatabase());
  CloseAppDb();
  QFile::remove(DataPath("area.ck"));
  ASSERT_TRUE(QFile::copy(ProgramPath("data.mdb"), DataPath("area.ck")));
  QFile::setPermissions(DataPath("area.ck"), QFile::ReadOwner | QFile::WriteOwner);
  const struct {
    int edition;
    const char* reply;
    const char* told;
  } cases[] = {
      {0, "count=40<br>ver=4.03", kNewCourseware}, {2, "count=21<br>ver=4.03", kNewCourseware},
      {0, "count=20<br>ver=4.03", kUpToDate},      {1, "count=19<br>ver=4.03", kUpToDate},
      {0, "count=<br>ver=4.03", kNoAnswer},        {0, "count=四十<br>ver=4.03", kNoAnswer},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.edition) + " " + c.reply);
    CourseEdition = c.edition;
    web.Reply("/updateinfo.asp", c.reply);
    ExpectVisit(mrNo, c.told, 0);
    EXPECT_EQ(web.Requests().back().Form("sel"), QString::number(c.edition));
  }
}

TEST_F(UpdateCheck, AnEmptyCourseWantsAnyCoursewareAndAnUnreadableOneIsSaid) {
  web.Reply("/updateinfo.asp", "count=1<br>ver=4.03");
  {
    SCOPED_TRACE("no lessons here");
    ExpectVisit(mrNo, kNewCourseware, 0);
  }
  web.Reply("/updateinfo.asp", "count=120<br>ver=4.03");
  CloseAppDb();
  DbFilePath = DataPath("missing.ck");
  SCOPED_TRACE("no database");
  ExpectVisit(mrOk, kDatabaseShut, 0);
}

TEST(UpdateFetch, ASlowServiceEndsAtTheTimeOut) {
  WebDouble web;
  web.Reply("/updateinfo.asp", "count=120<br>ver=4.10", 200, 20'000);
  HttpClient http;
  http.SetPumping(false);
  http.SetTimeouts(300, 400);
  QElapsedTimer clock;
  clock.start();
  const UpdateInfo info = FetchUpdateInfo(http, web.BaseUrl(), 0);
  EXPECT_LT(clock.elapsed(), 2000) << "at the time-out, not at the reply 20 s later";
  EXPECT_TRUE(info.versionText.isEmpty());
  EXPECT_EQ(DecideUpdate(info, 0, "4.03"), -1);
}

TEST(UpdateFetch, AnEndlessReplyStopsAtItsCap) {
  WebDouble web;
  web.Flood("/updateinfo.asp");
  HttpClient http;
  http.SetPumping(false);
  http.SetTimeouts(300, 20'000);
  rusage before{}, after{};
  getrusage(RUSAGE_SELF, &before);
  QElapsedTimer clock;
  clock.start();
  const UpdateInfo info = FetchUpdateInfo(http, web.BaseUrl(), 0);
  EXPECT_LT(clock.elapsed(), 2000) << "it ends at the cap, not at the 20 s time-out";
  getrusage(RUSAGE_SELF, &after);
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 4 * 1024) << "kilobytes more at the peak";
  EXPECT_FALSE(info.answered);
  EXPECT_EQ(DecideUpdate(info, 0, "4.03"), -1);
}

// The window's downloads give up after 30 s in which nothing arrives. That the client applies the time
// set is shown with a short one in the client's own tests (a 30 s wait has no place in a test).
TEST(UpdateWindowClient, DownloadsGiveUpAfterThirtySilentSeconds) {
  UpdateWindow window;
  EXPECT_EQ(window.Http().StallTimeoutMs(), 30'000);
}

TEST_F(UpdateCheck, TheAutomaticCheckRunsAtTheFirstActivationOnly) {
  web.Reply("/updateinfo.asp", "count=100<br>ver=4.10");
  dialogs.Answer(mrNo);
  Start()->Show();  // the first activation
  for (int i = 0; i < 3; ++i) ActivateAgain(Start());
  ASSERT_TRUE(RunUntil([&] { return !Start()->Checking(); }));
  EXPECT_EQ(UpdateRequests(), 1);
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].text, "已经给您准备了新版本的林墨川快速阅读训练软件，是否立刻更新？");
  EXPECT_EQ(dialogs.asked[0].caption, "更新提示");
}

TEST_F(UpdateCheck, TheProgramAsksForTheEditionOfTheLastInstallation) {
  WriteSetting("CourseEdition", "2");
  web.Reply("/updateinfo.asp", "count=0<br>ver=4.03");
  When([] { return TheStartWindow && TheStartWindow->isVisible() && !TheStartWindow->Checking(); }, "leave", [] { Click(Find<TSpeedButton>(TheStartWindow, "closeButton")); });
  QTemporaryDir lockDir;
  RunProgram({lockDir.path()});
  const auto requests = web.Requests();
  ASSERT_EQ(requests.size(), 1u) << "the automatic check at the first activation";
  EXPECT_EQ(requests[0].Form("sel"), "2");
}

TEST_F(UpdateCheck, YesToTheOfferChecksAgainAndActsOnTheSecondAnswer) {
  web.Reply("/updateinfo.asp", "count=100<br>ver=4.10");
  bool softwarePage = false;
  When([] { return TheUpdateWindow && TheUpdateWindow->isVisible(); }, "update window", [&] {
    softwarePage = Find<TPanel>(TheUpdateWindow, "softwarePage")->Visible() &&
                   !Find<TPanel>(TheUpdateWindow, "coursewarePage")->Visible();
    Click(Find<TSpeedButton>(TheUpdateWindow, "softwareCloseButton"));
  });
  Start()->Show();
  ASSERT_TRUE(RunUntil([&] { return !Start()->Checking() && !TheUpdateWindow; }));
  EXPECT_EQ(UpdateRequests(), 2);
  EXPECT_TRUE(dialogs.Asked("有新版本了！"));
  EXPECT_TRUE(softwarePage);
  EXPECT_EQ(TheUpdateWindow, nullptr);
  EXPECT_TRUE(Start()->isVisible()) << "the start window comes back";
}

// The service holds its answer: the start window answers the learner at once (the check's time-out is
// 20 s), and the answer is shown only to a learner still at the start window.
TEST_F(UpdateCheck, ASlowServiceNeverHoldsTheStartWindow) {
  for (bool enter : {false, true}) {
    web.Hold("/updateinfo.asp", "count=100<br>ver=4.10");
    delete start;
    start = nullptr;
    StartWindow::SetFirstActivationDone(false);
    dialogs.asked.clear();
    dialogs.Answer(mrNo);
    QElapsedTimer clock;
    clock.start();
    Start()->Show();  // its first activation starts the check
    EXPECT_TRUE(Start()->Checking());
    if (enter) Click(Find<TButton>(Start(), "enterButton"));
    EXPECT_LT(clock.elapsed(), 2000) << "the check does not wait for the service";
    EXPECT_TRUE(Start()->Checking()) << "the answer is still held";
    EXPECT_EQ(Start()->isVisible(), !enter);
    web.Release();
    ASSERT_TRUE(RunUntil([&] { return !Start()->Checking(); }));
    EXPECT_EQ(dialogs.Asked("已经给您准备了新版本的林墨川快速阅读训练软件，是否立刻更新？"), !enter) << enter;
  }
}

TEST_F(UpdateCheck, TheLinkSaysAtOnceThatItChecksAndWhenNobodyAnswered) {
  StartWindow::SetFirstActivationDone(true);
  WriteSetting("ServerBaseUrl", "http://127.0.0.1:9/");
  Start()->Show();
  Click(Find<TSpeedButton>(Start(), "updateLinkButton"));
  EXPECT_EQ(Find<TLabel>(Start(), "updateLinkLabel")->Caption(), "正在检查…");
  EXPECT_TRUE(Start()->isVisible());
  ASSERT_TRUE(RunUntil([&] { return !Start()->Checking(); }));
  EXPECT_TRUE(dialogs.Asked("更新服务没有回应，请检查网络后再试!"));
  EXPECT_EQ(Find<TLabel>(Start(), "updateLinkLabel")->Caption(), "更新课件");
  EXPECT_TRUE(Start()->isVisible());
  EXPECT_EQ(TheUpdateWindow, nullptr);

  // A service that holds its answer: 进入 still works while the link waits, and the answer never
  // comes up.
  WriteSetting("ServerBaseUrl", web.BaseUrl());
  web.Hold("/updateinfo.asp", "count=100<br>ver=4.10");
  dialogs.asked.clear();
  Click(Find<TSpeedButton>(Start(), "updateLinkButton"));
  Click(Find<TButton>(Start(), "enterButton"));
  EXPECT_FALSE(Start()->isVisible());
  web.Release();
  ASSERT_TRUE(RunUntil([&] { return !Start()->Checking(); }));
  EXPECT_TRUE(dialogs.asked.empty());
}

// Without the web library on the machine the link answers as when the service is down, and the
// start window goes on.
TEST_F(UpdateCheck, WithoutTheWebLibraryTheLinkSaysNobodyAnswered) {
  StartWindow::SetFirstActivationDone(true);
  web.Reply("/updateinfo.asp", "count=100<br>ver=4.10");
  CurlLibrary missing("libmorva-no-such-curl.so.4");
  CurlLibrary::SetCurrentForTesting(&missing);
  struct Restore {
    ~Restore() { CurlLibrary::SetCurrentForTesting(nullptr); }
  } restore;
  Start()->Show();
  Click(Find<TSpeedButton>(Start(), "updateLinkButton"));
  ASSERT_TRUE(RunUntil([&] { return !Start()->Checking(); }));
  EXPECT_TRUE(dialogs.Asked("更新服务没有回应，请检查网络后再试!"));
  EXPECT_EQ(Find<TLabel>(Start(), "updateLinkLabel")->Caption(), "更新课件");
  EXPECT_TRUE(Start()->isVisible());
  EXPECT_EQ(UpdateRequests(), 0);
}

}  // namespace
}  // namespace morva::test
