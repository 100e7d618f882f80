/*
 * Describes the six tables of the local database in one list. The list drives both table creation
 * and the schema check. CreateCourseSchema makes the missing tables and indexes in one
 * transaction, and HasCourseSchema checks an opened file against each table's required columns.
 * CopySeedDatabase places the seed file so that its owner can write it. The column SQL and the
 * required names are separate fields, so a new column must be added to both for the check to see
 * it.
 */
#include "course/database_schema.h"

#include <QFile>

#include "platform/database.h"

namespace morva {

namespace {
// columns is SQL text appended after the id primary key. required lists the names the check looks
// for, id included, because the check reads the table's actual columns.
struct TableDef {
  const char* name;
  const char* columns;  // column definitions after the id
  QStringList required;
};

const TableDef kTables[] = {
    {"lession_state", "dj INTEGER NOT NULL DEFAULT 1, lession_idx INTEGER NOT NULL DEFAULT 0, score REAL DEFAULT 0, "
                      "sz_score REAL DEFAULT 0, zz_score REAL DEFAULT 0, passed INTEGER DEFAULT 0",
     {"id", "dj", "lession_idx", "score", "sz_score", "zz_score", "passed"}},
    {"score", "dj INTEGER NOT NULL DEFAULT 1, lession_idx INTEGER NOT NULL DEFAULT 0, lession TEXT DEFAULT '', "
              "score REAL DEFAULT 0, passed INTEGER DEFAULT 0, isok INTEGER DEFAULT 0, iserr INTEGER DEFAULT 0, "
              "timer INTEGER DEFAULT 0",
     {"id", "dj", "lession_idx", "lession", "score", "passed", "isok", "iserr", "timer"}},
    {"lession", "title TEXT DEFAULT '', txt TEXT DEFAULT '', words TEXT DEFAULT '0', types INTEGER DEFAULT 1, "
                "lession_no INTEGER DEFAULT 1, idx INTEGER DEFAULT 1, xxs INTEGER DEFAULT 0, zuoze TEXT DEFAULT ''",
     {"id", "title", "txt", "words", "types", "lession_no", "idx", "xxs", "zuoze"}},
    {"answer", "lession INTEGER NOT NULL DEFAULT 0, question TEXT DEFAULT '', answer TEXT DEFAULT '', isok TEXT DEFAULT ''",
     {"id", "lession", "question", "answer", "isok"}},
    {"list", "txt_idx TEXT DEFAULT ''", {"id", "txt_idx"}},
    {"list_txt", "list INTEGER DEFAULT -1, list_name TEXT DEFAULT '', title TEXT DEFAULT '', txt TEXT DEFAULT ''",
     {"id", "list", "list_name", "title", "txt"}},
};
}  // namespace

void CreateCourseSchema(Database& db) {
  Transaction tx(db);
  for (const auto& t : kTables) {
    // IF NOT EXISTS leaves an existing table untouched, even one that lacks a column; only
    // HasCourseSchema notices that.
    db.Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS \"%1\" (id INTEGER PRIMARY KEY AUTOINCREMENT, %2)")
                .arg(QLatin1String(t.name), QLatin1String(t.columns)));
  }
  db.Exec("CREATE INDEX IF NOT EXISTS score_lesson ON score(dj, lession_idx, id)");
  db.Exec("CREATE INDEX IF NOT EXISTS state_lesson ON lession_state(dj, lession_idx, id)");
  db.Exec("CREATE INDEX IF NOT EXISTS answer_article ON answer(lession)");
  db.Exec("CREATE INDEX IF NOT EXISTS article_lesson ON lession(types, xxs, lession_no)");
  CreateArticleTitleIndex(db);
  CreateLibraryIndexes(db);
  // The tables and all their indexes are committed together.
  tx.Commit();
}

void CreateArticleTitleIndex(Database& db) {
  db.Exec("CREATE INDEX IF NOT EXISTS article_title ON lession(types, title)");
}

void CreateLibraryIndexes(Database& db) {
  db.Exec("CREATE INDEX IF NOT EXISTS library_article ON list_txt(list_name, title)");
  db.Exec("CREATE INDEX IF NOT EXISTS library_category ON list(txt_idx)");
}

bool CopySeedDatabase(const QString& seed, const QString& target) {
  // QFile::copy doesn't overwrite, so a file already at the target makes this return false and
  // leaves that file as it was.
  if (!QFile::copy(seed, target)) return false;
  // The copy takes the seed's permissions; from read-only media that would make every save fail.
  return QFile::setPermissions(target, QFile::permissions(target) | QFile::ReadOwner | QFile::WriteOwner);
}

// Returns false at the first missing table or column, and names compare without regard to case.
// Extra tables or extra columns don't affect the result.
bool HasCourseSchema(Database& db) {
  for (const auto& t : kTables) {
    const QString name = QLatin1String(t.name);
    if (!db.HasTable(name)) return false;
    const QStringList columns = db.Columns(name);
    for (const auto& c : t.required) {
      if (!columns.contains(c, Qt::CaseInsensitive)) return false;
    }
  }
  return true;
}

}  // namespace morva
