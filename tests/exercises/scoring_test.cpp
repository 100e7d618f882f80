// Full scores and points per item, the result titles, and the lesson result request as the web service
// receives it.
#include <QElapsedTimer>
#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>

#include "exercises/randpic_form.h"
#include "exercises/scoring.h"
#include "platform/http_client.h"
#include "shell/globals.h"
#include "shell/services.h"
#include "tests/support/harness.h"
#include "tests/support/web_double.h"

namespace morva::test {
namespace {

// GetExerciseQuota returns the full score of an item number and writes the points for one right
// answer into its text argument. Item numbers it does not know give 0 and leave the text
// untouched.
TEST(ScoringTest, QuotaOfEveryItemNumber) {
  struct Row {
    int item;
    int full;
    const char* points;  // nullptr: the text is left as it was
  };
  // Items 1 to 6 are worth 6 at 1.5 points each, so four right answers fill the score. Items 7 to
  // 10 are worth 7 at 1 point each. Items 19 to 23 all share 100 but differ in points.
  const Row rows[] = {
      {0, 0, nullptr},  {1, 6, "1.5"},   {6, 6, "1.5"},   {7, 7, "1"},      {10, 7, "1"},     {11, 4, "2"},
      {12, 5, "1"},     {13, 4, "2"},    {14, 4, "2"},    {15, 7, "1"},     {16, 6, "1"},     {17, 2, "1"},
      {18, 4, "1"},     {19, 100, "1"},  {20, 100, "2.5"}, {22, 100, "2.5"}, {23, 100, "5"},  {24, 0, nullptr},
      {-2, 0, nullptr}, {-1, 0, nullptr},  // -1 with no exercise window: nothing to ask
  };
  // Each row starts from a known text, so a row with no points proves the text was not written.
  for (const Row& r : rows) {
    QString points = "unchanged";
    EXPECT_EQ(GetExerciseQuota(points, r.item), r.full) << r.item;
    EXPECT_EQ(points, r.points ? QString(r.points) : QString("unchanged")) << r.item;
  }

  // Over kinds 1 to 18 the full scores add up as 6×6 + 7×4 + 4 + 5 + 4 + 4 + 7 + 6 + 2 + 4 = 100.
  int sum = 0;
  for (int kind = 1; kind <= 18; ++kind) {
    // This text is written by the first call and read after the second, so both calls must write
    // the same points.
    QString points;
    sum += GetExerciseQuota(points, kind);
    // A kind's full score is reached with every question right: a whole number of questions.
    EXPECT_EQ(std::fmod(GetExerciseQuota(points, kind) / points.toDouble(), 1.0), 0.0) << kind;
  }
  EXPECT_EQ(sum, 100) << "the eye-quotient total of a lesson tops out at 100";
}

// Only the kinds in the table are checked; 0, 19 and -1 give an empty title.
TEST(ScoringTest, ResultTitlesOfTheKinds) {
  const std::pair<int, const char*> rows[] = {{0, ""},        {1, "横之测试"},  {3, "8字形测试"}, {10, "综合闪卡"},
                                              {11, "舒尔特表"}, {18, "图片配对"}, {19, ""},        {-1, ""}};
  for (const auto& [kind, title] : rows) EXPECT_EQ(ResultTitle(kind), QString(title)) << kind;
}

// Every upload in these tests goes to the local web double through the server base URL setting.
class UploadTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    WriteRegString("ServerBaseUrl", web.BaseUrl());
  }
  // The tests shorten the HTTP timeouts and switch the default locale. Both are put back before
  // the shared teardown, so later tests see the usual 5000/20000 ms and the C locale.
  void TearDown() override {
    MainHttpClient().SetTimeouts(5000, 20000);
    QLocale::setDefault(QLocale::c());
    ProgramTest::TearDown();
  }
  WebDouble web;
};

