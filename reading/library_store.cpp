/*
 * Reads and writes the library's two tables through the Database wrapper. Categories live in list,
 * and articles live in list_txt, which carries both the category id (list) and a copy of the
 * category name (list_name). Articles are looked up by list_name and title, so StoreCategoryName
 * rewrites list_name on a category's articles each time it stores that category's name. Where a
 * look-up picks a single row, it takes the lowest id.
 */
#include "reading/library_store.h"

#include <unordered_map>

#include "platform/database.h"

namespace morva {

std::vector<LibraryCategory> LoadLibrary(Database& db) {
  std::vector<LibraryCategory> categories;
  // Maps each category id to its position in the vector, so each article row finds its category
  // without a search.
  std::unordered_map<qint64, size_t> index;
  for (const auto& row : db.Query(QStringLiteral("select id, txt_idx from list"))) {
    index[row[0].toLongLong()] = categories.size();
    categories.push_back({row[0].toLongLong(), row[1].toString(), {}});
  }
  // With no category there is nothing to attach articles to, so the article query is skipped.
  if (categories.empty()) return categories;
  for (const auto& row : db.Query(QStringLiteral("select list, title from list_txt order by id asc"))) {
    auto it = index.find(row[0].toLongLong());
    // Articles whose list id matches no category row are left out.
    if (it != index.end()) categories[it->second].titles.append(row[1].toString());
  }
  return categories;
}

QString LoadArticle(Database& db, const QString& category, const QString& title, QString* titleOut, bool* found) {
  const auto rows = db.Query(QStringLiteral("select txt, title from list_txt where list_name = ?1 and title = ?2 order by id limit 1"),
                             {category, title});
  // found is set before the early return, so it is false when no row matched.
  if (found) *found = !rows.empty();
  if (rows.empty()) return {};
  if (titleOut) *titleOut = rows[0][1].toString();
  return rows[0][0].toString();
}

SaveResult SaveArticle(Database& db, const QString& category, const QString& oldTitle, const QString& newTitle,
                       const QString& text) {
  Transaction tx(db);
  const QVariant id = db.Scalar(QStringLiteral("select id from list_txt where list_name = ?1 and title = ?2 order by id limit 1"),
                                {category, oldTitle});
  if (!id.isValid() || id.isNull()) return SaveResult::NotFound;
  // The duplicate check runs only when the title changes, and id <> ?3 keeps the row from clashing
  // with itself.
  if (newTitle != oldTitle) {
    const QVariant other = db.Scalar(QStringLiteral("select id from list_txt where list_name = ?1 and title = ?2 and id <> ?3 limit 1"),
                                     {category, newTitle, id});
    if (other.isValid() && !other.isNull()) return SaveResult::TitleTaken;
  }
  db.Exec(QStringLiteral("update list_txt set txt = ?1, title = ?2 where id = ?3"), {text, newTitle, id});
  tx.Commit();
  return SaveResult::Saved;
}

namespace {
qint64 CategoryId(Database& db, const QString& name) {
  const QVariant id = db.Scalar(QStringLiteral("select id from list where txt_idx = ?1 order by id limit 1"), {name});
  // -1 stands for no such category; callers test for id < 0.
  return id.isValid() && !id.isNull() ? id.toLongLong() : -1;
}
}  // namespace

bool AddArticleRow(Database& db, const QString& category, const QString& title, const QString& text) {
  qint64 id = CategoryId(db, category);
  if (id < 0) {
    // The category is created on demand under the given name.
    db.Exec(QStringLiteral("insert into list (txt_idx) values (?1)"), {category});
    id = db.LastInsertId();
  }
  const QVariant existing = db.Scalar(QStringLiteral("select id from list_txt where list_name = ?1 and title = ?2 limit 1"),
                                      {category, title});
  bool added = false;
  // An article that already exists with this category and title keeps its text; the new text is
  // dropped.
  if (!existing.isValid() || existing.isNull()) {
    db.Exec(QStringLiteral("insert into list_txt (title, txt, list, list_name) values (?1, ?2, ?3, ?4)"),
            {title, text, id, category});
    added = true;
  }
  return added;
}

void DeleteArticle(Database& db, const QString& category, const QString& title) {
  Transaction tx(db);
  db.Exec(QStringLiteral("delete from list_txt where list_name = ?1 and title = ?2"), {category, title});
  tx.Commit();
}

qint64 StoreCategoryName(Database& db, const QString& oldName, const QString& name, bool create) {
  Transaction tx(db);
  qint64 id = CategoryId(db, oldName);
  // Without create, a missing category returns before any write.
  if (id < 0 && !create) return -1;
  if (id < 0) {
    db.Exec(QStringLiteral("insert into list (txt_idx) values (?1)"), {name});
    id = db.LastInsertId();
  } else {
    db.Exec(QStringLiteral("update list set txt_idx = ?1 where id = ?2"), {name, id});
  }
  // Runs after both branches, so every article of this category carries the new name in list_name.
  db.Exec(QStringLiteral("update list_txt set list_name = ?1 where list = ?2"), {name, id});
  tx.Commit();
  return id;
}

bool StoreArticleTitle(Database& db, const QString& category, const QString& oldTitle, const QString& title, bool create) {
  Transaction tx(db);
  const qint64 listId = CategoryId(db, category);
  const QVariant id = db.Scalar(QStringLiteral("select id from list_txt where list_name = ?1 and title = ?2 order by id limit 1"),
                                {category, oldTitle});
  if ((!id.isValid() || id.isNull()) && !create) return false;
  if (!id.isValid() || id.isNull()) {
    db.Exec(QStringLiteral("insert into list_txt (title, list, list_name, txt) values (?1, ?2, ?3, '')"), {title, listId, category});
  } else {
    // On update, the article's category id and name are also rewritten from the category's current
    // row.
    db.Exec(QStringLiteral("update list_txt set title = ?1, list = ?2, list_name = ?3 where id = ?4"), {title, listId, category, id});
  }
  tx.Commit();
  return true;
}

void DeleteCategory(Database& db, const QString& name) {
  Transaction tx(db);
  // This deletes only category rows; rows in list_txt are not touched by this statement.
  db.Exec(QStringLiteral("delete from list where txt_idx = ?1"), {name});
  tx.Commit();
}

// The test is a substring match, so any name that contains this text counts as protected.
bool IsProtectedCategory(const QString& name) { return name.contains(QStringLiteral("000字以下文章")); }

}  // namespace morva
