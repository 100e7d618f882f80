// The database that ships beside the program (built from resources/course and resources/library)
// and the course text files it is built from.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "platform/database.h"
#include "platform/text_codec.h"
#include "course/database_schema.h"

namespace morva {
namespace {

// The seed file sits in the program's build folder and the course texts in the source tree; both
// folders come from build-time macros.
const QString kSeedPath = QStringLiteral(MORVA_PROGRAM_DIR "/data.mdb");
const QString kCourseDir = QStringLiteral(MORVA_SOURCE_DIR "/resources/course");

class SeedDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without the seed file, each test stops at once with a hint naming the target that builds it.
    ASSERT_TRUE(QFileInfo::exists(kSeedPath)) << "build the seed_db target first: " << kSeedPath.toStdString();
    // Opened read-only, so the tests cannot change the file that ships.
    db_ = Database::Open(kSeedPath, Database::Mode::ReadOnly);
  }
  std::unique_ptr<Database> db_;
};

TEST_F(SeedDatabase, IsOneSelfContainedFileWithTheProgramsTables) {
  EXPECT_TRUE(HasCourseSchema(*db_));
  // Journal mode "delete" and no "-wal" file mean the whole database lives in the one file, with
  // nothing beside it to ship.
  EXPECT_EQ(db_->Scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
  EXPECT_FALSE(QFileInfo::exists(kSeedPath + QStringLiteral("-wal")));
}

TEST_F(SeedDatabase, EveryEditionHasAnArticleForEveryLesson) {
  // Editions are xxs 0 to 2 and lessons 1 to 20. Every pair needs at least one formal (types=1)
  // article, and a failure lists the lessons that are missing.
  for (int edition = 0; edition <= 2; ++edition) {
    int total = 0;
    QStringList missing;
    for (int lesson = 1; lesson <= 20; ++lesson) {
      const int n = db_->Scalar(QStringLiteral("select count(*) from lession where types=1 and xxs=?1 and lession_no=?2"),
                                {edition, lesson})
                        .toInt();
      if (n == 0) missing.append(QString::number(lesson));
      total += n;
    }
    EXPECT_TRUE(missing.isEmpty()) << "edition " << edition << " has no article for lessons " << missing.join(", ").toStdString();
    EXPECT_GE(total, 20) << "edition " << edition;
  }
  // No row may belong to another set or edition.
  EXPECT_EQ(db_->Scalar(QStringLiteral("select count(*) from lession where types<>1 or xxs not in (0, 1, 2)")).toInt(), 0);
}

TEST_F(SeedDatabase, EveryArticleHasTenAnswerableQuestions) {
  const auto articles = db_->Query(QStringLiteral("select id, title, txt from lession"));
  ASSERT_FALSE(articles.empty());
  for (const auto& article : articles) {
    const QString title = article[1].toString();
    SCOPED_TRACE(title.toStdString());
    EXPECT_FALSE(article[2].toString().trimmed().isEmpty());
    const auto questions = db_->Query(QStringLiteral("select question, answer, isok from answer where lession=?1"), {article[0]});
    EXPECT_EQ(questions.size(), 10u);
    for (const auto& q : questions) {
      // Options are split on commas, so a comma inside an option shows up as a fifth part.
      const QStringList options = q[1].toString().split(QLatin1Char(','));
      EXPECT_EQ(options.size(), 4) << "a comma inside an option: " << q[1].toString().toStdString();
      EXPECT_TRUE(options.contains(q[2].toString()) && !q[2].toString().isEmpty())
          << q[0].toString().toStdString() << " right answer " << q[2].toString().toStdString();
      QStringList distinct = options;
      // removeDuplicates returns how many entries it dropped, so 0 means the four options all
      // differ.
      EXPECT_EQ(distinct.removeDuplicates(), 0) << "two options alike: " << q[1].toString().toStdString();
    }
  }
}

TEST_F(SeedDatabase, HoldsRecommendedLibraryCategories) {
  const auto categories = db_->Query(QStringLiteral("select id, txt_idx from list"));
  ASSERT_FALSE(categories.empty());
  for (const auto& c : categories) {
    SCOPED_TRACE(c[1].toString().toStdString());
    // Each category name must contain "000字以下文章". Its articles must repeat that name in list_name,
    // have a title, and hold more than 200 characters of text.
    EXPECT_TRUE(c[1].toString().contains(QStringLiteral("000字以下文章")));
    const auto articles = db_->Query(QStringLiteral("select list_name, title, txt from list_txt where list=?1"), {c[0]});
    EXPECT_GE(articles.size(), 2u);
    for (const auto& a : articles) {
      EXPECT_EQ(a[0].toString(), c[1].toString());
      EXPECT_FALSE(a[1].toString().isEmpty());
      EXPECT_GT(a[2].toString().size(), 200);
    }
  }
}

TEST(CourseFiles, SurviveAGbkRoundTrip) {
  int files = 0;
  QDirIterator it(kCourseDir, {QStringLiteral("*.txt")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    // Each file in any subfolder is decoded as the program decodes it. Encoding to GBK and back
    // must return the same text, so every character has a GBK form. At least one file must be
    // found.
    const QString text = DecodeText(file.readAll());
    EXPECT_EQ(FromGbk(ToGbk(text)), text) << path.toStdString();
    ++files;
  }
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace morva
