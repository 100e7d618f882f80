/*
 * Runs HTTP requests through libcurl's multi interface. Get, PostForm and Download each fill a
 * Transfer, and Run either calls Perform on the caller's thread or hands Perform to a worker
 * thread while RunInLoop waits in the scheduler's loop and reports progress. Perform owns one easy
 * and one multi handle through Handles, sets the options, and loops over multi_perform with polls
 * of at most 15 ms. It then maps curl's code, the HTTP status and the Transfer's flags to a single
 * HttpFailure. Shared keeps a client's state across requests: the curl functions, the cookie and
 * DNS share, the cancel flag, and the multi handle under way, which Cancel wakes under its mutex.
 */
#include "platform/http_client.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

#include "platform/curl_library.h"
#include "platform/scheduler.h"
#include "platform/text_codec.h"

namespace morva {

namespace {

// A function-local static, so one hook serves the whole process and every client; the static
// SetPumpHook replaces it.
std::function<void()>& Hook() {
  static std::function<void()> hook;
  return hook;
}

// An installed hook replaces Qt's event processing entirely. With no hook and no QCoreApplication,
// a waiting request pumps nothing and only polls.
void Pump() {
  if (const auto& hook = Hook()) {
    hook();
  } else if (QCoreApplication::instance()) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
}

// Owns the handles of one request.
struct Handles {
  // Members are initialised in declaration order, so curl is set before easy and multi use it.
  // Either handle may come back null, which Perform checks before using them.
  const CurlFunctions& curl;
  CURL* easy = curl.easy_init();
  CURLM* multi = curl.multi_init();
  curl_slist* headers = nullptr;
  bool added = false;
  explicit Handles(const CurlFunctions& functions) : curl(functions) {}
  // The easy handle is removed from the multi handle only when Perform actually added it, and
  // before either handle is cleaned up.
  ~Handles() {
    if (added) curl.multi_remove_handle(multi, easy);
    curl.slist_free_all(headers);
    curl.easy_cleanup(easy);
    curl.multi_cleanup(multi);
  }
};

// The longest a single multi_poll waits, so progress, pumping and the cancel flag are looked at
// about every 15 ms even when nothing arrives.
constexpr int kPollMs = 15;

}  // namespace

// Cookies and resolved names live as long as the client, as the connection of one browser would.
// The first client of the process opens libcurl (curl_library.h); clients are made when a request is
// about to go out, so a program that makes no request never opens it.
struct HttpClient::Shared {
  const CurlFunctions* curl = nullptr;  // null when the library could not be loaded
  QString loadError;                    // why not
  CURLSH* share = nullptr;
  // Run clears this before every request, so a Cancel made while no request runs has no effect on
  // the next one.
  std::atomic<bool> cancel{false};
  std::mutex mutex;        // guards `running`
  CURLM* running = nullptr;  // the multi handle of the request under way, to wake it on a cancel
  // Without the library, curl stays null and no share is made; Perform then fails every request as
  // Connection with loadError.
  Shared() {
    CurlLibrary& library = CurlLibrary::Current();
    curl = library.Functions();
    if (!curl) {
      loadError = library.Error();
      return;
    }
    share = curl->share_init();
    if (share) {
      curl->share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
      curl->share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    }
  }
  ~Shared() {
    if (share) curl->share_cleanup(share);
  }
  // Perform clears the handle here before Handles cleans it up, so Cancel under the same mutex
  // never wakes a freed handle.
  void SetRunning(CURLM* multi) {
    std::lock_guard lock(mutex);
    running = multi;
  }
};

struct HttpClient::Transfer {
  QByteArray url;
  bool post = false;
  QByteArray postBody;
  QFile* file = nullptr;  // a download writes here instead of into body
  Progress progress;
  qint64 cap = 0;         // the most the reply may hold
  const CurlFunctions* curl = nullptr;
  CURL* easy = nullptr;
  QAbstractEventDispatcher* waiting = nullptr;  // the loop to wake when bytes arrive

  QByteArray body;
  // Written by Write on the thread running Perform and read by RunInLoop on the waiting thread,
  // hence atomic.
  std::atomic<qint64> received{0};
  std::atomic<qint64> announced{0};
  bool writeFailed = false;
  bool tooLarge = false;

