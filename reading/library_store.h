// The article library's rows: categories (table list: id, txt_idx) and articles (table list_txt: id,
// list, list_name, title, txt). An article is found by its category name and title. Every value is a
// bound parameter, so any character in a name is stored and found as typed; each change that touches
// more than one row is one transaction.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace morva {

class Database;

struct LibraryCategory {
  qint64 id = 0;
  QString name;
  QStringList titles;  // in the order of their ids
};

// The categories in the order the table gives them, each with the titles of its articles.
std::vector<LibraryCategory> LoadLibrary(Database& db);

// The article's text and, in titleOut, its stored title; an empty text and titleOut untouched when
// there is no such article. found (when given) tells which.
QString LoadArticle(Database& db, const QString& category, const QString& title, QString* titleOut = nullptr,
                    bool* found = nullptr);

enum class SaveResult { Saved, NotFound, TitleTaken };
// Gives the article (category, oldTitle) the new title and text. NotFound when no such row exists (it
// was deleted meanwhile); TitleTaken when another article of the category has the new title.
SaveResult SaveArticle(Database& db, const QString& category, const QString& oldTitle, const QString& newTitle,
                       const QString& text);

void DeleteArticle(Database& db, const QString& category, const QString& title);

// Makes sure the category and the article exist; an existing article is left as it is. Returns true
// when it added the article. An import of many holds one transaction around its calls.
bool AddArticleRow(Database& db, const QString& category, const QString& title, const QString& text);

// The category row named oldName takes the name and its articles take it as their category name.
// With no such row: a new category when create is set, else nothing. Returns the id, or -1.
qint64 StoreCategoryName(Database& db, const QString& oldName, const QString& name, bool create);

// The article (category, oldTitle) takes the title; with no such row a new empty article when create
// is set. False when nothing matched and nothing was created.
bool StoreArticleTitle(Database& db, const QString& category, const QString& oldTitle, const QString& title, bool create);

void DeleteCategory(Database& db, const QString& name);

// Recommended categories (their names contain "000字以下文章") keep their names and stay.
bool IsProtectedCategory(const QString& name);

}  // namespace morva
