/*
 * Decides where the learner's database file comes from, and says why a given file can't be used.
 * PrepareDatabaseFile keeps a file that is already in the data folder. Failing that, it carries
 * over the program folder's file with its write-ahead log. Failing that, it copies the shipped
 * seed. DescribeDatabaseProblem checks, in order, that the file exists, that it opens, that it has
 * the schema and that it can be written.
 */
#include "course/database_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "course/database_schema.h"
#include "platform/database.h"
#include "platform/paths.h"

namespace morva {

namespace {
// canonicalFilePath is empty for a folder that doesn't exist, so the cleaned path is compared
// then.
QString Canonical(const QString& dir) {
  const QString c = QFileInfo(dir).canonicalFilePath();
  return c.isEmpty() ? QDir::cleanPath(dir) : c;
}
}  // namespace

DatabaseOrigin PrepareDatabaseFile(const QString& programDir, const QString& dataDir) {
  const QString target = QDir(dataDir).filePath(DatabaseFileName());
  if (QFileInfo::exists(target)) return DatabaseOrigin::Existing;
  const QString progress = QDir(programDir).filePath(DatabaseFileName());
  // When both names lead to one folder, the existence check above already covers the file, so a
  // missing one falls through to the seed copy.
  if (Canonical(programDir) != Canonical(dataDir) && QFileInfo::exists(progress)) {
    // The log may hold the latest results: it goes along, and opening the copy takes them in.
    const QString log = progress + QStringLiteral("-wal");
    // The log is copied before the main file, so a failure here returns before any main file
    // exists. A missing log is simply skipped.
    if (QFileInfo::exists(log) && !CopySeedDatabase(log, target + QStringLiteral("-wal"))) {
      return DatabaseOrigin::CopyFailed;
    }
    // The log copied just before is removed, so no stray log is left beside a later copy of the
    // seed.
    if (!CopySeedDatabase(progress, target)) {
      QFile::remove(target + QStringLiteral("-wal"));
      return DatabaseOrigin::CopyFailed;
    }
    return DatabaseOrigin::CarriedOver;
  }
  return CopySeedDatabase(QDir(programDir).filePath(SeedDatabaseFileName()), target) ? DatabaseOrigin::FromSeed
                                                                                     : DatabaseOrigin::CopyFailed;
}

QString DescribeDatabaseProblem(const QString& path) {
  const QString file = QStringLiteral("文件：%1").arg(QDir::toNativeSeparators(path));
  const QFileInfo info(path);
  if (!info.exists()) return file + QStringLiteral("（文件不存在）");
  try {
    // The file is opened read-only so the check can't change it. A failure to open lands in the
    // catch below and is reported as damaged.
    auto db = Database::Open(path, Database::Mode::ReadOnly);
    if (!HasCourseSchema(*db)) return file + QStringLiteral("（不是本程序的数据库）");
  } catch (const DbError&) {
    return file + QStringLiteral("（文件已损坏或不是数据库）");
  }
  // Writability is tested last, so a read-only file that also lacks the schema is reported as not
  // this program's.
  if (!info.isWritable()) return file + QStringLiteral("（文件无法写入）");
  return {};
}

}  // namespace morva
