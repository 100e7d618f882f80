/*
 * Turns progress-table rows into chart data. The two readers query course set 1 with bound
 * parameters, and the builders fill fixed-size arrays, leaving 0 wherever a row is missing. The
 * item labels are built once and shared, and the page mover and the decimal formatter serve the
 * item chart's paging and value text.
 */
#include "shell/score_charts.h"

#include <algorithm>
#include <charconv>

#include "platform/database.h"

namespace morva {

namespace {
constexpr int kCourseSet = 1;
constexpr int kChartLessons = 20;
}  // namespace

GrowthChartData BuildGrowthChartData(const std::vector<LessonTotalsRow>& rows, int lesson) {
  GrowthChartData data;
  for (const LessonTotalsRow& row : rows) {
    // A later row for the same lesson overwrites an earlier one. A row with lesson -1 or 20 is
    // skipped, so indexing stays inside the 20 points.
    if (row.lesson < 0 || row.lesson >= kChartLessons) continue;
    const size_t n = size_t(row.lesson);
    data.eye[n] = row.eyeScore;
    data.method[n] = row.methodScore;
    data.self[n] = row.selfUseScore;
  }
  // The bars read the arrays just filled, so a lesson without a row gives three zeros.
  if (lesson >= 0 && lesson < kChartLessons) {
    const size_t n = size_t(lesson);
    data.lessonBars = {data.eye[n], data.method[n], data.self[n]};
  }
  return data;
}

std::array<float, kItemBars> BuildItemChartData(const std::vector<float>& itemScores) {
  std::array<float, kItemBars> bars{};
  auto record = [&](size_t i) { return i < itemScores.size() ? itemScores[i] : 0.0f; };
  for (size_t k = 0; k < 18; ++k) bars[k] = record(k);
  // Source row 18 is passed over, so rows 19-22 land in bars 18-21.
  for (size_t k = 19; k <= 22; ++k) bars[k - 1] = record(k);
  return bars;
}

const std::array<QString, kItemChartPoints>& ItemChartLabels() {
  // Built on the first call only (static initialisation); entries 22-29 stay empty QStrings.
  static const std::array<QString, kItemChartPoints> labels = [] {
    std::array<QString, kItemChartPoints> l;
    const char* items[kItemBars] = {"横之",     "纵之",     "8字形",    "对角线",   "小鹿乱撞", "一箭双雕",
                                    "数字闪卡", "字符闪卡", "字母闪卡", "\n综合闪卡", "舒尔特表", "\n与众不同",
                                    "曼陀罗卡", "物归原位", "句群挑一", "图组闪视", "色卡有序", "图片配对",
                                    "线式阅读", "直视阅读", "面式阅读", "自主阅读"};
    for (int i = 0; i < kItemBars; ++i) l[size_t(i)] = QString::fromUtf8(items[i]);
    return l;
  }();
  return labels;
}

int MoveItemChartPage(int first, int pages) {
  // last is 30 - 10 = 20. From first 10, pages 2 gives 30, clamped to 20; pages -5 gives 0.
  const int last = kItemChartPoints - kItemChartPageSize;
  return std::clamp(first + pages * kItemChartPageSize, 0, last);
}

QString ShortestDecimal(float value) {
  char text[32];
  // Without a format, to_chars writes the shortest text that reads back as the same float, with
  // '.' whatever the locale; for example, 80.0f gives "80".
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return QString::fromLatin1(text, int(end - text));
}

std::vector<LessonTotalsRow> ReadLessonTotals(Database& db) {
  std::vector<LessonTotalsRow> rows;
  for (const QVariantList& r : db.Query(
           "select lession_idx, score, sz_score, zz_score from lession_state where dj=?1 order by lession_idx asc",
           {kCourseSet})) {
    rows.push_back({r[0].toInt(), r[1].toFloat(), r[2].toFloat(), r[3].toFloat()});
  }
  return rows;
}

std::vector<float> ReadItemScores(Database& db, int lesson) {
  std::vector<float> scores;
  for (const QVariantList& r :
       db.Query("select score from score where dj=?1 and lession_idx=?2 order by id asc", {kCourseSet, lesson})) {
    scores.push_back(r[0].toFloat());
  }
  return scores;
}

}  // namespace morva
