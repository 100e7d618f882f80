// The tables of the local database: progress (lession_state, score), lesson articles and their
// questions (lession, answer), the article library (list, list_txt).
#pragma once

#include <QString>

namespace morva {

class Database;

// Creates every table that is missing (an existing table is left as it is).
void CreateCourseSchema(Database& db);
// The index an article's title is looked up by in its set (the course text import skips a title
// the set holds). Databases made before it get it at their first import.
void CreateArticleTitleIndex(Database& db);
// The indexes the article library finds its rows by (category name and title; category by name).
// Databases made before them get them when first opened for writing.
void CreateLibraryIndexes(Database& db);
// True when every table exists with every column the program reads and writes.
bool HasCourseSchema(Database& db);
// Makes the database file from the shipped seed: a copy (the program folder may be read-only) that its
// owner can write, whatever the permissions of the seed. False when no copy could be made.
bool CopySeedDatabase(const QString& seed, const QString& target);

}  // namespace morva
