/*
 * Runs SQL on one SQLite connection and keeps recently prepared statements for reuse. A Statement
 * takes a kept statement for its SQL text or prepares a new one, binds QVariant parameters by
 * type, steps it, and hands it back to the cache when it is destroyed. Exec, Query and Scalar are
 * built on Statement. Transaction and ReadTransaction tie BEGIN and COMMIT or ROLLBACK to a scope.
 * RecordSet holds the rows of a select in memory and writes Edit or Append changes back through
 * Post, as an update keyed on an "id" column or an insert.
 */
#include "platform/database.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <cstring>
#include <sqlite3.h>

namespace morva {

namespace {

QString ErrorText(sqlite3* db, const QString& what) {
  return what + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db));
}

}  // namespace

// Statements prepared before, kept for the next run of the same SQL text: an export or an import runs a
// look-up of one article a hundred thousand times. Each is reset, so it holds no lock while it waits.
class Database::Prepared {
 public:
  // When 16 statements are idle, Give finalizes the front entry, the one given back longest ago.
  static constexpr size_t kKept = 16;
  ~Prepared() {
    for (auto& [sql, stmt] : idle_) sqlite3_finalize(stmt);
  }
  // A taken statement leaves the list, so two live Statements with the same SQL never share one.
  // The second one prepares its own, and both can be kept afterwards as separate entries.
  sqlite3_stmt* Take(const QString& sql) {
    for (auto it = idle_.begin(); it != idle_.end(); ++it) {
      if (it->first == sql) {
        sqlite3_stmt* stmt = it->second;
        idle_.erase(it);
        return stmt;
      }
    }
    return nullptr;
  }
  void Give(const QString& sql, sqlite3_stmt* stmt) {
    // Resetting ends any read the statement had open, and clearing bindings means the next user
    // starts with every parameter NULL.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (idle_.size() >= kKept) {
      sqlite3_finalize(idle_.front().second);
      idle_.erase(idle_.begin());
    }
    idle_.emplace_back(sql, stmt);
  }

 private:
  std::vector<std::pair<QString, sqlite3_stmt*>> idle_;  // the least recently used first
};

