// Builds the seed database that ships as data.mdb:
//   make_seed_db <output data.mdb> <course folder> <library folder>
// The course folder holds one folder per edition (0 小学生版, 1 中学生版, 2 成人版) with the files
// lesson-NN.txt of lesson NN; every file is imported as the import page does it, into the course
// set, and its articles get the edition. The library folder holds one folder per recommended
// category, named by its length limit (1000 -> "1000字以下文章"); each file in it is one article:
// its first line the title, the rest the text.
// Any error in a course file fails the build with the file and the article named.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "content/lesson_import.h"
#include "platform/database.h"
#include "course/database_schema.h"

using namespace morva;

namespace {

constexpr int kQuestionsPerArticle = 10;

class BuildError : public std::runtime_error {
 public:
  explicit BuildError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw BuildError(path + QStringLiteral(": cannot read: ") + file.errorString());
  return file.readAll();
}

QString TitleOf(Database& db, qint64 id) {
  return db.Scalar(QStringLiteral("select title from lession where id=?1"), {id}).toString();
}

// Imports one lesson file of one edition; returns the number of articles stored.
int ImportLessonFile(Database& db, const QString& path, int lessonNo, int edition) {
  Transaction tx(db);
  const ImportResult result = ImportCourseText(db, ReadFile(path), lessonNo, 1);
  if (!result.failure.isEmpty()) throw BuildError(path + QStringLiteral(": ") + result.failure);
  if (!result.skippedTitles.isEmpty()) {
    throw BuildError(path + QStringLiteral(": article <") + result.skippedTitles.first() +
                     QStringLiteral("> has the title of an article stored before; every article needs its own title"));
  }
  if (result.articleIds.isEmpty()) throw BuildError(path + QStringLiteral(": no article found (the first one is numbered 1、)"));
  for (const qint64 id : result.articleIds) {
    const int questions = db.Scalar(QStringLiteral("select count(*) from answer where lession=?1"), {id}).toInt();
    if (questions != kQuestionsPerArticle) {
      throw BuildError(path + QStringLiteral(": article <") + TitleOf(db, id) + QStringLiteral("> has ") +
                       QString::number(questions) + QStringLiteral(" different questions instead of ") +
                       QString::number(kQuestionsPerArticle));
    }
    db.Exec(QStringLiteral("update lession set xxs=?1 where id=?2"), {edition, id});
  }
  tx.Commit();
  return int(result.articleIds.size());
}

void ImportCourse(Database& db, const QString& courseDir) {
  const QRegularExpression editionName(QStringLiteral("^[0-9]+$"));
  const QRegularExpression lessonName(QStringLiteral("^lesson-([0-9]+)\\.txt$"));
  QDir root(courseDir);
  QStringList editions = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  editions.removeIf([&](const QString& name) { return !editionName.match(name).hasMatch(); });
  std::sort(editions.begin(), editions.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
  for (const QString& editionDir : editions) {
    const int edition = editionDir.toInt();
    QDir dir(root.filePath(editionDir));
    int files = 0;
    int articles = 0;
    for (const QString& name : dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
      const auto match = lessonName.match(name);
      if (!match.hasMatch()) throw BuildError(dir.filePath(name) + QStringLiteral(": not named lesson-NN.txt"));
      const int lessonNo = match.captured(1).toInt();
      if (lessonNo < 1 || lessonNo > 20) throw BuildError(dir.filePath(name) + QStringLiteral(": lesson number out of 1-20"));
      articles += ImportLessonFile(db, dir.filePath(name), lessonNo, edition);
      ++files;
    }
    std::printf("edition %d: %d files, %d articles\n", edition, files, articles);
  }
}

// The text of a library file: the first non-empty line is the title, the rest the article, with
// its lines joined by CR LF and the blank lines at its start and end removed.
void ImportLibrary(Database& db, const QString& libraryDir) {
  QDir root(libraryDir);
  if (!root.exists()) return;
  for (const QString& limit : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    const QString category = limit + QStringLiteral("字以下文章");
    db.Exec(QStringLiteral("insert into list (txt_idx) values (?1)"), {category});
    const qint64 categoryId = db.LastInsertId();
    QDir dir(root.filePath(limit));
    for (const QString& name : dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
      QString text = QString::fromUtf8(ReadFile(dir.filePath(name)));
      text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
      QStringList lines = text.split(QLatin1Char('\n'));
      while (!lines.isEmpty() && lines.first().trimmed().isEmpty()) lines.removeFirst();
      if (lines.isEmpty()) throw BuildError(dir.filePath(name) + QStringLiteral(": empty"));
      const QString title = lines.takeFirst().trimmed();
      while (!lines.isEmpty() && lines.first().trimmed().isEmpty()) lines.removeFirst();
      while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
      if (lines.isEmpty()) throw BuildError(dir.filePath(name) + QStringLiteral(": no text after the title"));
      db.Exec(QStringLiteral("insert into list_txt (list, list_name, title, txt) values (?1, ?2, ?3, ?4)"),
              {categoryId, category, title, lines.join(QStringLiteral("\r\n"))});
    }
  }
}

void RemoveDatabaseFiles(const QString& path) {
  for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")}) {
    QFile::remove(path + suffix);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_seed_db <output data.mdb> <course folder> <library folder>\n");
    return 2;
  }
  const QString output = QString::fromLocal8Bit(argv[1]);
  const QString temp = output + QStringLiteral(".tmp");
  RemoveDatabaseFiles(temp);
  try {
    {
      auto db = Database::Open(temp, Database::Mode::ReadWrite, true);
      CreateCourseSchema(*db);
      ImportCourse(*db, QString::fromLocal8Bit(argv[2]));
      ImportLibrary(*db, QString::fromLocal8Bit(argv[3]));
      db->Exec(QStringLiteral("VACUUM"));
      // One self-contained file: no write-ahead log beside it.
      db->Query(QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    RemoveDatabaseFiles(output);
    if (!QFile::rename(temp, output)) throw BuildError(QStringLiteral("cannot rename ") + temp + QStringLiteral(" to ") + output);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_seed_db: %s\n", e.what());
    RemoveDatabaseFiles(temp);
    return 1;
  }
  return 0;
}