TEST_F(UploadTest, OneRequestWithEveryValueEncodedAndNumbersWithAPointUnderAGermanLocale) {
  // Under a German locale a number would normally be written as 64,50, so a point in the query
  // shows the formatting ignores the locale.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // The ampersand and the equals sign would split the query if they were not encoded.
  WriteRegString("usr", "林小明 & Co=1");
  web.Reply("/lession_info.asp", "isok");
  EXPECT_TRUE(UploadLessonResult(19, 64.5f, 0.0f, 100.0f, "舒尔特表"));

  const auto requests = web.Requests();
  ASSERT_EQ(requests.size(), 1u);
  const auto& r = requests[0];
  EXPECT_EQ(r.path, "/lession_info.asp");
  QStringList keys;
  for (const auto& [name, value] : r.query) keys << name;
  EXPECT_EQ(keys, (QStringList{"xh", "lh", "ys", "sz", "zz", "t", "title"}));
  EXPECT_EQ(r.Query("xh"), "林小明 & Co=1");
  // The lesson number is sent as one more than the argument: 19 becomes 20, and in the next test 2
  // becomes 3.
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

// The floats are rounded to two decimals: 64.499 gives 64.50 and 79.996 gives 80.00.
TEST_F(UploadTest, AnEmptyLearnerNameIsSentAsAnEmptyValue) {
  web.Reply("/lession_info.asp", "ok");
  EXPECT_TRUE(UploadLessonResult(2, 64.499f, 79.996f, 0, "横之测试"));
  const auto r = web.Requests().at(0);
  EXPECT_NE(r.target.find("?xh=&lh=3&"), std::string::npos) << r.target;
  EXPECT_EQ(r.Query("ys"), "64.50");
  EXPECT_EQ(r.Query("sz"), "80.00");
}

TEST_F(UploadTest, AFailingOrSlowServiceGivesFalseWithinTheTimeOut) {
  struct Case {
    const char* name;
    std::string body;
    int status;
    int delayMs;
  };
  const Case cases[] = {
      {"reply says error", "error: unknown learner", 200, 0},
      {"server fault", "", 500, 0},
      {"too slow", "isok", 200, 3000},
  };
  // Timeouts of 300/600 ms end the 3000 ms delayed reply early, which keeps each case under 2000
  // ms.
  MainHttpClient().SetTimeouts(300, 600);
  for (const Case& c : cases) {
    WebDouble service;
    WriteRegString("ServerBaseUrl", service.BaseUrl());
    service.Reply("/lession_info.asp", c.body, c.status, c.delayMs);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(UploadLessonResult(0, 6, 0, 0, "横之测试")) << c.name;
    EXPECT_LT(clock.elapsed(), 2000) << c.name;
  }
  WriteRegString("ServerBaseUrl", "http://127.0.0.1:9/");  // nothing listens there
  EXPECT_FALSE(UploadLessonResult(0, 6, 0, 0, "横之测试"));
  // The failures above, including the unreachable address, must not open any dialog.
  EXPECT_TRUE(dialogs.asked.empty()) << "a failed upload is silent";
}

using ScoringWindowTest = ProgramTest;

// With -1, GetExerciseQuota reads the kind from the global Form3 window. Form3 is pointed at a
// stack window here and reset at the end so that no later test sees a dangling pointer.
TEST_F(ScoringWindowTest, MinusOneAsksForTheKindInTheExerciseWindow) {
  TForm3 window;
  Form3 = &window;
  const std::pair<int, int> rows[] = {{11, 4}, {17, 2}};
  for (const auto& [kind, full] : rows) {
    window.FKind = kind;
    QString points;
    EXPECT_EQ(GetExerciseQuota(points, -1), full) << kind;
    EXPECT_EQ(points, kind == 11 ? "2" : "1") << kind;
  }
  window.FKind = 0;  // before the first start: no kind, nothing written
  QString untouched = "unchanged";
  EXPECT_EQ(GetExerciseQuota(untouched, -1), 0);
  EXPECT_EQ(untouched, "unchanged");
  Form3 = nullptr;
}

}  // namespace
}  // namespace morva::test
