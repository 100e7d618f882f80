// The course text file: numbered articles, each with a title line, a word-count line, a body and
// its question/answer line pairs. This is the grammar alone, as a function of the file's bytes; the
// import (content/lesson_import.h) stores what it yields.
//
// A file with a UTF-8 or UTF-16 byte-order mark is read in that encoding, any other file as GBK. A file
// with bytes that spell no character in its encoding is refused whole.
// The text is searched as decoded characters, so a marker can never match across a character
// boundary; GBK byte counts matter only for the two-byte cut of the word-count line.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace morva {

struct CourseQuestion {
  QString text;         // after the question number and its colon, not trimmed
  QStringList options;  // always four; an option marked right has lost its angle brackets
  QString right;        // the right option's text, empty when no option was marked
  // The `answer` column: the four options joined by ",".
  QString JoinedOptions() const { return options.join(QLatin1Char(',')); }
};

struct CourseArticle {
  int number = 0;         // n of its marker "n、"
  QString title;
  QString wordCountText;  // the word-count line without its unit, full-width blanks removed, trimmed
  int words = 0;          // 0 when wordCountText is not a number
  QString body;
  QList<CourseQuestion> questions;
  // Set when a question of this article cannot be read: `questions` holds those before it. The
  // import ends there if the article is stored; an article skipped as existing never reads them.
  QString questionFailure;
};

struct CourseText {
  // Every article that could be read up to the first failure of an article's own lines (its title,
  // word count or body), which ends the file; an article with a questionFailure does not.
  QList<CourseArticle> articles;
  // The failure that ends the file at an article's own lines, or the message that refuses it.
  QString articleFailure;
  // The file is refused whole, before any article is read: it is empty, or some of its bytes spell no
  // character, so that its text is not all there.
  bool refused = false;
  // The failure of an import into tables where no title exists yet.
  QString failure;
};

// `progress`, when given, is told after each article how far into the text (`done` of `total`
// characters) the reading has got.
CourseText ParseCourseText(const QByteArray& bytes,
                           const std::function<void(qsizetype done, qsizetype total)>& progress = {});

// Log entries of the import, one per line of the log box (an entry may hold a line feed).
QStringList ArticleHeaderLog(const CourseArticle& article);
QStringList ArticleSkippedLog(const CourseArticle& article);
QStringList QuestionLog(const CourseArticle& article, int counter, const CourseQuestion& question);
QStringList ArticleStoredLog(const CourseArticle& article);

extern const char16_t kEmptyCourseFileMessage[];

}  // namespace morva