namespace {

// A prepared statement, reset and kept, or finalized, on every path.
class Statement {
 public:
  // sql_ keeps a reference to the caller's string, so that string must outlive the Statement. Exec
  // and Query pass their own parameter, which does.
  Statement(sqlite3* db, Database::Prepared& prepared, const QString& sql) : db_(db), prepared_(prepared), sql_(sql) {
    stmt_ = prepared_.Take(sql);
    if (stmt_) return;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt_, nullptr) != SQLITE_OK) {
      // The constructor throws here, so the destructor never runs: the statement is finalized
      // instead of being given back.
      sqlite3_finalize(stmt_);
      throw DbError(ErrorText(db, sql));
    }
  }
  ~Statement() {
    if (stmt_) prepared_.Give(sql_, stmt_);
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  void Bind(const QVariantList& params) {
    // Parameters bind by position: params[0] goes to ?1. For example, {5, "x"} binds ?1 as the
    // integer 5 and ?2 as the text "x".
    for (int i = 0; i < params.size(); ++i) {
      const QVariant& v = params[i];
      int rc = SQLITE_OK;
      const int slot = i + 1;
      if (v.isNull() || !v.isValid()) {
        rc = sqlite3_bind_null(stmt_, slot);
      } else {
        // Bool and the integer types are stored as int64, so true becomes 1. Any type not listed,
        // such as a date, is stored as the UTF-8 text of toString(). SQLITE_TRANSIENT makes SQLite
        // copy the bytes, because b and s are local.
        switch (v.typeId()) {
          case QMetaType::Bool:
          case QMetaType::Int:
          case QMetaType::UInt:
          case QMetaType::LongLong:
          case QMetaType::ULongLong:
          case QMetaType::Long:
          case QMetaType::Short:
            rc = sqlite3_bind_int64(stmt_, slot, v.toLongLong());
            break;
          case QMetaType::Double:
          case QMetaType::Float:
            rc = sqlite3_bind_double(stmt_, slot, v.toDouble());
            break;
          case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob(stmt_, slot, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
          }
          default: {
            const QByteArray s = v.toString().toUtf8();
            rc = sqlite3_bind_text(stmt_, slot, s.constData(), int(s.size()), SQLITE_TRANSIENT);
          }
        }
      }
      if (rc != SQLITE_OK) throw DbError(ErrorText(db_, QStringLiteral("bind")));
    }
  }

  // Returns true for each row and false at the end. Any other result throws with the statement's
  // SQL, including SQLITE_BUSY once the busy timeout has passed.
  bool Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw DbError(ErrorText(db_, QString::fromUtf8(sqlite3_sql(stmt_))));
  }

  int ColumnCount() const { return sqlite3_column_count(stmt_); }
  QString ColumnName(int i) const { return QString::fromUtf8(sqlite3_column_name(stmt_, i)); }

  QVariant Column(int i) const {
    // The type comes from each stored value, not from the column's declared type, so one column
    // can yield different QVariant types from row to row.
    switch (sqlite3_column_type(stmt_, i)) {
      case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(stmt_, i)));
      case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt_, i));
      case SQLITE_TEXT: {
        const char* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
        qsizetype size = sqlite3_column_bytes(stmt_, i);
        // Every character as it was stored: QString::fromUtf8 drops a leading U+FEFF, so those go first.
        qsizetype marks = 0;
        while (size - 3 * marks >= 3 && std::memcmp(bytes + 3 * marks, "\xEF\xBB\xBF", 3) == 0) ++marks;
        // For example, the stored bytes EF BB BF EF BB BF 41 give marks = 2, so the result is two
        // U+FEFF characters followed by "A".
        QString text = QString(marks, QChar(0xFEFF)) + QString::fromUtf8(bytes + 3 * marks, size - 3 * marks);
        text.squeeze();  // the conversion leaves room for a character per byte: Chinese takes a third
        return QVariant(text);
      }
      case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, i)), sqlite3_column_bytes(stmt_, i)));
      default:
        return QVariant();
    }
  }

 private:
  sqlite3* db_;
  Database::Prepared& prepared_;
  const QString& sql_;
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

std::unique_ptr<Database> Database::Open(const QString& path, Mode mode, bool create) {
  // This check applies only when create is false. With create on a read-only open, a missing file
  // is left to sqlite3_open_v2 to reject.
  if (!create && !QFileInfo(path).isFile()) throw DbError(QStringLiteral("database file missing: ") + path);
  sqlite3* db = nullptr;
  int flags = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
  if (create && mode == Mode::ReadWrite) flags |= SQLITE_OPEN_CREATE;
  // NOMUTEX means SQLite does not serialize the connection, so only one thread may use a Database
  // at a time.
  const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually returns a handle even when opening fails, and that handle must still be
    // closed. sqlite3_close(nullptr) does nothing.
    const QString message = db ? ErrorText(db, path) : path;
    sqlite3_close(db);
    throw DbError(message);
  }
  // A locked database is retried for up to 2000 ms before SQLITE_BUSY comes back.
  sqlite3_busy_timeout(db, 2000);
  std::unique_ptr<Database> result(new Database(db));
  // Reading the schema fails at once on a file that is not a database.
  result->Scalar(QStringLiteral("select count(*) from sqlite_master"));
  return result;
}

void Database::UseWriteAheadLog() {
  Query(QStringLiteral("PRAGMA journal_mode=WAL"));
  Exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
}

Database::Database(sqlite3* db) : db_(db), prepared_(std::make_unique<Prepared>()) {}

Database::~Database() {
  // sqlite3_close refuses to close while unfinalized statements exist, so the cache must be freed
  // first.
  prepared_.reset();  // the statements go before the connection
  sqlite3_close(db_);
}

