// Stores course text files in the lesson tables: `lession` (articles) and `answer` (questions).
// There is no transaction around a run: what was stored before a failure stays stored.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace morva {

class Database;

// Stores one article unless its title exists in the set `types`; returns the new row's id, or -1
// when the title exists. `xxs` and `zuoze` keep the table's defaults.
qint64 InsertLessonArticle(Database& db, const QString& title, const QString& txt, int words, int types,
                           int lessonNo, int idx);
// Stores one question of article `lessonId` (its options in `answer`, the right option's text in
// `rightAnswer`) unless the article has that question text already; returns the new row's id, or -1
// when the pair exists.
qint64 InsertLessonQuestion(Database& db, const QString& question, const QString& answer, const QString& rightAnswer,
                            qint64 lessonId);

// A course text file holds the articles of one lesson: 1 MB is some ninety articles of 5 000
// characters with their questions. A larger file is refused before it is read.
constexpr qint64 kLargestCourseFile = 1024 * 1024;
extern const char16_t kCourseFileTooLargeMessage[];

struct ImportResult {
  QStringList log;           // the import log, one entry per line of the log box
  QString failure;           // the message that ended the run; empty when it ran to its end
  bool refused = false;      // the file was refused whole, nothing was done: the log box keeps what it showed before
  QList<qint64> articleIds;  // ids of the articles this run stored, in file order
  QStringList skippedTitles; // articles not stored because their title exists in the set
  QString databaseError;     // the database's complaint that ended the run; empty when none did
};

// Where an import has got to: reading the file (`done` of `total` characters), then storing its
// articles (`done` of `total` articles).
struct ImportProgress {
  std::function<void(qsizetype done, qsizetype total)> reading;
  std::function<void(int done, int total)> storing;
};

// Imports a course text file (its raw bytes) into lesson `lessonNo` of set `types` (1: the course).
// The idx of the stored articles counts from 1 in every run. A database error ends the run with the
// log written so far. `progress` is told after each article read and each article stored.
ImportResult ImportCourseText(Database& db, const QByteArray& bytes, int lessonNo, int types,
                              const ImportProgress& progress = {});

}  // namespace morva