  // Returning anything other than n makes curl end the transfer with a write error; the flags tell
  // Perform why. Example: with cap 1048576 and 1048000 bytes received, a 1000-byte chunk would
  // reach 1049000, so tooLarge is set and nothing is stored.
  static size_t Write(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    const size_t n = size * count;
    // A reply stops at its cap, announced length or not (curl itself never hands over more than an
    // announced length, and refuses at once an announced length past the cap).
    curl_off_t length = -1;
    // The length is asked for on each chunk because it is only known once the headers are in; a
    // non-positive answer keeps the last announced value.
    t->curl->easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    if (length > 0) t->announced = qint64(length);
    if (t->cap > 0 && t->received + qint64(n) > t->cap) {
      t->tooLarge = true;
      return 0;
    }
    if (t->file) {
      if (t->file->write(data, qint64(n)) != qint64(n)) {
        t->writeFailed = true;
        return 0;  // makes curl stop with a write error
      }
    } else {
      t->body.append(data, qsizetype(n));
    }
    t->received += qint64(n);
    return n;
  }
};

// Each UTF-8 byte at or below 0x20 or at 0x7F and above becomes %XX in upper-case hex. '%' is
// kept, so escapes already present stay as they are. Example: "é" is C3 A9 in UTF-8 and goes out
// as %C3%A9; a space becomes %20.
QByteArray EncodeUrl(const QString& url) {
  static const char kHex[] = "0123456789ABCDEF";
  QByteArray out;
  for (char ch : url.toUtf8()) {
    const auto b = static_cast<unsigned char>(ch);
    if (b <= 0x20 || b >= 0x7F) {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    } else {
      out += ch;
    }
  }
  return out;
}

HttpClient::HttpClient() : shared_(std::make_unique<Shared>()) {}

HttpClient::~HttpClient() = default;

void HttpClient::SetTimeouts(int connectMs, int totalMs) {
  connectMs_ = connectMs;
  totalMs_ = totalMs;
}

// The hook is process-wide, so this changes what the waiting requests of every client pump.
void HttpClient::SetPumpHook(std::function<void()> hook) { Hook() = std::move(hook); }

std::function<void()> HttpClient::PumpHook() { return Hook(); }

HttpResult HttpClient::Get(const QString& url) {
  Transfer transfer;
  transfer.url = EncodeUrl(url);
  // The cap is read when the request starts; a later SetMaxReplyBytes affects only later requests.
  transfer.cap = maxReplyBytes_;
  return Run(transfer);
}

HttpResult HttpClient::PostForm(const QString& url, const QList<QPair<QString, QString>>& fields) {
  Transfer transfer;
  transfer.url = EncodeUrl(url);
  transfer.post = true;
  transfer.postBody = BuildQuery(fields).toLatin1();
  transfer.cap = maxReplyBytes_;
  return Run(transfer);
}

// The part file is opened and truncated before any network work, so a folder that cannot be
// written fails as Write without a request being sent.
HttpResult HttpClient::Download(const QString& url, const QString& filePath, Progress progress) {
  const QString partPath = filePath + QStringLiteral(".part");
  HttpResult result;
  QFile part(partPath);
  if (!part.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    result.error = QStringLiteral("cannot write %1: %2").arg(partPath, part.errorString());
    result.failure = HttpFailure::Write;
    return result;
  }
  Transfer transfer;
  transfer.url = EncodeUrl(url);
  transfer.file = &part;
  transfer.cap = maxDownloadBytes_;
  transfer.progress = std::move(progress);
  result = Run(transfer);

  part.close();
  // close() flushes buffered bytes, so a write error can surface only here, after Write had
  // already reported success to curl.
  if (result.ok && part.error() != QFileDevice::NoError) {
    result.ok = false;
    result.error = QStringLiteral("cannot write %1: %2").arg(partPath, part.errorString());
    result.failure = HttpFailure::Write;
  }
  // rename(2) replaces an older file in one step, so filePath is always either old or complete.
  if (result.ok && std::rename(QFile::encodeName(partPath).constData(), QFile::encodeName(filePath).constData()) != 0) {
    result.ok = false;
    result.error = QStringLiteral("cannot rename %1 to %2").arg(partPath, filePath);
    result.failure = HttpFailure::Write;
  }
  // Every failure, including a cancel or a failed rename, removes the part file.
  if (!result.ok) QFile::remove(partPath);
  return result;
}

// BeginBackgroundWork runs on the calling thread before the worker starts, and EndBackgroundWork
// runs in the queued lambda. The work therefore counts from this call until done has run or been
// skipped.
void RunHttpInBackground(QObject* context, std::function<void(HttpClient&)> work, std::function<void()> done) {
  Scheduler& scheduler = Scheduler::Instance();
  const uint64_t token = scheduler.BeginBackgroundWork();
  std::thread([&scheduler, token, guard = QPointer<QObject>(context), work = std::move(work), done = std::move(done)]() mutable {
    {
      // The client lives in its own block, so its handles and share are released on the worker
      // thread before done is queued. With pumping off, the worker never processes another
      // thread's events.
      HttpClient client;
      client.SetPumping(false);
      work(client);
    }
    // The scheduler lives as long as the process, so the answer always lands; the context may not.
    QMetaObject::invokeMethod(
        &scheduler,
        [&scheduler, token, guard = std::move(guard), done = std::move(done)] {
          scheduler.EndBackgroundWork(token);
          // The guard is checked when the queued call runs, so done is skipped if context was
          // destroyed in the meantime; the work is still ended.
          if (guard && done) done();
        },
        Qt::QueuedConnection);
  }).detach();
}

// The flag is set before the lock is taken. Perform sees it after its current round, and
// multi_wakeup only cuts that round's poll short so the stop comes at once.
void HttpClient::Cancel() {
  shared_->cancel = true;
  std::lock_guard lock(shared_->mutex);
  if (shared_->running) shared_->curl->multi_wakeup(shared_->running);
}

HttpResult HttpClient::Run(Transfer& transfer) {
  shared_->cancel = false;
  return waitInLoop_ ? RunInLoop(transfer) : Perform(transfer, true);
}

// The worker runs Perform without progress reporting and wakes this thread's dispatcher when bytes
// arrive and when it ends. The predicate passed to RunUntil then reports progress here and returns
// true once finished is set. Everything is captured by reference, so the worker must be joined
// before returning.
HttpResult HttpClient::RunInLoop(Transfer& transfer) {
  Scheduler& scheduler = Scheduler::Instance();
  std::atomic<bool> finished{false};
  HttpResult result;
  QAbstractEventDispatcher* waiting = QAbstractEventDispatcher::instance(QThread::currentThread());
  transfer.waiting = waiting;
  std::thread worker([&] {
    result = Perform(transfer, false);
    finished = true;
    if (waiting) waiting->wakeUp();
  });
  const uint64_t token = scheduler.BeginBackgroundWork();
  qint64 reported = -1;
  scheduler.RunUntil([&] {
    const qint64 received = transfer.received;
    // Progress is reported only when the count changed and never after a cancel, so a callback
    // that returned false is not called again.
    if (transfer.progress && received != reported && !shared_->cancel) {
      reported = received;
      if (!transfer.progress(received, transfer.announced)) Cancel();
    }
    return finished.load();
  });
  scheduler.EndBackgroundWork(token);
  // RunUntil can return before the worker is done; Cancel makes Perform stop at its next round, so
  // join does not wait out the whole transfer.
  if (!finished) Cancel();  // the program is ending
  worker.join();
  return result;
}

// reportProgress is true when Perform runs on the caller's thread and calls the progress callback
// itself; RunInLoop passes false and reports progress on its own thread.
HttpResult HttpClient::Perform(Transfer& transfer, bool reportProgress) {
  HttpResult result;
  const CurlFunctions* curl = shared_->curl;
  if (!curl) {
    result.error = shared_->loadError;
    result.failure = HttpFailure::Connection;
    return result;
  }
  Handles h(*curl);
  if (!h.easy || !h.multi) {
    result.error = QStringLiteral("cannot start an HTTP request");
    result.failure = HttpFailure::Connection;
    return result;
  }
  // curl fills this buffer on failure; an empty buffer falls back to easy_strerror for the result
  // code.
  char errorText[CURL_ERROR_SIZE] = {};
  CURL* e = h.easy;
  transfer.curl = curl;
  transfer.easy = e;
  curl->easy_setopt(e, CURLOPT_URL, transfer.url.constData());
  // Keeps libcurl from using signals, which it requires when it runs on several threads, as
  // RunInLoop and RunHttpInBackground do.
  curl->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl->easy_setopt(e, CURLOPT_ERRORBUFFER, errorText);
  curl->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(connectMs_));
  curl->easy_setopt(e, CURLOPT_TIMEOUT_MS, long(totalMs_));
  // Only http and https are allowed, for the first URL and for every redirect.
  curl->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl->easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  curl->easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl->easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl->easy_setopt(e, CURLOPT_SHARE, shared_->share);
  curl->easy_setopt(e, CURLOPT_COOKIEFILE, "");  // cookie engine on, nothing read from disk
  curl->easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
  // transfer outlives the easy handle, because Handles cleans up before Perform returns.
  curl->easy_setopt(e, CURLOPT_WRITEDATA, &transfer);
  const QByteArray agent = userAgent_.toUtf8();
  curl->easy_setopt(e, CURLOPT_USERAGENT, agent.constData());  // copied by curl
  if (!accept_.isEmpty()) h.headers = curl->slist_append(h.headers, ("Accept: " + accept_.toUtf8()).constData());
  if (!acceptCharset_.isEmpty()) {
    h.headers = curl->slist_append(h.headers, ("Accept-Charset: " + acceptCharset_.toUtf8()).constData());
  }
  curl->easy_setopt(e, CURLOPT_HTTPHEADER, h.headers);
  if (transfer.post) {
    // The size is set before COPYPOSTFIELDS, which copies that many bytes; without it curl would
    // treat the body as a zero-terminated string.
    curl->easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(transfer.postBody.size()));
    curl->easy_setopt(e, CURLOPT_COPYPOSTFIELDS, transfer.postBody.constData());
  }
  // A download never stores an error page as the file.
  if (transfer.file) curl->easy_setopt(e, CURLOPT_FAILONERROR, 1L);
  if (transfer.cap > 0) curl->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(transfer.cap));
  if (stallMs_ > 0) {
    curl->easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Rounded up to whole seconds: 30000 ms gives 30 s, and 1500 ms gives 2 s.
    curl->easy_setopt(e, CURLOPT_LOW_SPEED_TIME, long((stallMs_ + 999) / 1000));
  }

  if (curl->multi_add_handle(h.multi, e) != CURLM_OK) {
    result.error = QStringLiteral("cannot start an HTTP request");
    result.failure = HttpFailure::Connection;
    return result;
  }
  // Set only after a successful add, so Handles never removes a handle that was never added.
  h.added = true;
  shared_->SetRunning(h.multi);
  // Declared after h, so it is destroyed first and clears running before the handles are cleaned
  // up.
  struct NotRunning {
    Shared* shared;
    ~NotRunning() { shared->SetRunning(nullptr); }
  } notRunning{shared_.get()};

  CURLcode code = CURLE_OK;
  bool finished = false;
  bool cancelled = false;
  qint64 reported = -1;
  for (;;) {
    int running = 0;
    const CURLMcode mc = curl->multi_perform(h.multi, &running);
    if (mc != CURLM_OK) {
      result.error = QString::fromUtf8(curl->multi_strerror(mc));
      result.failure = HttpFailure::Connection;
      return result;
    }
    int left = 0;
    while (CURLMsg* msg = curl->multi_info_read(h.multi, &left)) {
      if (msg->msg == CURLMSG_DONE && msg->easy_handle == e) {
        code = msg->data.result;
        finished = true;
      }
    }
    // Checked after the messages are read, so a cancel still wins over a transfer that finished in
    // the same round.
    if (shared_->cancel) {
      cancelled = true;
      break;
    }
    if (!reportProgress && transfer.waiting && transfer.received != reported) {
      reported = transfer.received;
      transfer.waiting->wakeUp();  // the waiting thread reports the progress
    }
    if (reportProgress && transfer.progress && transfer.received != reported) {
      reported = transfer.received;
      curl_off_t total = -1;
      curl->easy_getinfo(e, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
      // total becomes 0 when the length is unknown, as Progress expects.
      if (!transfer.progress(reported, total > 0 ? qint64(total) : 0)) {
        cancelled = true;
        break;
      }
    }
    if (finished) break;
    curl->multi_poll(h.multi, nullptr, 0, kPollMs, nullptr);
    // Background clients have pumping off and only poll.
    if (pump_) Pump();
  }

  curl->easy_getinfo(e, CURLINFO_RESPONSE_CODE, &result.status);
  if (!transfer.file) result.body = std::move(transfer.body);
  const QString curlText = QString::fromUtf8(errorText[0] ? errorText : curl->easy_strerror(code));
  // Any status from 1 to 399 counts as a reply that began, which is what separates Cut from
  // Connection below.
  const bool replied = result.status > 0 && result.status < 400;
  // The first matching case wins. A write failure or the cap outranks curl's own code, since both
  // end in curl's write error. The stall is told apart from the overall time-out only by curl's
  // error text.
  if (cancelled) {
    result.error = QStringLiteral("cancelled");
    result.failure = HttpFailure::Cancelled;
  } else if (transfer.writeFailed) {
    result.error = QStringLiteral("cannot write the downloaded data: %1").arg(transfer.file->errorString());
    result.failure = HttpFailure::Write;
  } else if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    result.error = QStringLiteral("the reply is larger than expected");
    result.failure = HttpFailure::TooLarge;
  } else if (code == CURLE_HTTP_RETURNED_ERROR || (code == CURLE_OK && result.status >= 400)) {
    result.error = QStringLiteral("HTTP status %1").arg(result.status);
    result.failure = HttpFailure::Status;
  } else if (code == CURLE_OPERATION_TIMEDOUT && stallMs_ > 0 && curlText.contains(QStringLiteral("too slow"))) {
    result.error = curlText;
    result.failure = HttpFailure::Stalled;
  } else if (replied && (code == CURLE_PARTIAL_FILE || code == CURLE_RECV_ERROR)) {
    result.error = curlText;
    result.failure = HttpFailure::Cut;
  } else if (code != CURLE_OK) {
    result.error = curlText;
    result.failure = HttpFailure::Connection;
  } else {
    result.ok = true;
  }
  // Only TooLarge and Cancelled drop the body; other failures keep whatever arrived, such as an
  // error page.
  if (result.failure == HttpFailure::TooLarge || result.failure == HttpFailure::Cancelled) result.body.clear();
  return result;
}

}  // namespace morva
