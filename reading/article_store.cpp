/*
 * Draws a random lesson article from `lession`, excluding the ids in a used list that is bound as
 * one JSON array and unpacked in SQL by json_each, and then adds the pick to that list.
 * ArticleEdition first settles which edition to draw from; the PickArticle without arguments ties
 * the pick to the current lesson, the course edition and the run's UsedArticleIds. LoadQuestions
 * reads the `answer` rows of one article.
 */
#include "reading/article_store.h"

#include "course/course_state.h"
#include "platform/database.h"
#include "platform/random.h"

namespace morva {

QList<int> UsedArticleIds = {-999};

void ResetUsedArticleIds() { UsedArticleIds = {-999}; }

namespace {
// The used ids as a JSON array, bound as one value and read back with json_each: the list never
// becomes SQL text.
QString IdArray(const QList<int>& ids) {
  QStringList parts;
  for (int id : ids) parts.append(QString::number(id));
  // The ids {3, 17} give "[3,17]".
  return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}

const char* const kColumns = "id, title, txt, words, zuoze, types";
}  // namespace

int ArticleEdition(Database& db, int edition) {
  // Rows come in ascending edition order, so the first one with a non-zero count is the lowest
  // edition. For counts (1:0, 2:5, 3:4), edition 3 gives 3, edition 1 gives 2, and edition 7 gives
  // 2; with no rows at all, the edition asked for comes back.
  const auto rows = db.Query("select xxs, count(*) from lession where types = 1 group by xxs order by xxs");
  int lowest = -1;
  for (const auto& row : rows) {
    if (row.value(0).toInt() == edition && row.value(1).toInt() > 0) return edition;
    if (lowest < 0 && row.value(1).toInt() > 0) lowest = row.value(0).toInt();
  }
  return lowest >= 0 ? lowest : edition;
}

ArticleRecord PickArticle(Database& db, int lessonNumber, int edition, QList<int>& used) {
  ArticleRecord record;
  const QString ids = IdArray(used);
  // Shared by both queries: ?1 is the JSON id array and ?2 the edition; only the first query adds
  // ?3, the lesson.
  const QString notUsed = QStringLiteral(" id not in (select value from json_each(?1)) and types = 1 and xxs = ?2");
  auto rows = db.Query(QStringLiteral("select %1 from lession where%2 and lession_no = ?3 order by id")
                           .arg(QLatin1String(kColumns), notUsed),
                       {ids, edition, lessonNumber});
  // The lesson's own articles are used up, so any unused article of the edition will do.
  if (rows.empty()) {
    rows = db.Query(QStringLiteral("select %1 from lession where%2 order by id").arg(QLatin1String(kColumns), notUsed),
                    {ids, edition});
  }
  if (rows.empty()) return record;
  Randomize();
  // The index comes from Random over the row count, after Randomize has run.
  const auto& row = rows[size_t(Random(int(rows.size())))];
  record.id = row.value(0).toInt();
  record.title = row.value(1).toString();
  record.text = row.value(2).toString();
  record.wordCount = row.value(3).toString();
  record.author = row.value(4).toString();
  record.typeCode = row.value(5).toInt();
  // The caller's list grows, so later picks that are given the same list skip this article.
  used.append(record.id);
  return record;
}

ArticleRecord PickArticle() {
  Database& db = AppDb();
  // CurrentLesson counts from 0, while the lesson number given here counts from 1.
  return PickArticle(db, CurrentLesson + 1, ArticleEdition(db, CourseEdition), UsedArticleIds);
}

std::vector<ArticleRecord> LoadQuestions(Database& db, int articleId) {
  std::vector<ArticleRecord> out;
  // Only the question, options and right option are set; the title, id and other fields keep their
  // defaults.
  for (const auto& row : db.Query("select question, answer, isok from answer where lession = ?1 order by id", {articleId})) {
    ArticleRecord r;
    r.question = row.value(0).toString();
    r.options = row.value(1).toString();
    r.rightOption = row.value(2).toString();
    out.push_back(r);
  }
  return out;
}

}  // namespace morva
