#include "reading/pacing.h"

#include <algorithm>
#include <cmath>

#include "reading/text_layout.h"

namespace morva {

Routine RoutineFor(int mode, int lesson) {
  switch (mode) {
    case 1: return lesson < 2 ? Routine::LineByHalves : lesson < 10 ? Routine::LineOneInMiddle : Routine::LineTwoInMiddle;
    case 2: return lesson < 10 ? Routine::VerticalOneLine : Routine::VerticalTwoLines;
    case 3: return Routine::Area;
    case 4: return Routine::Free;
    default: return Routine::None;
  }
}

RoutineSettings SettingsOf(Routine routine) {
  switch (routine) {
    case Routine::LineByHalves: return {1, 1, 2, 40, false, false, 5, Beat::Effect};
    case Routine::LineOneInMiddle: return {1, 1, 1, 40, true, true, 10, Beat::Effect};
    case Routine::LineTwoInMiddle: return {1, 2, 1, 40, true, true, 0, Beat::None};
    case Routine::VerticalOneLine: return {2, 1, 1, 80, false, false, 5, Beat::MediaPlayer};
    case Routine::VerticalTwoLines: return {2, 2, 1, 105, false, false, 5, Beat::MediaPlayer};
    case Routine::Area: return {3, 3, 1, 120, false, false, 5, Beat::MediaPlayer};
    case Routine::Free: return {4, 1, 1, 0, false, false, 0, Beat::None};
    case Routine::None: break;
  }
  return {};
}

int ArticleChars(const QString& words, const QString& text) {
  bool ok = false;
  const int n = words.trimmed().toInt(&ok);
  if (ok && n > 0) return n;
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return int(t.size() + t.count(QLatin1Char('\n')));
}

double TimeBudgetMs(int chars, double speedPerMinute) {
  const double speed = speedPerMinute > 0 ? speedPerMinute : 1.0;
  return double(std::max(0, chars)) / speed * 60.0 * 1000.0;
}

int StepTimeMs(const RoutineSettings& s, double budgetMs, int lineCount) {
  if (lineCount <= 0 || s.unitDenominator <= 0) return 0;
  // The per-line time first, as the routines compute it: (T / N) / 2, T / N, 2 x (T / N).
  const double perLine = budgetMs / lineCount;
  const double raw = s.unitDenominator == 1 ? s.unitNumerator * perLine : perLine / s.unitDenominator;
  const double whole = std::trunc(raw);
  const double ms = whole - s.stepOffsetMs;
  if (!(ms > 0)) return 0;
  return ms > 3'600'000 ? 3'600'000 : int(ms);
}

namespace {
// Column `n` of a line, moved past the second half of a surrogate pair so a character stays whole.
int SafeColumn(const QString& line, int n) {
  n = std::clamp(n, 0, int(line.size()));
  if (n > 0 && n < line.size() && line.at(n).isLowSurrogate()) ++n;
  return n;
}

PacedStep Lit(int page, int row, int column, int endRow, int endColumn) {
  PacedStep s;
  s.page = page;
  if (endRow > row || endColumn > column) {
    s.row = row;
    s.column = column;
    s.endRow = endRow;
    s.endColumn = endColumn;
  }
  return s;
}

// Whole pages of L rows; each step lights `unit` rows cut from the top of the page (the last unit of
// a page holds the remainder); line reading by halves lights each row in two halves instead.
PacedArticle PageSteps(const QStringList& lines, int l, int unit, bool halves) {
  PacedArticle a;
  for (int p = 0; p < PageCount(int(lines.size()), l); ++p) {
    const QStringList page = PageOf(lines, p, l);
    a.pages.push_back(page);
    const int pageIndex = int(a.pages.size()) - 1;
    const size_t firstStep = a.steps.size();
    if (halves) {
      for (int r = 0; r < page.size(); ++r) {
        const int first = SafeColumn(page[r], FirstPartLength(int(page[r].size())));
        a.steps.push_back(Lit(pageIndex, r, 0, r, first));
        a.steps.push_back(Lit(pageIndex, r, first, r, int(page[r].size())));
      }
    } else {
      for (int r = 0; r < page.size(); r += unit) {
        const int last = std::min(r + unit, int(page.size())) - 1;
        a.steps.push_back(Lit(pageIndex, r, 0, last, int(page[last].size())));
      }
    }
    if (a.steps.size() > firstStep) a.steps[firstStep].turnsPage = true;
  }
  return a;
}

// The unit alone in the middle row of a box of L blank rows (line reading B), or a pair in the middle
// rows with the previous pair's second line left, unlit, under it (line reading C).
PacedArticle MiddleSteps(const QStringList& lines, int l, int unit) {
  PacedArticle a;
  const int middle = l / 2;
  QString previousSecond = QStringLiteral(" ");
  for (int i = 0; i < lines.size(); i += unit) {
    QStringList rows;
    for (int r = 0; r < l; ++r) rows.append(QStringLiteral(" "));
    const QString first = lines[i];
    rows[middle] = first;
    int lastRow = middle, endColumn = int(first.size());
    if (unit == 2) {
      const QString second = i + 1 < lines.size() ? lines[i + 1] : QString();
      if (rows.size() <= middle + 1) rows.append(QString());
      rows[middle + 1] = second;
      if (rows.size() <= middle + 2) rows.append(QString());
      rows[middle + 2] = previousSecond;
      lastRow = middle + 1;
      endColumn = int(second.size());
      previousSecond = second.isEmpty() ? QStringLiteral(" ") : second;
    }
    a.pages.push_back(rows);
    PacedStep s = Lit(int(a.pages.size()) - 1, middle, 0, lastRow, endColumn);
    s.turnsPage = true;
    a.steps.push_back(s);
  }
  return a;
}
}  // namespace

PacedArticle PacedSteps(Routine routine, const QStringList& lines, int linesPerPage) {
  const int l = std::max(1, linesPerPage);
  switch (routine) {
    case Routine::LineByHalves: return PageSteps(lines, l, 1, true);
    case Routine::LineOneInMiddle: return MiddleSteps(lines, l, 1);
    case Routine::LineTwoInMiddle: return MiddleSteps(lines, l, 2);
    case Routine::VerticalOneLine: return PageSteps(lines, l, 1, false);
    case Routine::VerticalTwoLines: return PageSteps(lines, l, 2, false);
    case Routine::Area: return PageSteps(lines, l, 3, false);
    default: return {};
  }
}

}  // namespace morva