bool Database::ReadOnly() const { return sqlite3_db_readonly(db_, "main") == 1; }

int Database::Exec(const QString& sql, const QVariantList& params) {
  Statement st(db_, *prepared_, sql);
  st.Bind(params);
  // Any result rows are stepped through and dropped. sqlite3_changes counts the rows changed by
  // the last insert, update or delete.
  while (st.Step()) {
  }
  return sqlite3_changes(db_);
}

std::vector<QVariantList> Database::Query(const QString& sql, const QVariantList& params, QStringList* columns) {
  Statement st(db_, *prepared_, sql);
  st.Bind(params);
  std::vector<QVariantList> rows;
  const int n = st.ColumnCount();
  // The names come from the prepared statement, so they are filled even when the query returns no
  // rows.
  if (columns) {
    columns->clear();
    for (int i = 0; i < n; ++i) columns->append(st.ColumnName(i));
  }
  while (st.Step()) {
    QVariantList row;
    row.reserve(n);
    for (int i = 0; i < n; ++i) row.append(st.Column(i));
    rows.push_back(std::move(row));
  }
  return rows;
}

QVariant Database::Scalar(const QString& sql, const QVariantList& params) {
  const auto rows = Query(sql, params);
  // Gives a null QVariant when there is no row or no column.
  if (rows.empty() || rows.front().isEmpty()) return {};
  return rows.front().front();
}

qint64 Database::LastInsertId() const { return sqlite3_last_insert_rowid(db_); }

bool Database::HasTable(const QString& table) {
  // The table name is bound, not spliced into the SQL, and matches without regard to case.
  return Scalar(QStringLiteral("select count(*) from sqlite_master where type='table' and name=?1 collate nocase"),
                {table}).toInt() > 0;
}

QStringList Database::Columns(const QString& table) {
  QStringList names;
  // An unknown table gives an empty list.
  for (const auto& row : Query(QStringLiteral("select name from pragma_table_info(?1)"), {table})) {
    names.append(row.value(0).toString());
  }
  return names;
}

// IMMEDIATE takes the write lock at once, so a competing writer makes the constructor throw, not a
// later write.
Transaction::Transaction(Database& db) : db_(db) { db_.Exec(QStringLiteral("BEGIN IMMEDIATE")); }

Transaction::~Transaction() {
  // A Transaction destroyed without Commit rolls back. Errors are swallowed, because a destructor
  // must not throw.
  if (!done_) {
    try {
      db_.Exec(QStringLiteral("ROLLBACK"));
    } catch (const DbError&) {
      // The transaction is already gone (the failure that brought us here ended it).
    }
  }
}

void Transaction::Commit() {
  db_.Exec(QStringLiteral("COMMIT"));
  // done_ is set only after COMMIT succeeds, so a failed COMMIT still leads to a ROLLBACK attempt.
  done_ = true;
}

// A deferred BEGIN holds one consistent view for reading until the object is destroyed, which
// always commits.
ReadTransaction::ReadTransaction(Database& db) : db_(db) { db_.Exec(QStringLiteral("BEGIN")); }

ReadTransaction::~ReadTransaction() {
  try {
    db_.Exec(QStringLiteral("COMMIT"));
  } catch (const DbError&) {
    // Already ended by the failure that brought us here.
  }
}

namespace {
QString QuoteIdentifier(const QString& name) {
  QString quoted = name;
  // Embedded quotes are doubled: a"b becomes "a""b".
  quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}
}  // namespace

RecordSet::RecordSet(Database& db, QString table, const QString& select, const QVariantList& params)
    : db_(db), table_(std::move(table)) {
  // Every row is read into memory here, and later Post calls change rows_ to match.
  rows_ = db_.Query(select, params, &columns_);
}

