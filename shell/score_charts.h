// The data of the progress charts, from the rows of the progress tables: the growth of the three stage
// totals over the 20 lessons, one lesson's three totals, and one lesson's 22 scored items. No widgets.
#pragma once

#include <QString>
#include <array>
#include <vector>

namespace morva {

class Database;

// The three stage totals of a lesson's state row.
struct LessonTotalsRow {
  int lesson = 0;          // 0-19
  float eyeScore = 0;      // eye-quotient total
  float methodScore = 0;   // method practice
  float selfUseScore = 0;  // independent use
};

struct GrowthChartData {
  std::array<float, 20> eye{};     // series 眼商训练
  std::array<float, 20> method{};  // series 方法实战
  std::array<float, 20> self{};    // series 自主训练
  std::array<float, 3> lessonBars{};  // the chosen lesson's three totals
};

// Each row goes to the point of its lesson (0-19; other lessons are left out); lessons without a
// row chart 0. The bars are the totals of `lesson` (zeros outside 0-19).
GrowthChartData BuildGrowthChartData(const std::vector<LessonTotalsRow>& rows, int lesson);

// The 22 item bars of a lesson from its item scores in row order: rows 0-17 are the exercise kinds,
// row 18 is never filled and not shown, rows 19-22 are the four reading items; missing rows chart 0.
constexpr int kItemBars = 22;
std::array<float, kItemBars> BuildItemChartData(const std::vector<float>& itemScores);

// The item chart's 30 labels: the 22 items (two begin with a line feed), then 8 empty places.
constexpr int kItemChartPoints = 30;
constexpr int kItemChartPageSize = 10;
const std::array<QString, kItemChartPoints>& ItemChartLabels();
// The first point of the page after moving `pages` pages from the page starting at `first`; it
// stays on the first and the last page.
int MoveItemChartPage(int first, int pages);

// A chart value as the shortest decimal text ("64.5", "80").
QString ShortestDecimal(float value);

// The rows, read with bound parameters (course set 1).
std::vector<LessonTotalsRow> ReadLessonTotals(Database& db);
std::vector<float> ReadItemScores(Database& db, int lesson);

}  // namespace morva
