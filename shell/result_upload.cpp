/*
 * Sends a lesson's result to the server as an HTTP GET on a detached thread and reports whether
 * the server accepted it. The URL and timeouts are read on the calling thread. The worker thread
 * only makes the request, then posts the outcome back to the application's thread through a queued
 * call. A shared in-flight count is raised before each thread starts and lowered when it ends, so
 * WaitForUploads can block until every upload has finished or its time runs out.
 */
#include "shell/result_upload.h"

#include <QCoreApplication>
#include <QList>
#include <QMetaObject>
#include <QPair>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/http_client.h"
#include "platform/scheduler.h"
#include "platform/text_codec.h"
#include "shell/globals.h"
#include "services/settings.h"
#include "services/web.h"

namespace morva {

namespace {

// Two decimals, rounded, "." as the decimal point (QString::number never follows the locale).
QString TwoDecimals(float value) { return QString::number(double(value), 'f', 2); }

// The count is only read or changed under the mutex, and idle is notified each time an upload
// ends.
struct InFlight {
  std::mutex mutex;
  std::condition_variable idle;
  int count = 0;
};

InFlight& Uploads() {
  static InFlight* uploads = new InFlight;  // outlives the threads that may still end after exit
  return *uploads;
}

}  // namespace

// The lesson index is sent one-based and the scores with two decimals, e.g. lessonIndex 4 and
// eyeScore 87.456 give lh=5 and ys=87.46; t is the current Unix time in seconds.
QString LessonResultPath(const LessonResultUpload& u) {
  const QList<QPair<QString, QString>> query = {
      {QStringLiteral("xh"), GetLearnerName()},
      {QStringLiteral("lh"), QString::number(u.lessonIndex + 1)},
      {QStringLiteral("ys"), TwoDecimals(u.eyeScore)},
      {QStringLiteral("sz"), TwoDecimals(u.methodScore)},
      {QStringLiteral("zz"), TwoDecimals(u.selfUseScore)},
      {QStringLiteral("t"), QString::number(UnixTimeSeconds())},
      {QStringLiteral("title"), u.title},
  };
  return QStringLiteral("lession_info.asp?") + BuildQuery(query);
}

void SendResultInBackground(const LessonResultUpload& upload, std::function<void(bool)> done) {
  // Everything that reads settings or the clock is done here, on the window thread.
  const QString url = ServerBaseUrl() + LessonResultPath(upload);
  const int connectMs = MainHttpClient().ConnectTimeoutMs();
  const int totalMs = MainHttpClient().TotalTimeoutMs();
  InFlight& uploads = Uploads();
  {
    std::lock_guard lock(uploads.mutex);
    // The count is raised before the thread exists, so a WaitForUploads called right after this
    // returns already sees the upload.
    ++uploads.count;
  }
  std::thread([url, connectMs, totalMs, done = std::move(done)]() mutable {
    bool accepted = false;
    {
      // The client lives only in this block, so it is destroyed before the result is posted and
      // the count is lowered.
      HttpClient client;
      client.SetPumping(false);
      client.SetTimeouts(connectMs, totalMs);
      client.SetAcceptCharset(QStringLiteral("utf-8"));
      const HttpResult reply = client.Get(url);
      // A reply counts as accepted only if the request succeeded and the body does not contain
      // "error" anywhere.
      accepted = reply.ok && !reply.body.contains("error");
    }
    // done runs later on the application's thread, never on this one; with no callback or no
    // application object it is skipped, but the count is still lowered below.
    if (done && QCoreApplication::instance()) {
      QMetaObject::invokeMethod(
          QCoreApplication::instance(), [done = std::move(done), accepted] { done(accepted); }, Qt::QueuedConnection);
    }
    InFlight& uploads = Uploads();
    std::lock_guard lock(uploads.mutex);
    --uploads.count;
    uploads.idle.notify_all();
  }).detach();
}

bool WaitForUploads(int ms) {
  InFlight& uploads = Uploads();
  std::unique_lock lock(uploads.mutex);
  // Returns true as soon as no upload is in flight, including at once when none was, and false if
  // ms milliseconds pass first; the predicate guards against spurious wakeups.
  return uploads.idle.wait_for(lock, std::chrono::milliseconds(ms), [&] { return uploads.count == 0; });
}

}  // namespace morva
