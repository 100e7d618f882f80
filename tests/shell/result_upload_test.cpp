// The lesson result request as the web service receives it, and a service that fails or is slow.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <gtest/gtest.h>
#include <optional>

#include "platform/http_client.h"
#include "shell/globals.h"
#include "shell/result_upload.h"
#include "services/settings.h"
#include "services/web.h"
#include "tests/support/harness.h"
#include "support/web_double.h"

namespace morva::test {
namespace {

// Each test points the server address at its own WebDouble. TearDown restores the HTTP timeouts
// and the C locale that single tests change, so later tests see the defaults.
class UploadTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    WriteSetting("ServerBaseUrl", web.BaseUrl());
  }
  void TearDown() override {
    MainHttpClient().SetTimeouts(5000, 20000);
    QLocale::setDefault(QLocale::c());
    ProgramTest::TearDown();
  }
  // Sends as the program does and waits for the service's answer: whether it took the result.
  static bool Send(int lessonIndex, float eyeScore, float methodScore, float selfUseScore, const QString& title) {
    std::optional<bool> accepted;
    // The callback fills accepted only when an answer arrives. If none does, value_or(false)
    // reports a refusal while the EXPECT records the failure.
    SendResultInBackground({lessonIndex, eyeScore, methodScore, selfUseScore, title}, [&](bool ok) { accepted = ok; });
    EXPECT_TRUE(WaitForUploads(20'000));
    QCoreApplication::sendPostedEvents();  // the answer reaches the window thread as a queued call
    EXPECT_TRUE(accepted.has_value());
    return accepted.value_or(false);
  }
  WebDouble web;
};

TEST_F(UploadTest, OneRequestWithEveryValueEncodedAndNumbersWithAPointUnderAGermanLocale) {
  // Under a German locale, locale-aware formatting would write 64,50; the request must still carry
  // a point.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // The space, & and = must be percent-encoded, or they would split the query into extra keys.
  WriteSetting("usr", "林小明 & Co=1");
  web.Reply("/lession_info.asp", "isok");
  EXPECT_TRUE(Send(19, 64.5f, 0.0f, 100.0f, "舒尔特表"));

  const auto requests = web.Requests();
  ASSERT_EQ(requests.size(), 1u);
  const auto& r = requests[0];
  EXPECT_EQ(r.path, "/lession_info.asp");
  EXPECT_EQ(r.Header("accept"), "*/*");
  QStringList keys;
  for (const auto& [name, value] : r.query) keys << name;
  EXPECT_EQ(keys, (QStringList{"xh", "lh", "ys", "sz", "zz", "t", "title"}));
  EXPECT_EQ(r.Query("xh"), "林小明 & Co=1");
  // Lesson index 19 is sent as 20, and index 2 as 3 in the next test: the service counts lessons
  // from 1.
  EXPECT_EQ(r.Query("lh"), "20");
  EXPECT_EQ(r.Query("ys"), "64.50");
  EXPECT_EQ(r.Query("sz"), "0.00");
  EXPECT_EQ(r.Query("zz"), "100.00");
  EXPECT_EQ(r.Query("title"), "舒尔特表");
  bool isNumber = false;
  const qint64 t = r.Query("t").toLongLong(&isNumber);
  EXPECT_TRUE(isNumber);
  EXPECT_GT(t, 1'700'000'000) << "seconds since 1970, not milliseconds of the tick count";
  EXPECT_LT(t, 4'000'000'000);
  for (unsigned char c : r.target) EXPECT_LT(c, 0x80) << "every value travels percent-encoded: " << r.target;
}

TEST_F(UploadTest, AnEmptyLearnerNameIsSentAsAnEmptyValue) {
  web.Reply("/lession_info.asp", "ok");
  // 64.499 and 79.996 round to 64.50 and 80.00 at two decimals. With no usr setting, xh is still
  // sent, with an empty value.
  EXPECT_TRUE(Send(2, 64.499f, 79.996f, 0, "横之测试"));
  const auto r = web.Requests().at(0);
  // Searching the raw target shows that xh is empty and directly followed by lh=3.
  EXPECT_NE(r.target.find("?xh=&lh=3&"), std::string::npos) << r.target;
  EXPECT_EQ(r.Query("ys"), "64.50");
  EXPECT_EQ(r.Query("sz"), "80.00");
}

TEST_F(UploadTest, TheServiceTakesTheResultUnlessItsReplySaysErrorOrNoReplyArrivesWithinTheTimeOut) {
  struct Case {
    const char* name;
    std::string body;
    int status;
    int delayMs;
    bool accepted;
  };
  const Case cases[] = {
      {"reply says error", "error: unknown learner", 200, 0, false},
      {"only the lower-case word counts", "Error", 200, 0, true},
      {"empty reply", "", 200, 0, true},
      {"server fault", "", 500, 0, false},
      {"too slow", "isok", 200, 20'000, false},
  };
  // With 300/600 ms timeouts, the 20 s delay case must end within the 2000 ms check, which proves
  // the timeout stopped the wait.
  MainHttpClient().SetTimeouts(300, 600);
  for (const Case& c : cases) {
    // A new double for each case, so each request meets only that case's reply.
    WebDouble service;
    WriteSetting("ServerBaseUrl", service.BaseUrl());
    service.Reply("/lession_info.asp", c.body, c.status, c.delayMs);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(Send(0, 6, 0, 0, "横之测试"), c.accepted) << c.name;
    EXPECT_LT(clock.elapsed(), 2000) << c.name;
  }
  // A missing page and a port with nothing listening both count as not taken, and no message box
  // is shown for any failure.
  WriteSetting("ServerBaseUrl", web.BaseUrl() + "nowhere/");  // the service has no such page
  EXPECT_FALSE(Send(0, 6, 0, 0, "横之测试"));
  WriteSetting("ServerBaseUrl", "http://127.0.0.1:9/");  // nothing listens there
  EXPECT_FALSE(Send(0, 6, 0, 0, "横之测试"));
  EXPECT_TRUE(dialogs.asked.empty()) << "a failed upload is silent";
}

}  // namespace
}  // namespace morva::test
