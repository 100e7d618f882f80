// The lesson articles and their questions (tables `lession` and `answer`), with every value a bound
// parameter, and the list of articles already read in this run.
#pragma once

#include <QList>
#include <QString>
#include <vector>

namespace morva {

class Database;

struct ArticleRecord {
  QString title;
  QString text;
  QString wordCount;  // the reference character count shown with the title, as stored
  QString author;
  int id = 0;
  int typeCode = 0;
  QString question;
  QString options;      // the options joined by ","
  QString rightOption;  // the text of the right option
};

// Ids of the lesson articles already read in this run; -999 alone when none has been.
extern QList<int> UsedArticleIds;
// Lets the article picks draw every article again.
void ResetUsedArticleIds();

// The edition the articles come from: `edition` when it has lesson articles, else the lowest edition
// that has some (so a learner never meets an empty practice), else `edition`.
int ArticleEdition(Database& db, int edition);

// A random unused lesson article of lesson `lessonNumber` (1-based) and the edition, or of any lesson
// of the edition when that lesson's are used up; an empty title when none is left. The pick joins
// `used`. Database errors pass to the caller.
ArticleRecord PickArticle(Database& db, int lessonNumber, int edition, QList<int>& used);
// The same for the lesson in hand (CurrentLesson, CourseEdition, UsedArticleIds, AppDb()).
ArticleRecord PickArticle();

// The questions of an article in the order they were stored: question, options and right option set.
std::vector<ArticleRecord> LoadQuestions(Database& db, int articleId);

}  // namespace morva
