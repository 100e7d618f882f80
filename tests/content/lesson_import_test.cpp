// The import of course text files into the lesson tables of a temporary database.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "content/lesson_import.h"
#include "platform/database.h"
#include "platform/text_codec.h"
#include "course/database_schema.h"
#include "tests/content/course_text_sample.h"

namespace morva {
namespace {

using test::Article;

// Each test gets a new database with the course schema, in a temporary directory that is removed
// with the fixture.
class LessonImport : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    db_ = Database::Open(dir_.filePath(QStringLiteral("lessons.db")), Database::Mode::ReadWrite, true);
    CreateCourseSchema(*db_);
  }

  ImportResult Import(const QString& text, int lessonNo = 3, int types = 1) {
    // The text is encoded to GBK before import. Defaults are lesson 3 and set types 1.
    return ImportCourseText(*db_, ToGbk(text), lessonNo, types);
  }

  // title|lession_no|types|idx|words per article, in id order.
  QStringList Articles() {
    QStringList rows;
    for (const auto& r : db_->Query(QStringLiteral("select title, lession_no, types, idx, words from lession order by id"))) {
      QStringList cells;
      for (const auto& v : r) cells.append(v.toString());
      rows.append(cells.join('|'));
    }
    return rows;
  }

  // Returns question|answer|isok for one article, in id order.
  QStringList Questions(qint64 articleId) {
    QStringList rows;
    for (const auto& r : db_->Query(QStringLiteral("select question, answer, isok from answer where lession=?1 order by id"),
                                    {articleId})) {
      rows.append(r[0].toString() + '|' + r[1].toString() + '|' + r[2].toString());
    }
    return rows;
  }

  QTemporaryDir dir_;
  std::unique_ptr<Database> db_;
};

TEST_F(LessonImport, StoresArticlesAndQuestionsInFileOrder) {
  // A title with an apostrophe and a space is stored as written. idx counts the stored articles 1
  // and 2, and words comes from the "300字" line.
  const ImportResult result = Import(Article(1, QStringLiteral("它's 一")) + Article(2, QStringLiteral("二"), 3));
  EXPECT_EQ(result.failure, QString());
  ASSERT_EQ(result.articleIds.size(), 2);
  EXPECT_EQ(Articles(), (QStringList{QStringLiteral("它's 一|3|1|1|300"), QStringLiteral("二|3|1|2|300")}));
  EXPECT_EQ(db_->Scalar(QStringLiteral("select txt from lession where id=?1"), {result.articleIds[1]}).toString(),
            QStringLiteral("二的正文。"));
  // The option line "甲 <乙> 丙 丁" becomes the comma-joined options, with the bracketed one stored as
  // isok.
  EXPECT_EQ(Questions(result.articleIds[1]),
            (QStringList{QStringLiteral("二的问题1？|甲,乙,丙,丁|乙"), QStringLiteral("二的问题2？|甲,乙,丙,丁|乙"),
                         QStringLiteral("二的问题3？|甲,乙,丙,丁|乙")}));
}

TEST_F(LessonImport, SkipsTitlesThatExistInTheSet) {
  const QString file = Article(1, QStringLiteral("一")) + Article(2, QStringLiteral("二"));
  ASSERT_EQ(Import(file).articleIds.size(), 2);

  // Again into the same set, even for another lesson: nothing new, every article logged as skipped.
  const ImportResult again = Import(file, 7);
  EXPECT_EQ(again.failure, QString());
  EXPECT_TRUE(again.articleIds.isEmpty());
  EXPECT_EQ(again.skippedTitles, (QStringList{QStringLiteral("一"), QStringLiteral("二")}));
  EXPECT_EQ(again.log, (QStringList{QStringLiteral("标题：一"), QStringLiteral("字数：300"), QStringLiteral("一  已存在，跳过！\n  "),
                                    QStringLiteral("标题：二"), QStringLiteral("字数：300"), QStringLiteral("二  已存在，跳过！\n  ")}));

  // The other set stores its own rows, numbered from 1 again.
  EXPECT_EQ(Import(file, 3, 0).articleIds.size(), 2);
  EXPECT_EQ(Articles(), (QStringList{QStringLiteral("一|3|1|1|300"), QStringLiteral("二|3|1|2|300"),
                                     QStringLiteral("一|3|0|1|300"), QStringLiteral("二|3|0|2|300")}));
}

