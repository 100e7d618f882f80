// HTTP requests to the web service on libcurl. A request blocks its caller like a synchronous call,
// but while it waits the pump hook runs every few milliseconds, so the windows stay painted and
// timers keep firing. Every request ends: after the connect time-out, the overall time-out, an error,
// or the reply. TLS certificates are verified.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>

namespace morva {

struct HttpResult {
  bool ok = false;    // a reply with a status below 400 arrived (and, for a download, was stored)
  long status = 0;    // the HTTP status; 0 when no reply arrived
  QByteArray body;    // the reply body (empty for a download)
  QString error;      // why it failed; empty when ok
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
  void SetUserAgent(const QString& agent) { userAgent_ = agent; }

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

  int connectMs_ = 5000;
  int totalMs_ = 20000;
  QString accept_ = QStringLiteral("*/*");
  QString acceptCharset_;
  QString userAgent_ = QStringLiteral("Mozilla/5.0 (compatible; morva)");
  bool pump_ = true;
  std::unique_ptr<Shared> shared_;
};

// The URL as bytes for the wire: non-ASCII characters, spaces and control characters
// percent-encoded as UTF-8, everything else as given.
QByteArray EncodeUrl(const QString& url);

}  // namespace morva
