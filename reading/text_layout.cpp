#include "reading/text_layout.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>

namespace morva {

namespace {
// Marks a line may not begin with.
const QString kNoLineStart = QStringLiteral("，。、；：？！）」』”’》〉】〕〗︶…—·,.;:?!)]}%％‰℃");
// Marks a line may not end with.
const QString kNoLineEnd = QStringLiteral("（「『“‘《〈【〔〖([{");

bool Starts(const QString& cluster, const QString& set) { return !cluster.isEmpty() && set.contains(cluster.at(0)); }

bool IsWordChar(const QString& cluster) {
  if (cluster.size() != 1) return false;
  const QChar c = cluster.at(0);
  return c.unicode() < 0x80 && (c.isLetterOrNumber() || c == QLatin1Char('\'') || c == QLatin1Char('-'));
}

QStringList Clusters(const QString& text) {
  QStringList out;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  int from = 0;
  for (int at = finder.toNextBoundary(); at != -1; at = finder.toNextBoundary()) {
    if (at > from) out.append(text.mid(from, at - from));
    from = at;
  }
  return out;
}

// Where to end a line that would overflow before cluster `next` (line holds clusters [begin, next)):
// moves the break back so that no line starts with a closing mark or ends with an opening one, and
// a Latin word is not cut, as long as the line keeps at least one cluster.
int AdjustBreak(const QStringList& c, int begin, int next) {
  int at = next;
  // Keep a closing mark with the character before it.
  while (at - 1 > begin && at < c.size() && Starts(c[at], kNoLineStart)) --at;
  // Keep an opening mark with the character after it.
  while (at - 1 > begin && Starts(c[at - 1], kNoLineEnd)) --at;
  // Keep a Latin word whole when the word itself is not longer than the line.
  if (at < c.size() && IsWordChar(c[at]) && IsWordChar(c[at - 1])) {
    int wordStart = at;
    while (wordStart > begin && IsWordChar(c[wordStart - 1])) --wordStart;
    if (wordStart > begin) at = wordStart;
  }
  return at > begin ? at : next;
}
}  // namespace

QStringList ArticleParagraphs(const QString& text) {
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  t.replace(QChar(0x2028), QLatin1Char('\n'));
  t.replace(QChar(0x2029), QLatin1Char('\n'));
  t.replace(QLatin1Char('\t'), QStringLiteral("    "));
  QStringList paragraphs = t.split(QLatin1Char('\n'));
  for (QString& p : paragraphs) {
    int end = int(p.size());
    while (end > 0 && p.at(end - 1).isSpace() && p.at(end - 1) != QChar(0x3000)) --end;
    p.truncate(end);
  }
  while (!paragraphs.isEmpty() && paragraphs.last().trimmed().isEmpty()) paragraphs.removeLast();
  return paragraphs;
}

QString JoinedArticleText(const QString& text) { return ArticleParagraphs(text).join(QString()); }

QStringList BreakLines(const QStringList& paragraphs, double width, const TextWidth& measure) {
  QStringList lines;
  for (const QString& paragraph : paragraphs) {
    const QStringList c = Clusters(paragraph);
    if (c.isEmpty()) {
      lines.append(QString());
      continue;
    }
    std::vector<double> advance(size_t(c.size()));
    for (int i = 0; i < c.size(); ++i) advance[size_t(i)] = measure(c[i]);
    int begin = 0;
    while (begin < c.size()) {
      double used = 0;
      int next = begin;
      while (next < c.size() && (next == begin || used + advance[size_t(next)] <= width)) used += advance[size_t(next++)];
      if (next < c.size()) next = AdjustBreak(c, begin, next);
      QString line = c.mid(begin, next - begin).join(QString());
      // Shaping may make a whole line wider than its characters one by one: give back what overflows.
      while (next - begin > 1 && measure(line) > width) {
        --next;
        line = c.mid(begin, next - begin).join(QString());
      }
      lines.append(line);
      begin = next;
    }
  }
  return lines;
}

int LinesPerPage(double clientHeight, double lineHeight) {
  if (!(lineHeight > 0) || !(clientHeight > 0)) return 1;
  const float ratio = float(clientHeight / lineHeight);
  int n = int(ratio);
  if (ratio - float(n) > 0.92f) ++n;
  return std::max(1, n);
}

QStringList PageOf(const QStringList& lines, int page, int linesPerPage) {
  const int l = std::max(1, linesPerPage);
  if (page < 0) return {};
  const qsizetype from = qsizetype(page) * l;
  if (from >= lines.size()) return {};
  return lines.mid(from, l);
}

int PageCount(int lineCount, int linesPerPage) {
  const int l = std::max(1, linesPerPage);
  return lineCount <= 0 ? 0 : (lineCount + l - 1) / l;
}

int FirstPartLength(int length) {
  if (length < 6) return std::max(0, length);
  if (length < 12) return 6;
  return length / 2;
}

}  // namespace morva
