// The library's rows on a fixture database: categories and articles found by name and title whatever
// characters they hold, saves that match nothing or would duplicate a title, and the order of the tree.
#include <gtest/gtest.h>

#include "course/course_state.h"
#include "platform/database.h"
#include "reading/library_store.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

// Each test starts from a fresh database holding two categories with three articles, one of them
// with empty text. TearDown closes it before the base class cleans up.
class LibraryStoreTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    UseFreshDatabase();
    AddArticleRow(db(), "散文", "春", "春天来了");
    AddArticleRow(db(), "散文", "夏", "");
    AddArticleRow(db(), "1000字以下文章", "秋", "秋天");
  }
  void TearDown() override {
    CloseAppDb();
    ProgramTest::TearDown();
  }
  Database& db() { return AppDb(); }
  int Count(const QString& sql) { return db().Scalar(sql).toInt(); }
};

// A database made before the library had its indexes gets them when the program opens it.
TEST_F(LibraryStoreTest, AnOlderDatabaseGetsTheLibraryIndexesWhenOpened) {
  CloseAppDb();
  {
    // The indexes are dropped through this handle, which closes at the brace, so db() next opens a
    // file without them.
    auto old = Database::Open(DbFilePath);
    old->Exec("DROP INDEX library_article");
    old->Exec("DROP INDEX library_category");
  }
  struct Case {
    const char* query;
    QVariantList params;
    const char* index;
  } cases[] = {{"select id from list_txt where list_name = ?1 and title = ?2", {"甲", "乙"}, "library_article"},
               {"select id from list where txt_idx = ?1", {"甲"}, "library_category"}};
  // The first run sees the indexes made on reopening. The second run reopens a file that already
  // has them, and the final count shows no duplicates.
  for (int run = 0; run < 2; ++run) {
    for (const auto& c : cases) {
      QString plan;
      // The last column of each plan row is its detail text; the rows are joined and searched for
      // the index name.
      for (const auto& row : db().Query(QStringLiteral("EXPLAIN QUERY PLAN ") + c.query, c.params)) plan += row.last().toString();
      EXPECT_TRUE(plan.contains(c.index)) << c.query << " " << plan.toStdString();
    }
    CloseAppDb();
  }
  EXPECT_EQ(Count("select count(*) from sqlite_master where type = 'index' and name like 'library_%'"), 2);
}

TEST_F(LibraryStoreTest, TheTreeListsCategoriesWithTheirArticlesInOrder) {
  const auto library = LoadLibrary(db());
  ASSERT_EQ(library.size(), 2u);
  EXPECT_EQ(library[0].name, "散文");
  EXPECT_EQ(library[0].titles, (QStringList{"春", "夏"}));
  EXPECT_EQ(library[1].titles, (QStringList{"秋"}));
}

TEST_F(LibraryStoreTest, NamesWithQuotesPercentAndOtherCharactersAreStoredAndFoundAsTyped) {
  // Names with quotes, a percent sign, an underscore and SQL text each serve as category, title
  // and the start of the text.
  const QString names[] = {"it's", "100%", "a_b", "\"双\"", "x'); delete from list; --", "  blank  "};
  for (const QString& name : names) {
    EXPECT_TRUE(AddArticleRow(db(), name, name, name + "!")) << name.toStdString();
    QString title;
    bool found = false;
    EXPECT_EQ(LoadArticle(db(), name, name, &title, &found), name + "!") << name.toStdString();
    EXPECT_TRUE(found);
    EXPECT_EQ(title, name);
  }
  // The 2 categories from SetUp, plus one per name.
  EXPECT_EQ(Count("select count(*) from list"), 2 + 6);
  bool found = true;
  // As a LIKE pattern, 100_ would match 100%. It finds nothing, so lookups compare names exactly.
  EXPECT_EQ(LoadArticle(db(), "100_", "100_", nullptr, &found), "") << "a percent or underscore is no pattern";
  EXPECT_FALSE(found);
}

