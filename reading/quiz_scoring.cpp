/*
 * Turns a stored question into a checked QuizQuestion, scales an article's points to the questions
 * it could actually ask, and names the four reading modes.
 */
#include "reading/quiz_scoring.h"

namespace morva {

QuizQuestion ParseQuestion(const QString& question, const QString& options, const QString& rightOption) {
  QuizQuestion q;
  q.text = question;
  // QString::split on an empty string yields one empty item, so the guard gives no options and the
  // four-option check fails.
  q.options = options.isEmpty() ? QStringList() : options.split(QLatin1Char(','));
  q.right = int(q.options.indexOf(rightOption));
  if (q.options.size() < 4) {
    q.problem = QStringLiteral("fewer than four options");
  } else if (rightOption.isEmpty() || q.right < 0) {
    q.problem = QStringLiteral("the right answer is not among the options");
  } else {
    q.usable = true;
  }
  return q;
}

float PointsPerRightAnswer(int mode) { return mode == 4 ? 5.0f : 2.5f; }

float ArticlePoints(int mode, int right, int asked) {
  constexpr int kFullQuestions = 10;
  if (asked <= 0) return 0.0f;
  // E.g. mode 4 with 3 right of 6 asked gives 5 × 10 × 3 / 6 = 25.
  return PointsPerRightAnswer(mode) * kFullQuestions * float(right) / float(asked);
}

QString ModeName(int mode) {
  switch (mode) {
    case 1: return QStringLiteral("线式阅读");
    case 2: return QStringLiteral("直式阅读");
    case 3: return QStringLiteral("面式阅读");
    case 4: return QStringLiteral("自主阅读");
    default: return {};
  }
}

}  // namespace morva
