#include "platform/http_client.h"

#include <QCoreApplication>
#include <QFile>
#include <curl/curl.h>
#include <cstdio>
#include <mutex>

#include "platform/text_codec.h"

namespace morva {

namespace {

std::once_flag g_curlInit;

std::function<void()>& Hook() {
  static std::function<void()> hook;
  return hook;
}

void Pump() {
  if (const auto& hook = Hook()) {
    hook();
  } else if (QCoreApplication::instance()) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
}

// Owns the handles of one request.
struct Handles {
  CURL* easy = curl_easy_init();
  CURLM* multi = curl_multi_init();
  curl_slist* headers = nullptr;
  bool added = false;
  ~Handles() {
    if (added) curl_multi_remove_handle(multi, easy);
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);
  }
};

constexpr int kPollMs = 15;

}  // namespace

// Cookies and resolved names live as long as the client, as the connection of one browser would.
struct HttpClient::Shared {
  CURLSH* share = curl_share_init();
  Shared() {
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
  }
  ~Shared() { curl_share_cleanup(share); }
};

struct HttpClient::Transfer {
  QByteArray url;
  bool post = false;
  QByteArray postBody;
  QFile* file = nullptr;  // a download writes here instead of into body
  Progress progress;

  QByteArray body;
  qint64 received = 0;
  bool writeFailed = false;

  static size_t Write(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    const size_t n = size * count;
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

HttpClient::HttpClient() {
  std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  shared_ = std::make_unique<Shared>();
}

HttpClient::~HttpClient() = default;

void HttpClient::SetTimeouts(int connectMs, int totalMs) {
  connectMs_ = connectMs;
  totalMs_ = totalMs;
}

void HttpClient::SetPumpHook(std::function<void()> hook) { Hook() = std::move(hook); }

std::function<void()> HttpClient::PumpHook() { return Hook(); }

HttpResult HttpClient::Get(const QString& url) {
  Transfer transfer;
  transfer.url = EncodeUrl(url);
  return Run(transfer);
}

HttpResult HttpClient::PostForm(const QString& url, const QList<QPair<QString, QString>>& fields) {
  Transfer transfer;
  transfer.url = EncodeUrl(url);
  transfer.post = true;
  transfer.postBody = BuildQuery(fields).toLatin1();
  return Run(transfer);
}

HttpResult HttpClient::Download(const QString& url, const QString& filePath, Progress progress) {
  const QString partPath = filePath + QStringLiteral(".part");
  HttpResult result;
  QFile part(partPath);
  if (!part.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    result.error = QStringLiteral("cannot write %1: %2").arg(partPath, part.errorString());
    return result;
  }
  Transfer transfer;
  transfer.url = EncodeUrl(url);
  transfer.file = &part;
  transfer.progress = std::move(progress);
  result = Run(transfer);

  part.close();
  if (result.ok && part.error() != QFileDevice::NoError) {
    result.ok = false;
    result.error = QStringLiteral("cannot write %1: %2").arg(partPath, part.errorString());
  }
  // rename(2) replaces an older file in one step, so filePath is always either old or complete.
  if (result.ok && std::rename(QFile::encodeName(partPath).constData(), QFile::encodeName(filePath).constData()) != 0) {
    result.ok = false;
    result.error = QStringLiteral("cannot rename %1 to %2").arg(partPath, filePath);
  }
  if (!result.ok) QFile::remove(partPath);
  return result;
}

HttpResult HttpClient::Run(Transfer& transfer) {
  HttpResult result;
  Handles h;
  if (!h.easy || !h.multi) {
    result.error = QStringLiteral("cannot start an HTTP request");
    return result;
  }
  char errorText[CURL_ERROR_SIZE] = {};
  CURL* e = h.easy;
  curl_easy_setopt(e, CURLOPT_URL, transfer.url.constData());
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(connectMs_));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(totalMs_));
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_SHARE, shared_->share);
  curl_easy_setopt(e, CURLOPT_COOKIEFILE, "");  // cookie engine on, nothing read from disk
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &transfer);
  const QByteArray agent = userAgent_.toUtf8();
  curl_easy_setopt(e, CURLOPT_USERAGENT, agent.constData());  // copied by curl
  if (!accept_.isEmpty()) h.headers = curl_slist_append(h.headers, ("Accept: " + accept_.toUtf8()).constData());
  if (!acceptCharset_.isEmpty()) {
    h.headers = curl_slist_append(h.headers, ("Accept-Charset: " + acceptCharset_.toUtf8()).constData());
  }
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, h.headers);
  if (transfer.post) {
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(transfer.postBody.size()));
    curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, transfer.postBody.constData());
  }
  // A download never stores an error page as the file.
  if (transfer.file) curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L);

  if (curl_multi_add_handle(h.multi, e) != CURLM_OK) {
    result.error = QStringLiteral("cannot start an HTTP request");
    return result;
  }
  h.added = true;

  CURLcode code = CURLE_OK;
  bool finished = false;
  bool cancelled = false;
  qint64 reported = -1;
  for (;;) {
    int running = 0;
    const CURLMcode mc = curl_multi_perform(h.multi, &running);
    if (mc != CURLM_OK) {
      result.error = QString::fromUtf8(curl_multi_strerror(mc));
      return result;
    }
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(h.multi, &left)) {
      if (msg->msg == CURLMSG_DONE && msg->easy_handle == e) {
        code = msg->data.result;
        finished = true;
      }
    }
    if (transfer.progress && transfer.received != reported) {
      reported = transfer.received;
      curl_off_t total = -1;
      curl_easy_getinfo(e, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
      if (!transfer.progress(reported, total > 0 ? qint64(total) : 0)) {
        cancelled = true;
        break;
      }
    }
    if (finished) break;
    curl_multi_poll(h.multi, nullptr, 0, kPollMs, nullptr);
    if (pump_) Pump();
  }

  curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &result.status);
  if (!transfer.file) result.body = std::move(transfer.body);
  if (cancelled) {
    result.error = QStringLiteral("cancelled");
  } else if (transfer.writeFailed) {
    result.error = QStringLiteral("cannot write the downloaded data: %1").arg(transfer.file->errorString());
  } else if (code == CURLE_HTTP_RETURNED_ERROR || (code == CURLE_OK && result.status >= 400)) {
    result.error = QStringLiteral("HTTP status %1").arg(result.status);
  } else if (code != CURLE_OK) {
    result.error = QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(code));
  } else {
    result.ok = true;
  }
  return result;
}

}  // namespace morva