TEST_F(LibraryStoreTest, AddingAnExistingArticleChangesNothing) {
  // Adding an existing title returns false and keeps the old text. A new category gets its row.
  EXPECT_FALSE(AddArticleRow(db(), "散文", "春", "别的"));
  EXPECT_EQ(LoadArticle(db(), "散文", "春"), "春天来了");
  EXPECT_TRUE(AddArticleRow(db(), "新类", "冬", "雪"));
  EXPECT_EQ(Count("select count(*) from list where txt_idx = '新类'"), 1);
}

TEST_F(LibraryStoreTest, SavesReportWhatHappened) {
  struct Case {
    const char* category;
    const char* oldTitle;
    const char* newTitle;
    SaveResult result;
  } cases[] = {
      {"散文", "春", "春", SaveResult::Saved},
      {"散文", "春", "夏", SaveResult::TitleTaken},
      {"散文", "冬", "冬", SaveResult::NotFound},
      {"诗歌", "春", "春", SaveResult::NotFound},
      {"散文", "春", "春之歌", SaveResult::Saved},
  };
  // The cases run in order on one database, so the first save already changes the first article's
  // text and the last case renames it. A missing title or a missing category gives NotFound.
  for (const auto& c : cases) {
    EXPECT_EQ(SaveArticle(db(), c.category, c.oldTitle, c.newTitle, "新的内容"), c.result) << c.oldTitle << "→" << c.newTitle;
  }
  EXPECT_EQ(LoadArticle(db(), "散文", "春之歌"), "新的内容");
  // That article had empty text in SetUp, so empty here shows the taken-title save wrote nothing.
  EXPECT_EQ(LoadArticle(db(), "散文", "夏"), "") << "the refused save left the other article alone";
  EXPECT_EQ(Count("select count(*) from list_txt where list_name = '散文'"), 2);
}

TEST_F(LibraryStoreTest, RenamingACategoryRenamesItInItsArticles) {
  // StoreCategoryName gives -1 when no row matches and 0 or more otherwise. With the last argument
  // true, it inserts the row.
  EXPECT_GE(StoreCategoryName(db(), "散文", "美文", false), 0);
  EXPECT_EQ(Count("select count(*) from list_txt where list_name = '美文'"), 2);
  EXPECT_EQ(LoadArticle(db(), "美文", "春"), "春天来了");
  EXPECT_EQ(StoreCategoryName(db(), "不存在", "别名", false), -1) << "a rename that matches nothing stores nothing";
  EXPECT_EQ(Count("select count(*) from list where txt_idx = '别名'"), 0);
  EXPECT_GE(StoreCategoryName(db(), "新类别", "新类别", true), 0) << "a new node gets its row";
  EXPECT_EQ(Count("select count(*) from list where txt_idx = '新类别'"), 1);
}

TEST_F(LibraryStoreTest, ArticleTitlesAndNewArticles) {
  // A new article gets empty text, and renaming a missing title returns false. The renamed article
  // keeps its place, while the new one comes last.
  EXPECT_TRUE(StoreArticleTitle(db(), "散文", "新文章", "新文章", true));
  EXPECT_EQ(Count("select count(*) from list_txt where title = '新文章' and txt = ''"), 1);
  EXPECT_FALSE(StoreArticleTitle(db(), "散文", "无", "有", false));
  EXPECT_TRUE(StoreArticleTitle(db(), "散文", "夏", "夏日", false));
  EXPECT_EQ(LoadLibrary(db())[0].titles, (QStringList{"春", "夏日", "新文章"}));
}

TEST_F(LibraryStoreTest, DeletingRemovesOnlyTheNamedRow) {
  DeleteArticle(db(), "散文", "夏");
  EXPECT_EQ(Count("select count(*) from list_txt"), 2);
  DeleteCategory(db(), "1000字以下文章");
  EXPECT_EQ(Count("select count(*) from list"), 1);
}

TEST(LibraryStoreNames, RecommendedCategoriesAreThoseWith000CharactersInTheName) {
  // Both protected names go on with 以下文章 after 000字. The third name lacks it and is not protected.
  EXPECT_TRUE(IsProtectedCategory("1000字以下文章"));
  EXPECT_TRUE(IsProtectedCategory("推荐3000字以下文章（新）"));
  EXPECT_FALSE(IsProtectedCategory("1000字文章"));
}

}  // namespace
}  // namespace morva::test
