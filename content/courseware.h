// Courseware: the lesson tables downloaded from the web service, checked and then installed in place
// of the local ones. The learner's progress tables are never touched.
#pragma once

#include <QString>
#include <functional>

namespace morva {

class Database;

// A courseware file is about 0.4 MB; a download that grows past this is not one and is stopped.
constexpr qint64 kLargestCourseware = 64 * 1024 * 1024;
// The most articles and questions a courseware may hold. A whole course is some hundreds of articles
// (three editions of 20 lessons, a few articles a lesson, ten questions each); a file past these is
// not one, and is refused before it is looked through.
constexpr int kMostCoursewareArticles = 10'000;
constexpr int kMostCoursewareQuestions = 100'000;

// Told between the steps of the check: `step` of `steps` are done. The window moves its bar and lets
// its event loop run.
using CheckProgress = std::function<void(int step, int steps)>;

// Checks the downloaded file before anything local changes: a readable SQLite database with the
// tables `lession` and `answer` and their columns, no more articles and questions than the most a
// courseware holds, every question belonging to a lesson of the file, and the shape of a whole
// course: for `edition` (-1: each edition the file holds) an article for every lesson, and for every
// article that would be installed the questions of its quiz. Returns why it can't be installed,
// empty when it can.
QString ValidateCourseware(const QString& path, int edition, const CheckProgress& progress = {});

// Replaces `lession` and `answer` of the local database with the downloaded file's lessons of
// `types` 0 and of `edition` (every lesson for -1) and the questions of those lessons, in one
// transaction with the file attached: a failure, or the end of the process, at any moment leaves the
// old lessons whole. `progress` gets the steps 1 to 5; the rows are deleted and copied a slice at a
// time, and `between` runs after every slice (the window lets its event loop run). Raises DbError.
void InstallCourseware(Database& local, const QString& path, int edition,
                       const std::function<void(int step)>& progress = {}, const std::function<void()>& between = {});

}  // namespace morva