int RecordSet::ColumnIndex(const QString& name) const {
  for (int i = 0; i < columns_.size(); ++i) {
    // The first name that matches without regard to case wins.
    if (columns_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  }
  throw DbError(QStringLiteral("no column ") + name + QStringLiteral(" in ") + table_);
}

QVariant RecordSet::Field(const QString& name) const {
  const int c = ColumnIndex(name);
  // During Edit or Insert this reads the pending values, so a value set by SetField shows before
  // Post.
  if (state_ != State::Browse) return pending_.value(c);
  if (Eof() || pos_ < 0) throw DbError(QStringLiteral("no current row in ") + table_);
  return rows_[size_t(pos_)].value(c);
}

void RecordSet::Edit() {
  if (Eof() || pos_ < 0) throw DbError(QStringLiteral("no current row to edit in ") + table_);
  pending_ = rows_[size_t(pos_)];
  changed_.assign(size_t(columns_.size()), false);
  state_ = State::Edit;
}

void RecordSet::Append() {
  // Without known column names, the names come from the table itself. The new row starts all null,
  // with no column marked as changed.
  if (columns_.isEmpty()) columns_ = db_.Columns(table_);
  pending_ = QVariantList(columns_.size());
  changed_.assign(size_t(columns_.size()), false);
  state_ = State::Insert;
}

void RecordSet::SetField(const QString& name, const QVariant& value) {
  if (state_ == State::Browse) throw DbError(QStringLiteral("set field outside edit in ") + table_);
  const int c = ColumnIndex(name);
  pending_[c] = value;
  changed_[size_t(c)] = true;
}

qint64 RecordSet::Post() {
  if (state_ == State::Browse) return 0;
  QStringList names;
  QVariantList values;
  for (int i = 0; i < columns_.size(); ++i) {
    // Only columns given by SetField are written, and never "id", which the database assigns.
    if (changed_[size_t(i)] && columns_[i].compare(QLatin1String("id"), Qt::CaseInsensitive) != 0) {
      names.append(QuoteIdentifier(columns_[i]));
      values.append(pending_[i]);
    }
  }
  qint64 id = 0;
  const int idColumn = columns_.indexOf(QRegularExpression(QStringLiteral("^id$"), QRegularExpression::CaseInsensitiveOption));
  if (state_ == State::Insert) {
    QStringList marks;
    for (int i = 0; i < names.size(); ++i) marks.append(QStringLiteral("?%1").arg(i + 1));
    // For example, after SetField("name", "x") and SetField("age", 3), the SQL is insert into "t"
    // ("name","age") values (?1,?2), with the columns in columns_ order.
    const QString sql = names.isEmpty()
                            ? QStringLiteral("insert into %1 default values").arg(QuoteIdentifier(table_))
                            : QStringLiteral("insert into %1 (%2) values (%3)")
                                  .arg(QuoteIdentifier(table_), names.join(','), marks.join(','));
    db_.Exec(sql, values);
    id = db_.LastInsertId();
    // The new id goes into the pending row, which joins rows_ as the current row.
    if (idColumn >= 0) pending_[idColumn] = id;
    rows_.push_back(pending_);
    pos_ = int(rows_.size()) - 1;
  } else {
    if (idColumn < 0) throw DbError(QStringLiteral("no id column to edit in ") + table_);
    // The update is keyed on the current row's id as it was before the edit. That id is the last
    // parameter: with two changes the SQL reads "a"=?1,"b"=?2 where id=?3.
    id = rows_[size_t(pos_)].value(idColumn).toLongLong();
    if (!names.isEmpty()) {
      QStringList sets;
      for (int i = 0; i < names.size(); ++i) sets.append(QStringLiteral("%1=?%2").arg(names[i]).arg(i + 1));
      values.append(id);
      db_.Exec(QStringLiteral("update %1 set %2 where id=?%3").arg(QuoteIdentifier(table_), sets.join(',')).arg(values.size()),
               values);
    }
    // The in-memory row takes the pending values even when nothing was changed.
    rows_[size_t(pos_)] = pending_;
  }
  state_ = State::Browse;
  return id;
}

}  // namespace morva
