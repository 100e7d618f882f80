/*
 * Parses a course text file and stores its articles and questions row by row through the Database
 * wrapper. ImportCourseText parses first and stops if the parser refuses the file. It then tries
 * to create the title index and hands the articles to StoreArticles, which calls
 * InsertLessonArticle for each article and InsertLessonQuestion for the questions of each article
 * it stored. Every stored row stays in the database, whatever ends the run later.
 */
#include "content/lesson_import.h"

#include "content/course_text_parser.h"
#include "course/database_schema.h"
#include "platform/database.h"

namespace morva {

// Shown by the maintenance page when a file is larger than kLargestCourseFile.
const char16_t kCourseFileTooLargeMessage[] = u"导入文章失败!文件不能大于1MB！";

// Each look-up asks only whether a row exists, and each insert names its columns: no row is read
// back, which keeps a file of thousands of articles quick.
qint64 InsertLessonArticle(Database& db, const QString& title, const QString& txt, int words, int types,
                           int lessonNo, int idx) {
  if (db.Scalar(QStringLiteral("select 1 from lession where title=?1 and types=?2 limit 1"), {title, types}).isValid()) {
    // A title counts as a duplicate only within the same types: the same title in another set is
    // stored again.
    return -1;
  }
  db.Exec(QStringLiteral("insert into lession (title, txt, words, types, lession_no, idx) values (?1, ?2, ?3, ?4, ?5, ?6)"),
          {title, txt, QString::number(words), types, lessonNo, idx});
  return db.LastInsertId();
}

qint64 InsertLessonQuestion(Database& db, const QString& question, const QString& answer, const QString& rightAnswer,
                            qint64 lessonId) {
  if (db.Scalar(QStringLiteral("select 1 from answer where lession=?1 and question=?2 limit 1"), {lessonId, question})
          .isValid()) {
    // StoreArticles ignores this -1, so a repeated question is simply dropped.
    return -1;
  }
  db.Exec(QStringLiteral("insert into answer (question, answer, isok, lession) values (?1, ?2, ?3, ?4)"),
          {question, answer, rightAnswer, lessonId});
  return db.LastInsertId();
}

namespace {
void StoreArticles(Database& db, const CourseText& text, int lessonNo, int types, ImportResult& result,
                   const std::function<void(int done, int total)>& stored) {
  // Counts stored articles only: for articles A, B (title already present) and C, A gets idx 1 and
  // C gets idx 2.
  int idx = 1;
  const int total = int(text.articles.size());
  for (int done = 0; done < total; ++done) {
    if (stored) stored(done, total);  // the articles before this one are stored or skipped
    const CourseArticle& article = text.articles[done];
    result.log += ArticleHeaderLog(article);
    const qint64 id = InsertLessonArticle(db, article.title, article.body, article.words, types, lessonNo, idx);
    if (id < 0) {
      result.log += ArticleSkippedLog(article);
      result.skippedTitles.append(article.title);
      continue;
    }
    result.articleIds.append(id);
    for (int i = 0; i < article.questions.size(); ++i) {
      const CourseQuestion& q = article.questions[i];
      result.log += QuestionLog(article, i + 1, q);
      InsertLessonQuestion(db, q.text, q.JoinedOptions(), q.right, id);
    }
    // Checked after the article's questions are stored, so they stay. The run then ends without
    // the stored log line, the final progress call or articleFailure.
    if (!article.questionFailure.isEmpty()) {
      result.failure = article.questionFailure;
      return;
    }
    result.log += ArticleStoredLog(article);
    ++idx;
  }
  if (stored) stored(total, total);
  result.failure = text.articleFailure;
}
}  // namespace

ImportResult ImportCourseText(Database& db, const QByteArray& bytes, int lessonNo, int types,
                              const ImportProgress& progress) {
  const CourseText text = ParseCourseText(bytes, progress.reading);
  ImportResult result;
  if (text.refused) {
    result.refused = true;
    result.failure = text.failure;
    return result;
  }
  try {
    CreateArticleTitleIndex(db);
  } catch (const DbError&) {
    // A full disk: every title is then looked up through the whole table, only slower.
  }
  try {
    StoreArticles(db, text, lessonNo, types, result, progress.storing);
  } catch (const DbError& e) {
    // The log, articleIds and skippedTitles keep what was done before the error, and those rows
    // stay stored.
    result.databaseError = QString::fromStdString(e.what());
  }
  return result;
}

}  // namespace morva
