// Lesson results to the web service ("lession_info.asp"). The program sends them in the background so
// the learner never waits for the service; the blocking form is there for callers that need the answer.
#pragma once

#include <QString>
#include <functional>

#include "course/course_events.h"

namespace morva {

// The request path with every value percent-encoded and numbers written with "." whatever the locale.
QString LessonResultPath(const LessonResultUpload& upload);

// Sends and waits for the answer. True when the service answered without "error".
bool UploadLessonResult(int lessonIndex, float eyeScore, float methodScore, float selfUseScore, const QString& title);

// Sends on a worker thread and returns at once; `done` (may be empty) runs later on the window thread
// with whether the service took the result.
void SendResultInBackground(const LessonResultUpload& upload, std::function<void(bool accepted)> done = {});
// Waits up to ms for the uploads in flight; true when none is left.
bool WaitForUploads(int ms);

}  // namespace morva
