// Courseware: the lesson tables downloaded from the web service, checked and then installed in place
// of the local ones. The learner's progress tables are never touched.
#pragma once

#include <QString>
#include <functional>

namespace morva {

class Database;

// A courseware file is about 0.4 MB; a download that grows past this is not one and is stopped.
constexpr qint64 kLargestCourseware = 64 * 1024 * 1024;

// Checks the downloaded file before anything local changes: a readable SQLite database with the
// tables `lession` and `answer` and their columns, every question belonging to a lesson of the file,
// and the shape of a whole course: for `edition` (-1: each edition the file holds) an article for
// every lesson, and for every article that would be installed the questions of its quiz. Returns
// why it can't be installed, empty when it can.
QString ValidateCourseware(const QString& path, int edition);

// Replaces `lession` and `answer` of the local database with the downloaded file's lessons of
// `types` 0 and of `edition` (every lesson for -1) and the questions of those lessons, in one
// transaction with the file attached: a failure, or the end of the process, at any moment leaves the
// old lessons whole. `progress` gets the steps 1 to 5. Raises DbError.
void InstallCourseware(Database& local, const QString& path, int edition,
                       const std::function<void(int step)>& progress = {});

}  // namespace morva
