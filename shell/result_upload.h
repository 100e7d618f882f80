// Lesson results to the web service ("lession_info.asp"). The program sends them in the background so
// the learner never waits for the service.
#pragma once

#include <QString>
#include <functional>

#include "course/course_events.h"

namespace morva {

// The request path with every value percent-encoded and numbers written with "." whatever the locale.
QString LessonResultPath(const LessonResultUpload& upload);

// Sends on a worker thread and returns at once; `done` (may be empty) runs later on the window thread
// with whether the service took the result: it answered, and without "error".
void SendResultInBackground(const LessonResultUpload& upload, std::function<void(bool accepted)> done = {});
// Waits up to ms for the uploads in flight; true when none is left.
bool WaitForUploads(int ms);

}  // namespace morva
