// The local database: SQLite through its C API. Every value is a bound parameter; SQL text is never
// built from values. A RecordSet is a client-side cursor over one SELECT of one table, with the
// edit/append/post protocol the window code was written against (rows are addressed by their `id`).
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <stdexcept>
#include <vector>

struct sqlite3;

namespace morva {

class DbError : public std::runtime_error {
 public:
  explicit DbError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

class Database {
 public:
  enum class Mode { ReadWrite, ReadOnly };
  // Opens an existing database file (never creates one unless `create`); throws DbError when the file
  // is missing or is not a database.
  static std::unique_ptr<Database> Open(const QString& path, Mode mode = Mode::ReadWrite, bool create = false);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // True when the file could only be opened for reading (its permissions, an immutable file).
  bool ReadOnly() const;
  // Switches the file to write-ahead logging (changes the file; call once it is known to be ours).
  void UseWriteAheadLog();
  // Runs one statement with bound parameters; returns the number of changed rows.
  int Exec(const QString& sql, const QVariantList& params = {});
  // Runs a query; the rows come back as values in column order.
  std::vector<QVariantList> Query(const QString& sql, const QVariantList& params = {}, QStringList* columns = nullptr);
  QVariant Scalar(const QString& sql, const QVariantList& params = {});
  qint64 LastInsertId() const;
  bool HasTable(const QString& table);
  QStringList Columns(const QString& table);
  sqlite3* Handle() { return db_; }

  class Prepared;

 private:
  explicit Database(sqlite3* db);
  sqlite3* db_;
  std::unique_ptr<Prepared> prepared_;
};

// One transaction: commits in Commit(), rolls back when destroyed uncommitted (an exception passed).
class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  void Commit();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

 private:
  Database& db_;
  bool done_ = false;
};

// Many reads as one: the file is locked, and the pages read before are known to be current, once
// instead of for every statement. Ends when destroyed.
class ReadTransaction {
 public:
  explicit ReadTransaction(Database& db);
  ~ReadTransaction();
  ReadTransaction(const ReadTransaction&) = delete;
  ReadTransaction& operator=(const ReadTransaction&) = delete;

 private:
  Database& db_;
};

// A client-side cursor over "select ... from <table> ...": all rows are read when it opens.
// Edit/Append + SetField + Post write the current row back by its `id` (an UPDATE or an INSERT).
class RecordSet {
 public:
  RecordSet(Database& db, QString table, const QString& select, const QVariantList& params = {});
  int RecordCount() const { return int(rows_.size()); }
  bool Eof() const { return pos_ >= int(rows_.size()); }
  void First() { pos_ = 0; }
  void Next() { ++pos_; }
  void MoveBy(int n) { pos_ += n; }
  QVariant Field(const QString& name) const;
  QString FieldText(const QString& name) const { return Field(name).toString(); }
  int FieldInt(const QString& name) const { return Field(name).toInt(); }
  double FieldFloat(const QString& name) const { return Field(name).toDouble(); }
  void Edit();
  void Append();
  void SetField(const QString& name, const QVariant& value);
  // Writes the pending edit or append; after an append the row holds its new `id`.
  qint64 Post();

 private:
  int ColumnIndex(const QString& name) const;
  Database& db_;
  QString table_;
  QStringList columns_;
  std::vector<QVariantList> rows_;
  int pos_ = 0;
  enum class State { Browse, Edit, Insert } state_ = State::Browse;
  QVariantList pending_;
  std::vector<bool> changed_;
};

}  // namespace morva
