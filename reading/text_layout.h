// Laying an article out into display lines and pages, with no widgets: the width of a piece of text
// comes from a function the caller gives (the box's own font metrics in the program, a fixed advance
// per character in tests).
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace morva {

using TextWidth = std::function<double(const QString&)>;

// The article's paragraphs: CR LF and a lone CR end a paragraph like LF, a tab becomes four blanks,
// trailing blanks of each paragraph and empty paragraphs at the end go.
QStringList ArticleParagraphs(const QString& text);
// The article as one paragraph: every line break taken out (the line-by-line modes).
QString JoinedArticleText(const QString& text);

// Breaks paragraphs into display lines no wider than `width` (at least one character a line, however
// narrow). Lines break between characters (whole characters: a surrogate pair or an emoji sequence
// stays together), keep a Latin word or number whole when it fits on a line, never begin with a
// closing mark (，。、；：？！）」』”’》 and the like) and never end with an opening one (（「『“‘《).
// An empty paragraph is an empty line.
QStringList BreakLines(const QStringList& paragraphs, double width, const TextWidth& measure);

// Lines that fit a box of clientHeight with lines of lineHeight: a line showing more than 92 % of its
// height counts, and there is always at least one.
int LinesPerPage(double clientHeight, double lineHeight);

// Lines p*L .. p*L+L-1 of `lines` (fewer on the last page, none past the end). L below 1 counts as 1.
QStringList PageOf(const QStringList& lines, int page, int linesPerPage);
int PageCount(int lineCount, int linesPerPage);

// How many characters of a line light in the first of its two steps: all of a line of up to 5, 6 of a
// line of 6 to 11, half (rounded down) of a longer one.
int FirstPartLength(int length);

}  // namespace morva
