#include "content/lesson_import.h"

#include "content/course_text_parser.h"
#include "platform/database.h"

namespace morva {

qint64 InsertLessonArticle(Database& db, const QString& title, const QString& txt, int words, int types,
                           int lessonNo, int idx) {
  RecordSet rs(db, QStringLiteral("lession"), QStringLiteral("select * from lession where title=?1 and types=?2"),
               {title, types});
  if (rs.RecordCount() > 0) return -1;
  rs.Append();
  rs.SetField(QStringLiteral("title"), title);
  rs.SetField(QStringLiteral("txt"), txt);
  rs.SetField(QStringLiteral("words"), QString::number(words));
  rs.SetField(QStringLiteral("types"), types);
  rs.SetField(QStringLiteral("lession_no"), lessonNo);
  rs.SetField(QStringLiteral("idx"), idx);
  return rs.Post();
}

qint64 InsertLessonQuestion(Database& db, const QString& question, const QString& answer, const QString& isok,
                            qint64 lessonId) {
  RecordSet rs(db, QStringLiteral("answer"), QStringLiteral("select * from answer where lession=?1 and question=?2"),
               {lessonId, question});
  if (rs.RecordCount() > 0) return -1;
  rs.Append();
  rs.SetField(QStringLiteral("question"), question);
  rs.SetField(QStringLiteral("answer"), answer);
  rs.SetField(QStringLiteral("isok"), isok);
  rs.SetField(QStringLiteral("lession"), lessonId);
  return rs.Post();
}

namespace {
void StoreArticles(Database& db, const CourseText& text, int lessonNo, int types, ImportResult& result) {
  int idx = 1;
  for (const CourseArticle& article : text.articles) {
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
    if (!article.questionFailure.isEmpty()) {
      result.failure = article.questionFailure;
      return;
    }
    result.log += ArticleStoredLog(article);
    ++idx;
  }
  result.failure = text.articleFailure;
}
}  // namespace

ImportResult ImportCourseText(Database& db, const QByteArray& bytes, int lessonNo, int types) {
  const CourseText text = ParseCourseText(bytes);
  ImportResult result;
  if (text.emptyFile) {
    result.emptyFile = true;
    result.failure = text.failure;
    return result;
  }
  try {
    StoreArticles(db, text, lessonNo, types, result);
  } catch (const DbError& e) {
    result.databaseError = QString::fromStdString(e.what());
  }
  return result;
}

}  // namespace morva
