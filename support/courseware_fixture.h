// Courseware files for the tests and the benchmark: a downloaded database as the web service offers it.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include "platform/database.h"

namespace morva::test {

// Writes a courseware database: `perEdition` articles of each edition 0-2 (types 1, lessons 1-20 in
// turn), `shared` articles of types 0, each with `questions` questions and a text of `textChars`
// characters. Ids start at 1001 so they differ from local ones. The defaults make a whole course: an
// article for every lesson, ten questions each.
inline void WriteCourseware(const QString& path, int perEdition = 20, int shared = 1, int questions = 10,
                            int textChars = 600) {
  QFile::remove(path);
  auto db = Database::Open(path, Database::Mode::ReadWrite, true);
  db->Exec("create table lession (id INTEGER PRIMARY KEY AUTOINCREMENT, title TEXT, txt TEXT, words TEXT, "
           "types INTEGER, lession_no INTEGER, idx INTEGER, xxs INTEGER, zuoze TEXT)");
  db->Exec("create table answer (id INTEGER PRIMARY KEY AUTOINCREMENT, lession INTEGER, question TEXT, answer TEXT, "
           "isok TEXT)");
  Transaction tx(*db);
  int id = 1001;
  auto lesson = [&](int types, int edition, int no) {
    db->Exec("insert into lession values (?1, ?2, ?3, '1200', ?4, ?5, ?6, ?7, ?8)",
             {id, QStringLiteral("版%1 第%2课 文章%3").arg(edition).arg(no).arg(id), QString(textChars, QChar(0x6587)), types,
              no, 1, edition, QStringLiteral("作者%1").arg(id)});
    for (int q = 0; q < questions; ++q) {
      db->Exec("insert into answer (lession, question, answer, isok) values (?1, ?2, '甲,乙,丙,丁', '乙')",
               {id, QStringLiteral("问题%1？").arg(q + 1)});
    }
    ++id;
  };
  for (int e = 0; e < 3; ++e) {
    for (int i = 0; i < perEdition; ++i) lesson(1, e, i % 20 + 1);
  }
  for (int i = 0; i < shared; ++i) lesson(0, 1, i % 20 + 1);
  tx.Commit();
}

inline QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace morva::test
