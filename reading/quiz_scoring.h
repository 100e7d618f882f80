// The comprehension questions without widgets: a stored question turned into its options and right
// option, the points of a right answer by mode, and the mode's name and result slot.
#pragma once

#include <QString>
#include <QStringList>

namespace morva {

struct QuizQuestion {
  QString text;
  QStringList options;
  int right = -1;  // index of the right option
  bool usable = false;
  QString problem;  // why it can't be asked, for the log
};

// `options` holds the options joined by ","; `rightOption` the text of the right one. A question needs at least
// four options and its right text among them; else it is not usable and `problem` says why.
QuizQuestion ParseQuestion(const QString& question, const QString& options, const QString& rightOption);

// Points of a right answer when an article asks its full ten: 5 in free reading (mode 4), 2.5 in the
// paced modes.
float PointsPerRightAnswer(int mode);
// Points an article has earned with `right` of the `asked` questions it could ask: the article's share
// of the full score (ten questions' worth) spread over the questions actually asked, so an article with
// fewer usable questions still leads to the full score. Exact when all are right.
float ArticlePoints(int mode, int right, int asked);
// "线式阅读", "直式阅读", "面式阅读", "自主阅读" for modes 1-4; empty otherwise.
QString ModeName(int mode);
// The result slot of a mode in the lesson's items (19-22), -1 outside 1-4.
inline int ResultSlotOf(int mode) { return mode >= 1 && mode <= 4 ? 18 + mode : -1; }

}  // namespace morva