TEST_F(LessonImport, NumbersOnlyStoredArticlesAndStoresARepeatedQuestionOnce) {
  QString file = Article(1, QStringLiteral("一")) + Article(2, QStringLiteral("一")) + Article(3, QStringLiteral("三"));
  // Article 2 repeats the title 一 and is skipped, so 三 gets idx 2. 三's second question now repeats
  // its first.
  file.replace(QStringLiteral("三的问题2？"), QStringLiteral("三的问题1？"));
  const ImportResult result = Import(file);
  EXPECT_EQ(result.failure, QString());
  EXPECT_EQ(result.skippedTitles, QStringList{QStringLiteral("一")});
  EXPECT_EQ(Articles(), (QStringList{QStringLiteral("一|3|1|1|300"), QStringLiteral("三|3|1|2|300")}));
  ASSERT_EQ(result.articleIds.size(), 2);
  EXPECT_EQ(Questions(result.articleIds[1]), QStringList{QStringLiteral("三的问题1？|甲,乙,丙,丁|乙")});
  // The repeated question is logged once under its number 2 but stored only once.
  EXPECT_EQ(result.log.count(QStringLiteral("问题2：三的问题1？")), 1);
}

TEST_F(LessonImport, KeepsWhatWasStoredBeforeAFailure) {
  // A question without its colon: the article and its earlier questions stay, nothing after them.
  QString broken = Article(1, QStringLiteral("一")) + Article(2, QStringLiteral("二"), 3) + Article(3, QStringLiteral("三"));
  // Question 3 of 二 loses its number and colon, so reading it fails after questions 1 and 2 are
  // stored.
  broken.replace(QStringLiteral("3：二的问题3？"), QStringLiteral("二的问题3？"));
  ImportResult result = Import(broken);
  EXPECT_EQ(result.failure, QStringLiteral("<二> 提取问题3失败，请检查是否空行，或者没有：符号！"));
  ASSERT_EQ(result.articleIds.size(), 2);
  EXPECT_EQ(Articles(), (QStringList{QStringLiteral("一|3|1|1|300"), QStringLiteral("二|3|1|2|300")}));
  EXPECT_EQ(Questions(result.articleIds[1]).size(), 2);
  EXPECT_FALSE(result.log.contains(QStringLiteral("<二>  导入文章成功!\n  ")));

  // Once 二 exists its broken questions are never read, and the run goes on to 三.
  result = Import(broken);
  EXPECT_EQ(result.failure, QString());
  EXPECT_EQ(result.skippedTitles, (QStringList{QStringLiteral("一"), QStringLiteral("二")}));
  EXPECT_EQ(Articles().last(), QStringLiteral("三|3|1|1|300"));

  // A failure in an article's own lines stores nothing of it.
  result = Import(Article(1, QStringLiteral("四")) + QStringLiteral("2、五\r\n\r\n正文\r\n1：问？\r\n甲 <乙> 丙 丁\r\n"));
  EXPECT_EQ(result.failure, QStringLiteral("<五>提取文章内容失败，请检查导入文章！"));
  EXPECT_EQ(result.articleIds.size(), 1);
  EXPECT_EQ(db_->Scalar(QStringLiteral("select count(*) from lession where title=?1"), {QStringLiteral("五")}).toInt(), 0);
}

TEST_F(LessonImport, AnEmptyFileChangesNothing) {
  // Empty bytes are refused before any row is written.
  const ImportResult result = ImportCourseText(*db_, QByteArray(), 1, 1);
  EXPECT_TRUE(result.refused);
  EXPECT_EQ(result.failure, QStringLiteral("导入文章失败!文件长度不能为0！"));
  EXPECT_TRUE(Articles().isEmpty());
}

}  // namespace
}  // namespace morva
