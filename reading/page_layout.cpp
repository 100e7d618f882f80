/*
 * Computes, without widgets, the numbers the page view uses to lay out and pace text. WrapToWidth
 * breaks each paragraph at a pixel width, measuring characters through a CharAdvance such as the
 * cached one from FontAdvance, and can record each line's start offset. LineOfOffset maps such an
 * offset back to a line after a rewrap. ColumnRect places the columns, ColumnSchedule cuts a
 * column into timed groups through StepSize and HoldMs, and NextPageStart moves the first shown
 * line a page at a time.
 */
#include "reading/page_layout.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

namespace morva {

// Example: 290 / 30 = 9.67 gives 9 lines; 298 / 30 = 9.93 gives 10.
int LinesThatFit(int clientHeight, int lineHeight) {
  if (lineHeight <= 0 || clientHeight <= 0) return 0;
  const double q = double(clientHeight) / lineHeight;
  int n = int(q);
  if (q - n > 0.92) ++n;
  return n;
}

namespace {
// Only ASCII letters, digits and the apostrophe count, so CJK text can break between any two
// characters.
bool IsWordChar(QChar c) { return c.unicode() < 0x80 && (c.isLetterOrNumber() || c == QLatin1Char('\'')); }

// Punctuation that does not begin a line: it takes the character before it along to the next line.
bool IsClosingPunctuation(QChar c) { return QStringLiteral("，。、；：？！）」』》〉”’…—,.;:?!)").contains(c); }

void WrapParagraph(const QString& text, int from, int to, double width, const CharAdvance& advance, QStringList& out,
                   std::vector<int>* starts) {
  if (from == to) {
    out.append(QString());
    if (starts) starts->push_back(from);
    return;
  }
  int start = from;
  double used = 0;
  int lastBlank = -1;  // index after the last blank of the line being filled
  for (int i = from; i < to; ++i) {
    const QChar c = text[i];
    const double a = advance(c);
    if (i > start && used + a > width) {
      int end = i;
      // Keep a Latin word whole when the line has a blank before it.
      if (IsWordChar(c) && IsWordChar(text[i - 1]) && lastBlank > start) end = lastBlank;
      // The break moves back one so the character before the punctuation starts the next line with
      // it; the i - 1 > start test keeps the line being closed from coming out empty.
      if (IsClosingPunctuation(c) && i - 1 > start) end = i - 1;
      out.append(text.mid(start, end - start));
      if (starts) starts->push_back(start);
      start = end;
      used = 0;
      lastBlank = -1;
      // The characters carried to the new line are measured again. Example: 20 px characters,
      // width 100, a sixth character 。 closes the line after four; the new line starts with the
      // fifth and used is 20.
      for (int j = start; j < i; ++j) used += advance(text[j]);
    }
    used += a;
    if (c == QLatin1Char(' ')) lastBlank = i + 1;
  }
  out.append(text.mid(start, to - start));
  if (starts) starts->push_back(start);
}
}  // namespace

QStringList WrapToWidth(const QString& text, double width, const CharAdvance& advance, std::vector<int>* starts) {
  QStringList lines;
  if (starts) starts->clear();
  int from = 0;
  const int n = int(text.size());
  while (from < n) {
    int end = from;
    while (end < n && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n')) ++end;
    WrapParagraph(text, from, end, width, advance, lines, starts);
    if (end >= n) break;
    from = end + ((text[end] == QLatin1Char('\r') && end + 1 < n && text[end + 1] == QLatin1Char('\n')) ? 2 : 1);
  }
  return lines;
}

int LineOfOffset(const std::vector<int>& starts, int offset) {
  auto it = std::upper_bound(starts.begin(), starts.end(), offset);
  return it == starts.begin() ? 0 : int(it - starts.begin()) - 1;
}

CharAdvance FontAdvance(const QFont& font) {
  // Metrics and cache are held by shared pointers, so every copy of the returned function uses the
  // one cache.
  auto metrics = std::make_shared<QFontMetricsF>(font);
  auto cache = std::make_shared<std::unordered_map<char16_t, double>>();
  return [metrics, cache](QChar c) {
    auto it = cache->find(c.unicode());
    if (it != cache->end()) return it->second;
    const double a = metrics->horizontalAdvance(c);
    cache->emplace(c.unicode(), a);
    return a;
  };
}

int CharsPerLine(double width, const CharAdvance& advance) {
  const QString test = QStringLiteral("测试宽度").repeated(50);
  const QStringList lines = WrapToWidth(test, width, advance);
  return lines.isEmpty() ? 0 : int(lines.front().size());
}

QRect ColumnRect(int k, int columns, int panelWidth, int panelHeight) {
  const int c = std::clamp(columns, 1, 3);
  const int w = panelWidth / c;
  return QRect(40 + k * w, 30, std::max(0, w - 80), std::max(0, panelHeight - 60));
}

int StepSize(int mode) {
  if (mode >= 0 && mode <= 3) return mode + 1;
  if (mode >= 4 && mode <= 8) return mode - 3;
  return 1;
}

// Example: speed 600, 20 characters a line and n = 2 give 100 × 20 × 2 = 4000 ms, or 2000 ms in a
// half-line mode.
int HoldMs(int speed, int charsPerLine, bool halfLines, int n) {
  if (speed <= 0) return 0;
  const int c = halfLines ? charsPerLine / 2 : charsPerLine;
  return int(60000.0 / speed * c * n);
}

std::vector<HighlightGroup> ColumnSchedule(int lineCount, int mode, int speed, int charsPerLine) {
  std::vector<HighlightGroup> groups;
  const bool half = IsHalfLineMode(mode);
  const int n = StepSize(mode);
  auto add = [&](int first, int count) {
    const int hold = HoldMs(speed, charsPerLine, half, count);
    if (half) {
      groups.push_back({first, count, LinePart::FirstHalf, hold});
      groups.push_back({first, count, LinePart::SecondHalf, hold});
    } else {
      groups.push_back({first, count, LinePart::Whole, hold});
    }
  };
  int pos = 0;
  // Example: 7 lines in steps of 3 give groups at 0, 3 and 6 of 3, 3 and 1 lines.
  for (; pos + n <= lineCount; pos += n) add(pos, n);
  if (lineCount - pos > 0) add(pos, lineCount - pos);
  return groups;
}

std::pair<int, int> HalfSpan(int len, bool firstHalf) {
  const int h = len / 2;
  // Example: len 5 gives {0, 2} and {2, 3}; len 1 gives {0, 1} for both halves.
  if (firstHalf) return {0, h == 0 ? len : h};
  return {h, len - h};
}

int PointsOfSizeItem(int item) {
  static const int points[] = {16, 24, 48, 72};
  return item >= 0 && item < 4 ? points[item] : 24;
}

QStringList SpeedItems() {
  QStringList items;
  for (int v = 600; v <= 8000; v += 200) items << QStringLiteral("%1字/分钟").arg(v);
  for (int v : {8500, 9000, 10000}) items << QStringLiteral("%1字/分钟").arg(v);
  return items;
}

int SpeedOfItem(const QString& item) {
  const int cut = int(item.indexOf(QStringLiteral("字")));
  bool ok = false;
  const int v = item.left(cut < 0 ? item.size() : cut).toInt(&ok);
  return ok ? v : 0;
}

int NextPageStart(int start, int pageLines, int totalLines, bool forward) {
  if (forward) return start + pageLines < totalLines ? start + pageLines : -1;
  return std::max(0, start - pageLines);
}

}  // namespace morva
