// The data of the progress charts: growth points by lesson, the chosen lesson's bars, the item bars
// with their gap at item 19, the paging of the item chart and the hint text of a value.
#include <gtest/gtest.h>

#include "course/database_schema.h"
#include "platform/database.h"
#include "shell/score_charts.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

TEST(GrowthChartData, EachRowGoesToItsLessonAndMissingLessonsChartZero) {
  struct Case {
    const char* name;
    std::vector<LessonTotalsRow> rows;
    int lesson;
    std::array<float, 3> lessonPoint;  // eye, method, self at `probe`
    int probe;
    std::array<float, 3> bars;
  };
  std::vector<LessonTotalsRow> all;
  // Lesson n gets eye n+80, method 3n+200 and self n+60. So n 19 gives 99, 257, 79 and n 4 gives
  // 84, 212, 64.
  for (int n = 0; n < 20; ++n) all.push_back({n, float(n + 80), float(3 * n + 200), float(n + 60)});
  const Case cases[] = {
      {"no rows: twenty zero points and three zero bars", {}, 0, {0, 0, 0}, 19, {0, 0, 0}},
      {"twenty lessons: the last point is lesson 20", all, 19, {99, 257, 79}, 19, {99, 257, 79}},
      {"twenty lessons: bars of lesson 5", all, 4, {80, 200, 60}, 0, {84, 212, 64}},
      {"lessons 1-3 only: point 4 is zero", {{0, 90, 270, 90}, {1, 85, 240, 88}, {2, 81.5f, 250, 80}}, 2, {0, 0, 0}, 3,
       {81.5f, 250, 80}},
      {"a gap: lesson 3's row does not slide into lesson 2's place", {{0, 90, 270, 90}, {2, 70, 0, 0}}, 1, {0, 0, 0}, 1,
       {0, 0, 0}},
      {"rows outside the course are left out", {{-1, 50, 50, 50}, {20, 60, 60, 60}, {5, 64.5f, 0, 0}}, 5,
       {64.5f, 0, 0}, 5, {64.5f, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Points are placed by each row's lesson number, not by its position. A gap stays zero, and
    // lessons below 0 or above 19 are dropped.
    const GrowthChartData data = BuildGrowthChartData(c.rows, c.lesson);
    EXPECT_EQ(data.eye.size(), 20u);
    EXPECT_FLOAT_EQ(data.eye[size_t(c.probe)], c.lessonPoint[0]);
    EXPECT_FLOAT_EQ(data.method[size_t(c.probe)], c.lessonPoint[1]);
    EXPECT_FLOAT_EQ(data.self[size_t(c.probe)], c.lessonPoint[2]);
    EXPECT_EQ(data.lessonBars, c.bars);
  }
}

TEST(ItemChartData, KindsThenReadingItemsWithoutSlot19) {
  std::vector<float> rows(25);
  // Because slot i holds i+1, each bar's value names the slot it came from.
  for (int i = 0; i < 25; ++i) rows[size_t(i)] = float(i + 1);  // slot i holds i + 1
  const auto bars = BuildItemChartData(rows);
  EXPECT_FLOAT_EQ(bars[0], 1);
  EXPECT_FLOAT_EQ(bars[17], 18);
  EXPECT_FLOAT_EQ(bars[18], 20) << "bar 19 is line reading (slot 19), not the unused slot 18";
  // Bars 0-17 take slots 0-17 and bar 18 onward take slot 19 onward, so bar 21 reads slot 22,
  // value 23.
  EXPECT_FLOAT_EQ(bars[21], 23);

  const auto none = BuildItemChartData({});
  EXPECT_EQ(none, (std::array<float, kItemBars>{})) << "a lesson without item rows shows 22 bars of 0";

  // Missing slots chart zero: three slots fill bars 0-2 only.
  const auto partial = BuildItemChartData({7, 8, 9});
  EXPECT_FLOAT_EQ(partial[2], 9);
  EXPECT_FLOAT_EQ(partial[3], 0);
  EXPECT_FLOAT_EQ(partial[18], 0);
}

TEST(ItemChartPaging, StopsAtTheFirstAndLastPage) {
  struct Case {
    int first, pages, expected;
  };
  // Pages move by 10 items and stay between 0 and 20. A step forward from 20 stays at 20, and a
  // step back from 0 stays at 0.
  const Case cases[] = {{0, -1, 0}, {0, 1, 10}, {10, 1, 20}, {20, 1, 20}, {20, -1, 10}, {10, -1, 0}};
  for (const Case& c : cases) EXPECT_EQ(MoveItemChartPage(c.first, c.pages), c.expected) << c.first << " by " << c.pages;
  EXPECT_EQ(ItemChartLabels()[9], "\n综合闪卡");
  EXPECT_EQ(ItemChartLabels()[18], "线式阅读");
  // The last page starts at item 20 and holds 10 labels, so the list reaches index 29; labels past
  // the 22 bars are empty.
  EXPECT_TRUE(ItemChartLabels()[29].isEmpty());
}

TEST(ChartHint, ShortestDecimalText) {
  // Trailing zeros and a bare point are dropped: 80.0 gives "80" and 0.0 gives "0".
  EXPECT_EQ(ShortestDecimal(64.5f), "64.5");
  EXPECT_EQ(ShortestDecimal(80.0f), "80");
  EXPECT_EQ(ShortestDecimal(81.3f), "81.3");
  EXPECT_EQ(ShortestDecimal(0.0f), "0");
}

class ChartRowsTest : public ProgramTest {};

TEST_F(ChartRowsTest, ReadsTheCourseSetsRowsInOrderAndTakesHostileTextAsData) {
  MakeFreshDatabase();
  auto db = Database::Open(DataPath("area.ck"));
  // Rows go in out of order (lesson 1 before 0), with one in course set 2, so both the ordering
  // and the dj filter are checked.
  db->Exec("insert into lession_state (dj, lession_idx, score, sz_score, zz_score) values (1, 1, 85, 240, 88)");
  db->Exec("insert into lession_state (dj, lession_idx, score, sz_score, zz_score) values (1, 0, 90, 270, 90)");
  db->Exec("insert into lession_state (dj, lession_idx, score, sz_score, zz_score) values (2, 2, 10, 10, 10)");
  for (int slot = 0; slot < 3; ++slot) {
    // The names hold SQL text but are bound as parameters, so they are stored as plain strings,
    // and the three scores come back as 10, 20, 30.
    db->Exec("insert into score (dj, lession_idx, lession, score) values (1, 4, ?1, ?2)",
             {QString("课程%1'; drop table score; --").arg(slot), 10.0 * (slot + 1)});
  }
  // This lesson 5 row must not appear among lesson 4's scores; lesson 7 has no rows and reads as
  // empty.
  db->Exec("insert into score (dj, lession_idx, lession, score) values (1, 5, 'other', 99)");
  const auto totals = ReadLessonTotals(*db);
  ASSERT_EQ(totals.size(), 2u) << "only course set 1";
  EXPECT_EQ(totals[0].lesson, 0);
  EXPECT_FLOAT_EQ(totals[1].methodScore, 240);
  EXPECT_EQ(ReadItemScores(*db, 4), (std::vector<float>{10, 20, 30}));
  EXPECT_TRUE(ReadItemScores(*db, 7).empty());
}

}  // namespace
}  // namespace morva::test
