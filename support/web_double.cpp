#include "support/web_double.h"

#include "shell/result_upload.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

namespace morva::test {

namespace {

// Both the default write piece and the block repeated by an endless file.
constexpr size_t kChunk = 64 * 1024;

QString DecodeComponent(std::string text) {
  // '+' becomes a space before percent-decoding, so an encoded plus survives; "a+b%2Bc" gives "a
  // b+c".
  std::replace(text.begin(), text.end(), '+', ' ');
  return QString::fromUtf8(QByteArray::fromPercentEncoding(QByteArray::fromStdString(text)));
}

// Keys get a leading slash to match httplib's req.path; "lession_info.asp" becomes
// "/lession_info.asp".
std::string Normalise(const std::string& path) { return path.starts_with('/') ? path : "/" + path; }

// The first pair with the name wins; a missing name gives an empty string.
QString FirstValue(const QList<QPair<QString, QString>>& pairs, const QString& name) {
  for (const auto& [n, v] : pairs) {
    if (n == name) return v;
  }
  return {};
}

}  // namespace

QList<QPair<QString, QString>> DecodeFormText(const std::string& text) {
  QList<QPair<QString, QString>> out;
  size_t start = 0;
  // The bound is <=, so the part after the last '&' is read. Empty parts are skipped, so "a=1&&b"
  // gives (a, "1") and (b, ""), and empty text gives no pairs.
  while (start <= text.size()) {
    size_t end = text.find('&', start);
    if (end == std::string::npos) end = text.size();
    const std::string part = text.substr(start, end - start);
    if (!part.empty()) {
      const size_t eq = part.find('=');
      if (eq == std::string::npos) {
        out.append({DecodeComponent(part), QString()});
      } else {
        // Only the first '=' splits, so "k=a=b" gives (k, "a=b").
        out.append({DecodeComponent(part.substr(0, eq)), DecodeComponent(part.substr(eq + 1))});
      }
    }
    start = end + 1;
  }
  return out;
}

QString WebDouble::Request::Query(const QString& name) const { return FirstValue(query, name); }

QString WebDouble::Request::Form(const QString& name) const { return FirstValue(form, name); }

std::string WebDouble::Request::Header(const std::string& lowerCaseName) const {
  // Record stores names in lower case, so callers must pass a lower-case name.
  const auto it = headers.find(lowerCaseName);
  return it == headers.end() ? std::string() : it->second;
}

struct WebDouble::Impl {
  struct Scripted {
    std::string body;
    int status = 200;
    int delayMs = 0;
    bool held = false;  // waits for Release()
  };
  struct File {
    std::shared_ptr<const QByteArray> content;
    int chunkDelayMs = 0;
    qsizetype cutAt = -1;  // -1: all of it
    bool endless = false;
    bool held = false;  // the rest after the first piece waits for Release()
    size_t piece = kChunk;  // the most written at once
  };

  httplib::Server server;
  std::thread thread;
  int port = -1;

  mutable std::mutex mutex;
  std::condition_variable wake;  // on a stop or a release
  // A single released flag serves every held path. Hold and ServeFileHeld clear it, and Release
  // sets it, so one Release frees every held reply and file together.
  bool stopping = false;
  bool released = false;
  std::map<std::string, Scripted> replies;
  std::map<std::string, File> files;
  std::vector<Request> log;

  // Sleeps for ms unless the double is being stopped; false when it is.
  bool Pause(int ms) {
    std::unique_lock lock(mutex);
    // wait_for returns early and true once stopping is set, which Pause reports as false; Pause(0)
    // only checks stopping.
    return !wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping; });
  }

  // Waits for Release() unless the double is being stopped; false when it is.
  bool WaitForRelease() {
    std::unique_lock lock(mutex);
    wake.wait(lock, [this] { return stopping || released; });
    return !stopping;
  }

  void Record(const httplib::Request& req) {
    Request r;
    r.method = req.method;
    r.path = req.path;
    r.target = req.target;
    const size_t q = req.target.find('?');
    // The query is decoded from the raw target, so repeated names and their order are kept.
    if (q != std::string::npos) r.query = DecodeFormText(req.target.substr(q + 1));
    if (req.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded")) {
      r.form = DecodeFormText(req.body);
    }
    for (const auto& [name, value] : req.headers) {
      std::string lower = name;
      std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
      r.headers.emplace(lower, value);
    }
    r.body = req.body;
    // Decoding happens outside the lock; only the append is guarded.
    std::lock_guard lock(mutex);
    log.push_back(std::move(r));
  }

  void Handle(const httplib::Request& req, httplib::Response& res) {
    Record(req);
    std::optional<Scripted> reply;
    std::optional<File> file;
    {
      // Copies are taken under the lock, so a test may rescript the path while this response waits
      // without holding it.
      std::lock_guard lock(mutex);
      if (auto it = replies.find(req.path); it != replies.end()) reply = it->second;
      if (auto it = files.find(req.path); it != files.end()) file = it->second;
    }
    if (reply) {
      // The hold comes first, then the delay. If the double stops during either, 503 goes out
      // instead of the body, which is how a 24-hour Hang ends.
      if ((reply->held && !WaitForRelease()) || (reply->delayMs > 0 && !Pause(reply->delayMs))) {
        res.status = 503;
        return;
      }
      res.status = reply->status;
      res.set_content(reply->body, "text/html; charset=utf-8");
    } else if (file && file->endless) {
      res.status = 200;
      res.set_chunked_content_provider("application/octet-stream", [this](size_t, httplib::DataSink& sink) {
        static const std::string block(kChunk, 'x');
        // Writes 64 KiB blocks until the client stops reading or the double stops.
        return sink.write(block.data(), block.size()) && Pause(0);
      });
    } else if (file && file->cutAt >= 0) {
      res.status = 200;
      auto content = file->content;
      const size_t cutAt = size_t(file->cutAt);
      res.set_content_provider(size_t(content->size()), "application/octet-stream",
                               [content, cutAt](size_t offset, size_t length, httplib::DataSink& sink) {
                                 // The declared length is the full size, so the client sees fewer
                                 // bytes than announced. With 1000 bytes and cutAt 300, offset 0
                                 // writes at most 300 bytes and the next call ends the connection.
                                 if (offset >= cutAt) return false;  // the connection closes here
                                 const size_t n = std::min(length, cutAt - offset);
                                 return sink.write(content->constData() + offset, n);
                               });
    } else if (file) {
      res.status = 200;
      auto content = file->content;
      const int delay = file->chunkDelayMs;
      const bool held = file->held;
      const size_t piece = file->piece;
      res.set_content_provider(size_t(content->size()), "application/octet-stream",
                               [this, content, delay, held, piece](size_t offset, size_t length, httplib::DataSink& sink) {
                                 // Trickle sets piece to 1, so each call writes one byte and then
                                 // pauses.
                                 const size_t n = std::min(length, piece);
                                 if (!sink.write(content->constData() + offset, n)) return false;
                                 // No pause follows the final piece.
                                 if (offset + n >= size_t(content->size())) return true;
                                 // Only the first piece goes out before the release.
                                 if (held && offset == 0) return WaitForRelease();
                                 return delay <= 0 || Pause(delay);
                               });
    } else {
      res.status = 404;
      res.set_content("not found", "text/plain");
    }
  }
};

