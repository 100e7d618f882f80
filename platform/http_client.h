// HTTP requests to the web service on libcurl, which the first client opens (curl_library.h). A
// request blocks its caller like a synchronous call, but while it waits the pump hook runs every few
// milliseconds, so the windows stay painted and timers keep firing. A client set to wait in the event
// loop runs the transfer on a worker thread instead and waits in the scheduler's loop, input included,
// so a window can cancel it. Every request ends: after the connect time-out, a stall, the overall
// time-out, an error, a reply past its cap, or the reply. TLS certificates are verified. Without
// libcurl on the machine every request fails as one that found no connection.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>

namespace morva {

enum class HttpFailure {
  None,
  Connection,  // no reply: no connection, refused, reset before the status, the overall time-out
  Status,      // an HTTP error status
  Cut,         // the reply began and broke off before its end
  Stalled,     // nothing arrived for the stall time
  TooLarge,    // the reply went, or was announced to go, past its cap
  Write,       // the downloaded data could not be stored
  Cancelled,   // the caller cancelled
};

struct HttpResult {
  bool ok = false;    // a reply with a status below 400 arrived (and, for a download, was stored)
  long status = 0;    // the HTTP status; 0 when no reply arrived
  QByteArray body;    // the reply body (empty for a download)
  QString error;      // why it failed; empty when ok
  HttpFailure failure = HttpFailure::None;
};

class HttpClient {
 public:
  // done: bytes received so far; total: the announced size, 0 when the server did not say.
  // Returning false cancels the download.
  using Progress = std::function<bool(qint64 done, qint64 total)>;

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  void SetTimeouts(int connectMs, int totalMs);
  int ConnectTimeoutMs() const { return connectMs_; }
  int TotalTimeoutMs() const { return totalMs_; }
  void SetAccept(const QString& accept) { accept_ = accept; }
  void SetAcceptCharset(const QString& charset) { acceptCharset_ = charset; }  // empty: not sent
  static constexpr qint64 kDefaultMaxReplyBytes = 1024 * 1024;
  // A reply kept in memory (Get, PostForm) longer than this ends the request as TooLarge.
  void SetMaxReplyBytes(qint64 bytes) { maxReplyBytes_ = bytes; }
  // A download longer than this ends as TooLarge, however long the server said it is; each kind of
  // download sets the cap that fits it.
  void SetMaxDownloadBytes(qint64 bytes) { maxDownloadBytes_ = bytes; }
  qint64 MaxDownloadBytes() const { return maxDownloadBytes_; }
  // A request gives up as Stalled once libcurl's speed, averaged over the last five seconds and checked
  // once a second, has stayed under one byte a second for this long (whole seconds; 0: never). A reply
  // that never begins thus ends one stall time after the request; a transfer that stops after data ends
  // once that data has left the average (five to six seconds) and a stall time more has passed: with
  // 30 s, 35 to 37 s after its last byte. A trickle of a few bytes now and then is not a stall.
  void SetStallTimeout(int ms) { stallMs_ = ms; }
  int StallTimeoutMs() const { return stallMs_; }
  // On: each request runs on a worker thread while the caller waits in the scheduler's loop, where
  // input, timers and painting go on; progress is reported on the caller's thread.
  void SetWaitInEventLoop(bool on) { waitInLoop_ = on; }
  // Ends the running request at once as Cancelled (from any thread, or from a handler run while the
  // request waits). A request started later is not affected.
  void Cancel();

  // `url` may hold characters outside ASCII; they are sent percent-encoded as UTF-8. Characters the
  // caller already encoded stay as they are.
  HttpResult Get(const QString& url);
  // Sends the fields as application/x-www-form-urlencoded, values percent-encoded as UTF-8.
  HttpResult PostForm(const QString& url, const QList<QPair<QString, QString>>& fields);
  // Receives into filePath + ".part" and renames it to filePath once complete (replacing an older
  // file); on failure or cancel the part file is removed and filePath is left as it was. The overall
  // time-out bounds the whole download: give large files a longer one.
  HttpResult Download(const QString& url, const QString& filePath, Progress progress = {});

  // What runs between the polls of a waiting request. The default processes pending Qt events
  // except user input; an empty function restores the default.
  static void SetPumpHook(std::function<void()> hook);
  static std::function<void()> PumpHook();
  // Off for a client used on a worker thread: its requests then only wait, they pump nothing.
  void SetPumping(bool on) { pump_ = on; }

 private:
  struct Shared;
  struct Transfer;
  HttpResult Run(Transfer& transfer);
  HttpResult RunInLoop(Transfer& transfer);
  HttpResult Perform(Transfer& transfer, bool reportProgress);

  int connectMs_ = 5000;
  int totalMs_ = 20000;
  QString accept_ = QStringLiteral("*/*");
  QString acceptCharset_;
  QString userAgent_ = QStringLiteral("Mozilla/5.0 (compatible; morva)");
  bool pump_ = true;
  bool waitInLoop_ = false;
  qint64 maxReplyBytes_ = kDefaultMaxReplyBytes;
  qint64 maxDownloadBytes_ = qint64(512) * 1024 * 1024;
  int stallMs_ = 30'000;
  std::unique_ptr<Shared> shared_;
};

// Runs `work` on a worker thread with a client of its own (it pumps nothing), then `done` on the
// calling thread as a queued event, unless `context` has gone by then. Until then the scheduler
// counts it as background work, so a test's loop waits for it.
void RunHttpInBackground(QObject* context, std::function<void(HttpClient&)> work, std::function<void()> done);

// The URL as bytes for the wire: non-ASCII characters, spaces and control characters
// percent-encoded as UTF-8, everything else as given.
QByteArray EncodeUrl(const QString& url);

}  // namespace morva
