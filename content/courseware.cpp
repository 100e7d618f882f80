/*
 * Checks a courseware database file and copies its articles and questions into the local database.
 * ValidateCourseware opens the file read-only and runs its checks in a fixed order: integrity,
 * table shape, size limits, edition, questions without an article, then completeness. It returns
 * the first failure message, or an empty string, and reports up to seven progress steps.
 * InstallCourseware attaches the file as `dl` and, inside one transaction, empties the local
 * answer and lession tables and refills them in slices. It calls `between` after each slice so the
 * caller's event loop can turn.
 */
#include "content/courseware.h"

#include <QFileInfo>
#include <limits>
#include <set>

#include "course/course_state.h"
#include "platform/database.h"

namespace morva {

namespace {

// The same list names the columns on both sides of the insert, so their order matches, and
// HasColumns requires each of them in the file, ignoring case.
const QStringList kLessonColumns = {"id", "title", "txt", "words", "types", "lession_no", "idx", "xxs", "zuoze"};
const QStringList kQuestionColumns = {"id", "lession", "question", "answer", "isok"};

// Rows deleted or copied between two turns of the window's event loop.
constexpr int kLessonsASlice = 100;
constexpr int kQuestionsASlice = 2000;

// A table of rows with rowids (the installation copies it a slice of rowids at a time) and the columns.
bool HasColumns(Database& db, const QString& table, const QStringList& wanted) {
  if (!db.HasTable(table)) return false;
  try {
    // This select throws when the table has no rowid, which CopyInSlices pages by.
    db.Query(QStringLiteral("select rowid from %1 limit 0").arg(table));
  } catch (const DbError&) {
    return false;
  }
  const QStringList columns = db.Columns(table);
  for (const QString& c : wanted) {
    if (!columns.contains(c, Qt::CaseInsensitive)) return false;
  }
  return true;
}

// What the installed edition would lack against the shape of a whole course: an article for every
// lesson of each edition installed, and the quiz's questions for every article installed. The
// questions are counted in one pass over the file's questions, grouped by article.
QString IncompleteCourse(Database& db, int edition, const std::function<void()>& step) {
  std::vector<int> editions;
  // A negative edition means every edition that has lessons with types=1.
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
    // An edition missing lessons 3 and 7 yields "文件里缺少第3、7课的文章"; only the first incomplete edition
    // is reported.
    for (int n = 1; n <= kLessonCount; ++n) {
      if (!present.count(n)) missing << QString::number(n);
    }
    if (!missing.isEmpty()) return QStringLiteral("文件里缺少第%1课的文章").arg(missing.join(QStringLiteral("、")));
  }
  step();
  // With an edition given, these are the rows InstallCourseware copies: types=0 articles of any
  // edition plus that edition's own. ?1 is bound in both cases.
  const QString installed = edition < 0 ? QStringLiteral("1") : QStringLiteral("l.types=0 or l.xxs=?1");
  // Because of the left join, an article with no answer rows counts as having 0 questions, so it
  // is short like any article with fewer than kQuestionsPerArticle.
  const int shortArticles =
      db.Scalar(QStringLiteral("select count(*) from lession l left join "
                               "(select lession, count(*) as n from answer group by lession) q on q.lession=l.id "
                               "where (%1) and ifnull(q.n, 0) < ?2")
                    .arg(installed),
                {edition, kQuestionsPerArticle})
          .toInt();
  if (shortArticles > 0) {
    return QStringLiteral("文件里有%1篇文章的问题不足%2道").arg(shortArticles).arg(kQuestionsPerArticle);
  }
  step();
  return {};
}

}  // namespace

QString ValidateCourseware(const QString& path, int edition, const CheckProgress& progress) {
  constexpr int kSteps = 7;
  int done = 0;
  auto step = [&] {
    if (progress) progress(++done, kSteps);
  };
  // A missing path, a directory or a zero-byte file fails here, before any open and before any
  // progress step.
  if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0) return QStringLiteral("文件为空");
  try {
    auto db = Database::Open(path, Database::Mode::ReadOnly);
    // quick_check yields the single row "ok" when it finds nothing wrong.
    if (db->Scalar(QStringLiteral("pragma quick_check")).toString() != QStringLiteral("ok")) {
      return QStringLiteral("文件不完整、已损坏或不是课件数据库");
    }
    step();
    if (!HasColumns(*db, QStringLiteral("lession"), kLessonColumns) ||
        !HasColumns(*db, QStringLiteral("answer"), kQuestionColumns)) {
      return QStringLiteral("文件里没有课件的数据表");
    }
    step();
    const qint64 articles = db->Scalar(QStringLiteral("select count(*) from lession")).toLongLong();
    if (articles > kMostCoursewareArticles) return QStringLiteral("文件里的文章超过%1篇").arg(kMostCoursewareArticles);
    if (db->Scalar(QStringLiteral("select count(*) from answer")).toLongLong() > kMostCoursewareQuestions) {
      return QStringLiteral("文件里的问题超过%1道").arg(kMostCoursewareQuestions);
    }
    step();
    // This counts only rows whose xxs is the edition, whatever their types.
    const qint64 lessons =
        edition < 0 ? articles
                    : db->Scalar(QStringLiteral("select count(*) from lession where xxs=?1"), {edition}).toLongLong();
    if (lessons == 0) return QStringLiteral("文件里没有所选版本的课程");
    step();
    const int orphans =
        db->Scalar(QStringLiteral("select count(*) from answer where lession not in (select id from lession)")).toInt();
    if (orphans > 0) return QStringLiteral("文件里有不属于任何课程的问题");
    step();
    const QString incomplete = IncompleteCourse(*db, edition, step);
    if (!incomplete.isEmpty()) return incomplete;
  } catch (const DbError&) {
    return QStringLiteral("文件不完整、已损坏或不是课件数据库");
  }
  return {};
}

