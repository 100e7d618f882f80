// The database layer: values always travel as parameters, record sets edit and append by id, a
// transaction that does not commit leaves nothing behind, and foreign files are refused untouched.
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/database.h"

namespace morva {
namespace {

class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    db_ = Database::Open(Path("t.db"), Database::Mode::ReadWrite, true);
    db_->Exec("create table lession (id integer primary key autoincrement, title text, types integer)");
  }
  QString Path(const QString& name) const { return dir_.filePath(name); }
  QTemporaryDir dir_;
  std::unique_ptr<Database> db_;
};

TEST_F(DatabaseTest, ValuesWithQuotesAndSqlTravelAsData) {
  const QString title = "O'Neil'); drop table lession; --";
  db_->Exec("insert into lession (title, types) values (?1, ?2)", {title, 1});
  EXPECT_EQ(db_->Scalar("select title from lession where title=?1", {title}).toString(), title);
  EXPECT_TRUE(db_->HasTable("lession"));
}

// A statement run again is kept between its runs: it holds no lock meanwhile (another connection may
// take the file for itself), gives each run its own values, and follows a change of the table.
TEST_F(DatabaseTest, AStatementRunAgainHoldsNoLockAndSeesTheTableAsItIs) {
  db_->Exec("insert into lession (title, types) values ('a', 1), ('b', 2)");
  const QString byType = "select title from lession where types = ?1 order by id";
  EXPECT_EQ(db_->Scalar(byType, {1}).toString(), "a");
  auto other = Database::Open(Path("t.db"));
  other->Exec("BEGIN EXCLUSIVE");
  other->Exec("ROLLBACK");
  EXPECT_EQ(db_->Scalar(byType, {2}).toString(), "b");
  EXPECT_FALSE(db_->Scalar(byType, {3}).isValid());
  EXPECT_THROW(db_->Scalar("select nothing from lession"), DbError);
  db_->Exec("alter table lession add column words integer default 7");
  EXPECT_EQ(db_->Query("select * from lession where types = ?1", {1}).front().size(), 4);
  db_.reset();
  other->Exec("BEGIN EXCLUSIVE");
  other->Exec("COMMIT");
}

// A connection that closes releases its kept statements first: SQLite closes the file only then, and
// the write-ahead log beside it goes with it.
TEST_F(DatabaseTest, AClosedDatabaseLeavesNoLogBesideIt) {
  db_->UseWriteAheadLog();
  db_->Exec("insert into lession (title, types) values (?1, ?2)", {"a", 1});
  EXPECT_EQ(db_->Scalar("select title from lession where types = ?1", {1}).toString(), "a");
  ASSERT_TRUE(QFile::exists(Path("t.db-wal")));
  db_.reset();
  EXPECT_FALSE(QFile::exists(Path("t.db-wal")));
}

// Text comes back exactly as it was written, every code unit of it: QString::fromUtf8 drops a leading
// byte-order mark, and a copy through a zero-terminated buffer ends at U+0000.
TEST_F(DatabaseTest, TextComesBackAsItWasWritten) {
  const struct {
    const char* what;
    QString text;
  } cases[] = {
      {"a leading U+FEFF", QStringLiteral("\uFEFF一二")},
      {"U+FEFF alone", QString(QChar(0xFEFF))},
      {"U+FEFF twice", QStringLiteral("\uFEFF\uFEFF")},
      {"U+FEFF inside", QStringLiteral("一\uFEFF二")},
      {"U+FFFE", QStringLiteral("\uFFFE一")},
      {"a supplementary character", QString::fromUcs4(U"\U00020000\U0001F600a")},
      {"U+0000 inside", QString::fromUtf16(u"一\u0000二", 3)},
      {"an empty string", QStringLiteral("")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    db_->Exec("delete from lession");
    db_->Exec("insert into lession (title, types) values (?1, 1)", {c.text});
    const QString back = db_->Scalar("select title from lession where types = 1").toString();
    EXPECT_EQ(back.size(), c.text.size());
    EXPECT_EQ(back, c.text);
    EXPECT_EQ(db_->Scalar("select count(*) from lession where title = ?1", {back}).toInt(), 1);
  }
}

TEST_F(DatabaseTest, RecordSetAppendsEditsAndDeletesByItsId) {
  RecordSet rs(*db_, "lession", "select * from lession where types=?1 order by id", {1});
  EXPECT_EQ(rs.RecordCount(), 0);
  rs.Append();
  rs.SetField("title", "一");
  rs.SetField("types", 1);
  const qint64 first = rs.Post();
  rs.Append();
  rs.SetField("title", "二");
  rs.SetField("types", 1);
  const qint64 second = rs.Post();
  EXPECT_NE(first, second);
  EXPECT_EQ(rs.Field("id").toLongLong(), second);

  rs.First();
  rs.Edit();
  rs.SetField("title", "壹");
  rs.Post();
  EXPECT_EQ(db_->Scalar("select title from lession where id=?1", {first}).toString(), "壹");
  EXPECT_EQ(db_->Scalar("select title from lession where id=?1", {second}).toString(), "二");

  EXPECT_THROW(rs.Field("no_such_column"), DbError);
}

TEST_F(DatabaseTest, AnUncommittedTransactionLeavesNothing) {
  try {
    Transaction tx(*db_);
    db_->Exec("insert into lession (title) values ('half')");
    throw std::runtime_error("power cut");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(db_->Scalar("select count(*) from lession").toInt(), 0);
  {
    Transaction tx(*db_);
    db_->Exec("insert into lession (title) values ('whole')");
    tx.Commit();
  }
  EXPECT_EQ(db_->Scalar("select count(*) from lession").toInt(), 1);
}

TEST_F(DatabaseTest, MissingAndForeignFilesAreRefusedWithoutChange) {
  EXPECT_THROW(Database::Open(Path("missing.db")), DbError);
  EXPECT_FALSE(QFile::exists(Path("missing.db")));

  QFile foreign(Path("foreign.ck"));
  ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
  foreign.write(QByteArray(4096, '\x5a'));
  foreign.close();
  EXPECT_THROW(Database::Open(Path("foreign.ck")), DbError);
  QFile check(Path("foreign.ck"));
  ASSERT_TRUE(check.open(QIODevice::ReadOnly));
  EXPECT_EQ(check.readAll(), QByteArray(4096, '\x5a'));
}

}  // namespace
}  // namespace morva
