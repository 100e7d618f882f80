#include "content/courseware.h"

#include <QFileInfo>
#include <set>

#include "course/course_state.h"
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

// What the installed edition would lack against the shape of a whole course: an article for every
// lesson of each edition installed, and the quiz's questions for every article installed.
QString IncompleteCourse(Database& db, int edition) {
  std::vector<int> editions;
  if (edition >= 0) {
    editions.push_back(edition);
  } else {
    for (const auto& row : db.Query(QStringLiteral("select distinct xxs from lession where types=1 order by xxs"))) {
      editions.push_back(row.value(0).toInt());
    }
  }
  for (const int e : editions) {
    std::set<int> present;
    for (const auto& row :
         db.Query(QStringLiteral("select distinct lession_no from lession where types=1 and xxs=?1"), {e})) {
      present.insert(row.value(0).toInt());
    }
    QStringList missing;
    for (int n = 1; n <= kLessonCount; ++n) {
      if (!present.count(n)) missing << QString::number(n);
    }
    if (!missing.isEmpty()) return QStringLiteral("文件里缺少第%1课的文章").arg(missing.join(QStringLiteral("、")));
  }
  const QString installed = edition < 0 ? QStringLiteral("1") : QStringLiteral("l.types=0 or l.xxs=?1");
  const int shortArticles = db.Scalar(QStringLiteral("select count(*) from lession l where (%1) and "
                                              "(select count(*) from answer a where a.lession=l.id) < ?2")
                                   .arg(installed),
                               {edition, kQuestionsPerArticle})
                         .toInt();
  if (shortArticles > 0) {
    return QStringLiteral("文件里有%1篇文章的问题不足%2道").arg(shortArticles).arg(kQuestionsPerArticle);
  }
  return {};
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
    const QString incomplete = IncompleteCourse(*db, edition);
    if (!incomplete.isEmpty()) return incomplete;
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
