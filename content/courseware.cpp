#include "content/courseware.h"

#include <QFileInfo>

#include "platform/database.h"

namespace morva {

namespace {

const QStringList kLessonColumns = {"id", "title", "txt", "words", "types", "lession_no", "idx", "xxs", "zuoze"};
const QStringList kQuestionColumns = {"id", "lession", "question", "answer", "isok"};

bool HasColumns(Database& db, const QString& table, const QStringList& wanted) {
  if (!db.HasTable(table)) return false;
  const QStringList columns = db.Columns(table);
  for (const QString& c : wanted) {
    if (!columns.contains(c, Qt::CaseInsensitive)) return false;
  }
  return true;
}

}  // namespace

QString ValidateCourseware(const QString& path, int edition) {
  if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0) return QStringLiteral("文件为空");
  try {
    auto db = Database::Open(path, Database::Mode::ReadOnly);
    if (db->Scalar(QStringLiteral("pragma quick_check")).toString() != QStringLiteral("ok")) {
      return QStringLiteral("文件不完整、已损坏或不是课件数据库");
    }
    if (!HasColumns(*db, QStringLiteral("lession"), kLessonColumns) ||
        !HasColumns(*db, QStringLiteral("answer"), kQuestionColumns)) {
      return QStringLiteral("文件里没有课件的数据表");
    }
    const int lessons = edition < 0
                            ? db->Scalar(QStringLiteral("select count(*) from lession")).toInt()
                            : db->Scalar(QStringLiteral("select count(*) from lession where xxs=?1"), {edition}).toInt();
    if (lessons == 0) return QStringLiteral("文件里没有所选版本的课程");
    const int orphans =
        db->Scalar(QStringLiteral("select count(*) from answer where lession not in (select id from lession)")).toInt();
    if (orphans > 0) return QStringLiteral("文件里有不属于任何课程的问题");
  } catch (const DbError&) {
    return QStringLiteral("文件不完整、已损坏或不是课件数据库");
  }
  return {};
}

void InstallCourseware(Database& local, const QString& path, int edition,
                       const std::function<void(int step)>& progress) {
  auto step = [&](int n) {
    if (progress) progress(n);
  };
  local.Exec(QStringLiteral("attach database ?1 as dl"), {path});
  struct Detach {
    Database& db;
    ~Detach() {
      try {
        db.Exec(QStringLiteral("detach database dl"));
      } catch (const DbError&) {
      }
    }
  } detach{local};

  const QString lessonColumns = kLessonColumns.join(',');
  const QString questionColumns = kQuestionColumns.join(',');
  Transaction tx(local);
  local.Exec(QStringLiteral("delete from main.answer"));
  step(1);
  local.Exec(QStringLiteral("delete from main.lession"));
  step(2);
  if (edition >= 0) {
    local.Exec(QStringLiteral("insert into main.lession (%1) select %1 from dl.lession where types=0 or xxs=?1")
                   .arg(lessonColumns),
               {edition});
  } else {
    local.Exec(QStringLiteral("insert into main.lession (%1) select %1 from dl.lession").arg(lessonColumns));
  }
  step(3);
  local.Exec(QStringLiteral("insert into main.answer (%1) select %1 from dl.answer "
                            "where lession in (select id from main.lession)")
                 .arg(questionColumns));
  step(4);
  tx.Commit();
  step(5);
}

}  // namespace morva
