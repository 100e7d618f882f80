// The page reader's arithmetic without widgets: how many lines fit a column, how text wraps at a column
// width, where the columns go, which groups of lines one column lights and for how long.
#pragma once

#include <QFont>
#include <QRect>
#include <QStringList>
#include <functional>
#include <vector>

namespace morva {

// Lines of height lineHeight that fit clientHeight: the whole ones, plus a last one of which more than
// 92 per cent fits. 0 when nothing fits or the line height is not positive.
int LinesThatFit(int clientHeight, int lineHeight);

// The advance of one character in pixels (a font's measurement, or a table in tests).
using CharAdvance = std::function<double(QChar)>;
// The advances of a font as it draws them (cached per character).
CharAdvance FontAdvance(const QFont& font);

// Wraps text at width pixels: paragraphs end at CR LF, CR or LF (an empty paragraph is an empty line; a
// break at the very end adds no line); a line takes characters while they fit, at least one; a run of
// Latin letters or digits is not cut when the line has an earlier blank to break at.
QStringList WrapToWidth(const QString& text, double width, const CharAdvance& advance, std::vector<int>* starts = nullptr);
// The holder line that holds character offset (the last line starting at or before it).
int LineOfOffset(const std::vector<int>& starts, int offset);

// Characters on the first line of a 200-character test text ("测试宽度" 50 times) at that width.
int CharsPerLine(double width, const CharAdvance& advance);

// Column k (0-based) of c columns in a panel of the given size: left 40 + k × (w div c), top 30, width
// (w div c) − 80, height h − 60 (never negative).
QRect ColumnRect(int k, int columns, int panelWidth, int panelHeight);

// Items of the highlight mode list: 0-3 are 1-4 half-lines, 4-8 are 1-5 whole lines per step.
inline bool IsHalfLineMode(int mode) { return mode >= 0 && mode <= 3; }
// Lines (or half-lines) per step of a mode; 1 for an item outside the list.
int StepSize(int mode);

enum class LinePart { Whole, FirstHalf, SecondHalf };

// One lit group of a column: `count` lines from `first`, the part of each, and the hold in ms.
struct HighlightGroup {
  int first = 0;
  int count = 0;
  LinePart part = LinePart::Whole;
  int holdMs = 0;
};

// Hold of a group of n lines (n half-lines in a half-line mode) at speed characters per minute with
// charsPerLine characters on a line: 60000 / speed × C × n, truncated (C = charsPerLine, halved in the
// half-line modes). 0 for a speed that is not positive.
int HoldMs(int speed, int charsPerLine, bool halfLines, int n);

// The groups of one column of lineCount lines in the given mode, in order: full steps, then the rest
// as a smaller group; in the half-line modes each step lights the first halves, then the second halves.
std::vector<HighlightGroup> ColumnSchedule(int lineCount, int mode, int speed, int charsPerLine);

// The characters of one half of a line of len characters: the first h = len div 2 (the whole line
// when h is 0), or the len − h from h. {start, length}.
std::pair<int, int> HalfSpan(int len, bool firstHalf);

// The column font's size in points for an item of the size list (小字号 … 超大字号); 24 for no item.
int PointsOfSizeItem(int item);

// The 41 speed items "600字/分钟" … "10000字/分钟" and the number an item stands for.
QStringList SpeedItems();
int SpeedOfItem(const QString& item);

// The first holder line of the next page (forward) or the page before; -1 when there is no next page.
int NextPageStart(int start, int pageLines, int totalLines, bool forward);

}  // namespace morva