WebDouble::WebDouble() : impl_(std::make_unique<Impl>()) {
  Impl& d = *impl_;
  d.server.set_keep_alive_max_count(1);  // one request per connection: nothing lingers at stop
  const auto handler = [&d](const httplib::Request& req, httplib::Response& res) { d.Handle(req, res); };
  d.server.Get(".*", handler);
  d.server.Post(".*", handler);
  // Fails before any thread starts, so the constructor throws without a thread to join.
  d.port = d.server.bind_to_any_port("127.0.0.1");
  if (d.port <= 0) throw std::runtime_error("web double: cannot listen on 127.0.0.1");
  d.thread = std::thread([&d] { d.server.listen_after_bind(); });
  // stop() only works once the accept loop runs; the socket already listens, so waiting is short.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!d.server.is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
}

WebDouble::~WebDouble() {
  {
    std::lock_guard lock(impl_->mutex);
    // Set under the lock and broadcast before stop(), so handlers blocked in Pause or
    // WaitForRelease return and the server can finish its workers before the join.
    impl_->stopping = true;
  }
  impl_->wake.notify_all();
  impl_->server.stop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

// The trailing slash plus a relative path gives the same key that Normalise stores.
QString WebDouble::BaseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(impl_->port); }

void WebDouble::Reply(const std::string& path, std::string body, int status, int delayMs) {
  std::lock_guard lock(impl_->mutex);
  // Replaces any earlier script for the path; held is false, so this also un-holds a held reply.
  impl_->replies[Normalise(path)] = Impl::Scripted{std::move(body), status, delayMs};
}

void WebDouble::ServeFile(const std::string& path, QByteArray content, int chunkDelayMs) {
  std::lock_guard lock(impl_->mutex);
  impl_->files[Normalise(path)] = Impl::File{std::make_shared<const QByteArray>(std::move(content)), chunkDelayMs};
}

void WebDouble::ServeFileHeld(const std::string& path, QByteArray content) {
  std::lock_guard lock(impl_->mutex);
  // Re-arms the shared flag, so any other held path not yet answered waits for the next Release
  // too.
  impl_->released = false;
  impl_->files[Normalise(path)] = Impl::File{std::make_shared<const QByteArray>(std::move(content)), 0, -1, false, true};
}

void WebDouble::Trickle(const std::string& path, QByteArray content, int byteDelayMs) {
  std::lock_guard lock(impl_->mutex);
  impl_->files[Normalise(path)] =
      Impl::File{std::make_shared<const QByteArray>(std::move(content)), byteDelayMs, -1, false, false, 1};
}

// 24 * 3600 * 1000 = 86,400,000 fits an int; the reply effectively waits until the double stops.
void WebDouble::Hang(const std::string& path) { Reply(path, {}, 200, 24 * 3600 * 1000); }

void WebDouble::Hold(const std::string& path, std::string body) {
  std::lock_guard lock(impl_->mutex);
  impl_->released = false;
  impl_->replies[Normalise(path)] = Impl::Scripted{std::move(body), 200, 0, true};
}

void WebDouble::Release() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->released = true;
  }
  impl_->wake.notify_all();
}

void WebDouble::ServeCut(const std::string& path, QByteArray content, qsizetype cutAt) {
  std::lock_guard lock(impl_->mutex);
  impl_->replies.erase(Normalise(path));
  impl_->files[Normalise(path)] = Impl::File{std::make_shared<const QByteArray>(std::move(content)), 0, cutAt, false};
}

void WebDouble::Flood(const std::string& path) {
  std::lock_guard lock(impl_->mutex);
  impl_->replies.erase(Normalise(path));
  // No content is needed, since the endless branch writes its own block.
  impl_->files[Normalise(path)] = Impl::File{std::make_shared<const QByteArray>(), 0, -1, true};
}

std::vector<WebDouble::Request> WebDouble::Requests() const {
  // Gives background result uploads up to 5 s to arrive; the result is ignored, so afterwards the
  // log is copied as it stands.
  WaitForUploads(5000);  // results go out in the background: count them once they arrived
  std::lock_guard lock(impl_->mutex);
  return impl_->log;
}

}  // namespace morva::test
