// Course texts as a teacher writes them, for the tests of their reading and their import.
#pragma once

#include <QString>

namespace morva::test {

// One article numbered `n` with `questions` well-formed question pairs, CR LF line ends.
inline QString Article(int n, const QString& title, int questions = 2) {
  QString text = QString::number(n) + QStringLiteral("、") + title + QStringLiteral("\r\n300字\r\n") + title +
                 QStringLiteral("的正文。\r\n");
  for (int k = 1; k <= questions; ++k) {
    text += QStringLiteral("%1：%2的问题%1？\r\n甲 <乙> 丙 丁\r\n").arg(k).arg(title);
  }
  return text;
}

}  // namespace morva::test
