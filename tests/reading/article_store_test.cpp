// The article picks on a small database: the lesson's own unused articles first, then any lesson's of
// the edition, then none; the edition with no articles falls back to one that has some; questions in
// the order they were stored.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "course/course_state.h"
#include "platform/database.h"
#include "platform/random.h"
#include "reading/article_store.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

// Each test starts from a freshly made database file and holds it open in db; the tests write rows
// into lession and answer directly, then call the store's functions on that handle.
class ArticleStoreTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    MakeFreshDatabase();
    db = Database::Open(DataPath("area.ck"));
  }
  // Adds one article row with its values bound as parameters and returns its id; types 1 is what
  // the tests count as a lesson article, and types 0 is left out of every pick.
  int Add(int lesson, int edition, int types = 1, const QString& title = "文章") {
    db->Exec("insert into lession (title, txt, words, types, lession_no, xxs) values (?1, '正文', '2', ?2, ?3, ?4)",
             {title, types, lesson, edition});
    return int(db->LastInsertId());
  }
  std::unique_ptr<Database> db;
};

TEST_F(ArticleStoreTest, OwnLessonFirstThenOtherLessonsThenNone) {
  const int own1 = Add(3, 0), own2 = Add(3, 0);
  const int other = Add(5, 0);
  Add(3, 1);            // another edition
  Add(3, 0, 0);         // not a lesson article
  // The list starts with -999, and each successful pick appends the picked id, which keeps that
  // article from being picked again.
  QList<int> used{-999};
  std::set<int> firstTwo;
  // The two own-lesson articles may come back in either order, so they are compared as a set.
  for (int i = 0; i < 2; ++i) firstTwo.insert(PickArticle(*db, 3, 0, used).id);
  EXPECT_EQ(firstTwo, (std::set<int>{own1, own2}));
  EXPECT_EQ(PickArticle(*db, 3, 0, used).id, other) << "the lesson's own used up: any lesson of the edition";
  const ArticleRecord none = PickArticle(*db, 3, 0, used);
  EXPECT_TRUE(none.title.isEmpty());
  // The fourth pick finds nothing and appends nothing, so the list holds -999 plus three ids.
  EXPECT_EQ(used.size(), 4) << "-999 and the three picks";
  EXPECT_EQ(used.last(), other);
}

TEST_F(ArticleStoreTest, EveryRowIsEquallyLikelyToBePicked) {
  for (int i = 0; i < 3; ++i) Add(1, 0);
  std::map<int, int> seen;
  // A fresh list for every draw keeps all three rows open; 300 draws give about 100 each, and the
  // bound of 60 leaves room for chance.
  for (int i = 0; i < 300; ++i) {
    QList<int> used{-999};
    ++seen[PickArticle(*db, 1, 0, used).id];
  }
  ASSERT_EQ(seen.size(), 3u);
  for (auto [id, n] : seen) EXPECT_GT(n, 60) << id;
}

// For example, with articles only in edition 2, asking for 0 gives 2; once edition 1 has one,
// asking for 0 gives 1, while asking for 2 keeps 2.
TEST_F(ArticleStoreTest, TheEditionFallsBackToTheLowestThatHasArticles) {
  EXPECT_EQ(ArticleEdition(*db, 1), 1) << "no articles at all: the edition stays";
  Add(1, 2);
  EXPECT_EQ(ArticleEdition(*db, 0), 2);
  Add(1, 1);
  EXPECT_EQ(ArticleEdition(*db, 0), 1);
  EXPECT_EQ(ArticleEdition(*db, 2), 2);
  Add(1, 0, 0);
  EXPECT_EQ(ArticleEdition(*db, 0), 1) << "only lesson articles count";
}

TEST_F(ArticleStoreTest, ValuesThatLookLikeSqlAreOnlyValues) {
  const int id = Add(1, 0, 1, "a') or 1=1; drop table lession; --");
  QList<int> used{-999};
  EXPECT_EQ(PickArticle(*db, 1, 0, used).id, id);
  EXPECT_TRUE(db->HasTable("lession"));
}

TEST_F(ArticleStoreTest, QuestionsInStoredOrder) {
  const int id = Add(1, 0);
  for (const char* q : {"一", "二", "三"}) {
    db->Exec("insert into answer (lession, question, answer, isok) values (?1, ?2, 'a,b,c,d', 'a')", {id, QString(q)});
  }
  const auto all = LoadQuestions(*db, id);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].question, "一");
  EXPECT_EQ(all[1].question, "二");
  EXPECT_EQ(all[2].question, "三");
  EXPECT_TRUE(LoadQuestions(*db, id + 1).empty());
}

// The call without arguments reads the database path, lesson and used list from globals, so all
// three are set first; the single article is used up after one pick until the list is reset.
TEST_F(ArticleStoreTest, ThePickForTheLessonInHandUsesTheRunsList) {
  Add(2, 0);
  DbFilePath = DataPath("area.ck");
  CurrentLesson = 1;
  ResetUsedArticleIds();
  EXPECT_FALSE(PickArticle().title.isEmpty());
  EXPECT_TRUE(PickArticle().title.isEmpty());
  ResetUsedArticleIds();
  EXPECT_EQ(UsedArticleIds, QList<int>{-999});
  EXPECT_FALSE(PickArticle().title.isEmpty()) << "a lesson picked again reads its articles again";
}

}  // namespace
}  // namespace morva::test