namespace {

// Deletes every row of the local `table`, a slice at a time.
void DeleteInSlices(Database& local, const QString& table, int slice, const std::function<void()>& between) {
  // Each statement deletes at most `slice` rows; the loop ends at the first one that deletes
  // nothing.
  const QString sql = QStringLiteral("delete from main.%1 where rowid in (select rowid from main.%1 limit ?1)").arg(table);
  while (local.Exec(sql, {slice}) > 0) between();
}

// Copies the rows of the attached file's `table` that `filter` lets through into the local one, a slice
// of rowids at a time; `params` are the filter's values from ?3 on.
void CopyInSlices(Database& local, const QString& table, const QStringList& columns, const QString& filter,
                  const QVariantList& params, int slice, const std::function<void()>& between) {
  const QString copy = QStringLiteral("insert into main.%1 (%2) select %2 from dl.%1 where rowid between ?1 and ?2 and (%3)")
                           .arg(table, columns.join(','), filter);
  // `next` finds the rowid `slice` rows on from `from`, which starts the following slice. For
  // rowids 1 to 250 and a slice of 100: 1 to 100 is copied, then 101 to 200, then 201 finds no row
  // at offset 100, so 201 to max is copied and the loop stops.
  const QString next = QStringLiteral("select rowid from dl.%1 where rowid >= ?1 order by rowid limit 1 offset ?2").arg(table);
  QVariant from = local.Scalar(QStringLiteral("select min(rowid) from dl.%1").arg(table));
  while (from.isValid() && !from.isNull()) {
    const QVariant to = local.Scalar(next, {from, slice});
    // The last slice runs to the end of the table.
    const qint64 last = to.isValid() ? to.toLongLong() - 1 : std::numeric_limits<qint64>::max();
    // The filter applies inside the rowid range, so a slice may copy fewer than `slice` rows. Gaps
    // in the rowids cost nothing.
    local.Exec(copy, QVariantList{from, last} + params);
    if (!to.isValid()) break;
    between();
    from = to;
  }
}

}  // namespace

void InstallCourseware(Database& local, const QString& path, int edition,
                       const std::function<void(int step)>& progress, const std::function<void()>& between) {
  auto step = [&](int n) {
    if (progress) progress(n);
  };
  auto turn = [&] {
    if (between) between();
  };
  // Attaching puts main.* and dl.* within reach of a single statement on the local connection.
  local.Exec(QStringLiteral("attach database ?1 as dl"), {path});
  // Declared before `tx`, so it is destroyed after it: the detach comes once the transaction has
  // ended, on every exit. A failed detach is ignored.
  struct Detach {
    Database& db;
    ~Detach() {
      try {
        db.Exec(QStringLiteral("detach database dl"));
      } catch (const DbError&) {
      }
    }
  } detach{local};

  Transaction tx(local);
  DeleteInSlices(local, QStringLiteral("answer"), kQuestionsASlice, turn);
  step(1);
  // Answers are deleted before lessons. Lessons are copied before answers because the answer
  // filter keeps only questions whose article id is already in main.lession.
  DeleteInSlices(local, QStringLiteral("lession"), kLessonsASlice, turn);
  step(2);
  if (edition >= 0) {
    // Keeps the types=0 articles of every edition plus those of the chosen edition.
    CopyInSlices(local, QStringLiteral("lession"), kLessonColumns, QStringLiteral("types=0 or xxs=?3"), {edition},
                 kLessonsASlice, turn);
  } else {
    CopyInSlices(local, QStringLiteral("lession"), kLessonColumns, QStringLiteral("1"), {}, kLessonsASlice, turn);
  }
  step(3);
  CopyInSlices(local, QStringLiteral("answer"), kQuestionColumns, QStringLiteral("lession in (select id from main.lession)"), {},
               kQuestionsASlice, turn);
  step(4);
  tx.Commit();
  step(5);
}

}  // namespace morva
