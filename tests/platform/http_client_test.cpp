#include "platform/http_client.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <arpa/inet.h>
#include <cstdio>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/scheduler.h"
#include "platform/text_codec.h"
#include "support/web_double.h"

namespace morva {
namespace {

using test::WebDouble;

constexpr int kConnectMs = 300;
constexpr int kTotalMs = 800;
// What a request must not wait for (a reply, a connect time-out, the next piece of a download) takes
// kNeverMs; a request shows that it did not wait by ending within kAtOnceMs, which a loaded machine
// keeps too.
constexpr int kNeverMs = 20'000;
constexpr int kAtOnceMs = 2'000;

// Restores whatever pump the harness had installed.
struct PumpGuard {
  std::function<void()> saved = HttpClient::PumpHook();
  ~PumpGuard() { HttpClient::SetPumpHook(saved); }
};

// A TCP socket on 127.0.0.1 that listens but never accepts. With `fillBacklog`, its one-slot queue
// is taken first, so new connections are not even answered at the TCP level.
class SilentPeer {
 public:
  explicit SilentPeer(bool fillBacklog) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(fd_, 0) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
      ADD_FAILURE() << "cannot set up a listening socket";
    }
    port_ = ntohs(addr.sin_port);
    for (int i = 0; fillBacklog && i < 3; ++i) {
      const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      ::connect(filler, reinterpret_cast<sockaddr*>(&addr), len);
      fillers_.push_back(filler);
    }
  }
  ~SilentPeer() {
    for (int f : fillers_) ::close(f);
    ::close(fd_);
  }
  QString Url() const { return QStringLiteral("http://127.0.0.1:%1/x").arg(port_); }

 private:
  int fd_ = -1;
  int port_ = 0;
  std::vector<int> fillers_;
};

int FreePort() {
  SilentPeer peer(false);
  return QUrl(peer.Url()).port();  // closed again when peer goes
}

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override { client_.SetTimeouts(kConnectMs, kTotalMs); }
  QString Url(const QString& path) const { return web_.BaseUrl() + path; }

  WebDouble web_;
  HttpClient client_;
  QElapsedTimer clock_;
};

TEST_F(HttpClientTest, ReplyStatusDecidesOkAndBodyPassesThrough) {
  web_.Reply("/ok", "isok");
  web_.Reply("/said-error", "error");
  web_.Reply("/broken", "oops", 500);
  struct Case {
    const char* path;
    bool ok;
    long status;
    const char* body;
  } cases[] = {
      {"ok", true, 200, "isok"},
      {"said-error", true, 200, "error"},  // the caller reads the body
      {"broken", false, 500, "oops"},
      {"nothing-here", false, 404, "not found"},
  };
  for (const Case& c : cases) {
    const HttpResult r = client_.Get(Url(c.path));
    EXPECT_EQ(r.ok, c.ok) << c.path;
    EXPECT_EQ(r.status, c.status) << c.path;
    EXPECT_EQ(r.body, QByteArray(c.body)) << c.path;
    EXPECT_EQ(r.error.isEmpty(), c.ok) << c.path << ": " << r.error.toStdString();
  }
}

TEST_F(HttpClientTest, SendsTheConfiguredHeaders) {
  web_.Reply("/h", "");
  client_.SetAccept("*/*");
  client_.SetAcceptCharset("utf-8");
  ASSERT_TRUE(client_.Get(Url("h")).ok);
  const auto requests = web_.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Header("accept"), "*/*");
  EXPECT_EQ(requests[0].Header("accept-charset"), "utf-8");
  EXPECT_EQ(requests[0].Header("user-agent"), "Mozilla/5.0 (compatible; morva)");
}

TEST_F(HttpClientTest, ChineseValuesArriveDecoded) {
  const QString name = QStringLiteral("林墨川 a&b=c+d");
  web_.Reply("/lession_info.asp", "isok");
  ASSERT_TRUE(client_.Get(Url("lession_info.asp?usr=" + PercentEncode(name) + "&score=79.5")).ok);
  // A caller that forgot to encode still sends a valid request.
  ASSERT_TRUE(client_.Get(Url(QStringLiteral("lession_info.asp?usr=王 五"))).ok);

  const auto requests = web_.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].Query("usr"), name);
  EXPECT_EQ(requests[0].Query("score"), "79.5");
  EXPECT_NE(requests[0].target.find("usr=%E6%9E%97%E5%A2%A8%E5%B7%9D%20a%26b%3Dc%2Bd"), std::string::npos)
      << requests[0].target;
  EXPECT_EQ(requests[1].Query("usr"), QStringLiteral("王 五"));
}

TEST_F(HttpClientTest, PostsFormFields) {
  web_.Reply("/get_saoma.asp", "isok");
  const QList<QPair<QString, QString>> fields = {
      {"usr", QStringLiteral("林墨川")}, {"tel", "+86 138 0013 8000"}, {"memo", QStringLiteral("第一行\n第二行 & = %")}};
  const HttpResult r = client_.PostForm(Url("get_saoma.asp"), fields);
  ASSERT_TRUE(r.ok) << r.error.toStdString();
  EXPECT_EQ(r.body, "isok");

  const auto requests = web_.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].Header("content-type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(requests[0].form, fields);
  EXPECT_TRUE(requests[0].query.isEmpty());
}

TEST_F(HttpClientTest, SlowReplyEndsAtTheOverallTimeoutAndTheDoubleStopsQuickly) {
  auto slow = std::make_unique<WebDouble>();
  slow->Reply("/slow", "late", 200, kNeverMs);
  clock_.start();
  const HttpResult r = client_.Get(slow->BaseUrl() + "slow");
  const qint64 waited = clock_.elapsed();
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.failure, HttpFailure::Connection);
  EXPECT_GE(waited, kTotalMs - 50);
  EXPECT_LT(waited, kAtOnceMs);

  clock_.restart();
  slow.reset();  // its handler is still in its delay
  EXPECT_LT(clock_.elapsed(), kAtOnceMs);
}

TEST_F(HttpClientTest, UnreachablePeersFailWithinTheirTimeouts) {
  struct Case {
    const char* name;
    std::function<QString()> setUp;
    int connectMs, totalMs;
    qint64 atLeast, atMost;
  };
  std::unique_ptr<SilentPeer> peer;
  const Case cases[] = {
      // Refused at once, not after a time-out.
      {"closed port", [] { return QStringLiteral("http://127.0.0.1:%1/x").arg(FreePort()); }, kNeverMs, kNeverMs, 0,
       kAtOnceMs},
      {"listens but never answers", [&] { peer = std::make_unique<SilentPeer>(false); return peer->Url(); },
       kConnectMs, kTotalMs, kTotalMs - 50, kAtOnceMs},
      // Ends by the connect time-out, not the overall one.
      {"does not complete the connection", [&] { peer = std::make_unique<SilentPeer>(true); return peer->Url(); },
       kConnectMs, kNeverMs, kConnectMs - 50, kAtOnceMs},
  };
  for (const Case& c : cases) {
    const QString url = c.setUp();
    client_.SetTimeouts(c.connectMs, c.totalMs);
    clock_.start();
    const HttpResult r = client_.Get(url);
    const qint64 waited = clock_.elapsed();
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_EQ(r.status, 0) << c.name;
    EXPECT_FALSE(r.error.isEmpty()) << c.name;
    EXPECT_GE(waited, c.atLeast) << c.name << ": " << r.error.toStdString();
    EXPECT_LT(waited, c.atMost) << c.name << ": " << r.error.toStdString();
  }
}

// The reply is held until the pump has run (or the timer has fired): a request that pumps nothing
// while it waits ends at its time-out.
TEST_F(HttpClientTest, WaitingRunsThePumpHook) {
  PumpGuard guard;
  int pumps = 0;
  HttpClient::SetPumpHook([&] {
    if (++pumps == 5) web_.Release();
  });
  web_.Hold("/wait", "done");
  client_.SetTimeouts(kConnectMs, kNeverMs);
  ASSERT_TRUE(client_.Get(Url("wait")).ok) << "the pump must run while the reply is awaited";
  EXPECT_GE(pumps, 5);
}

TEST_F(HttpClientTest, DefaultPumpKeepsQtTimersFiring) {
  PumpGuard guard;
  HttpClient::SetPumpHook({});
  bool fired = false;
  QTimer::singleShot(50, [&] {
    fired = true;
    web_.Release();
  });
  web_.Hold("/wait", "done");
  client_.SetTimeouts(kConnectMs, kNeverMs);
  ASSERT_TRUE(client_.Get(Url("wait")).ok);
  EXPECT_TRUE(fired);
}

class DownloadTest : public HttpClientTest {
 protected:
  void SetUp() override {
    HttpClientTest::SetUp();
    client_.SetTimeouts(kConnectMs, kNeverMs);
    for (int i = 0; i < 300 * 1024; ++i) content_ += char(i % 251);
    web_.ServeFile("/lumorena1.mdb", content_, 5);
  }
  QByteArray FileAt(const QString& path) const {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }

  QTemporaryDir dir_;
  QString target_ = dir_.filePath("tmp.dat");
  QByteArray content_;
};

TEST_F(DownloadTest, StoresTheFileAndReportsProgress) {
  QFile old(target_);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("an older download");
  old.close();

  web_.ServeFileHeld("/held.mdb", content_);  // the rest once the first piece was reported
  std::vector<std::pair<qint64, qint64>> seen;
  const HttpResult r = client_.Download(Url("held.mdb"), target_, [&](qint64 done, qint64 total) {
    seen.emplace_back(done, total);
    if (done > 0) web_.Release();
    return true;
  });
  ASSERT_TRUE(r.ok) << r.error.toStdString();
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(FileAt(target_), content_);
  EXPECT_FALSE(QFile::exists(target_ + ".part"));

  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [&](const auto& s) { return s.first > 0 && s.first < content_.size(); }))
      << "reported part-way";
  EXPECT_EQ(seen.back(), std::make_pair(qint64(content_.size()), qint64(content_.size())));
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i - 1].first, seen[i].first);
}

TEST_F(DownloadTest, FailedDownloadLeavesNoPartFileAndKeepsTheOldFile) {
  web_.ServeFile("/stalls.mdb", content_, 3000);
  web_.ServeCut("/cut.mdb", content_, content_.size() / 3);
  web_.Hang("/hangs.mdb");
  web_.Flood("/endless.mdb");
  client_.SetStallTimeout(1000);
  client_.SetMaxDownloadBytes(1024 * 1024);
  struct Case {
    const char* name;
    QString path;
    int totalMs;
    bool cancelAfterFirstBytes;
    HttpFailure failure;
  } cases[] = {
      {"cancelled", "lumorena1.mdb", kNeverMs, true, HttpFailure::Cancelled},
      {"not on the server", "missing.mdb", kNeverMs, false, HttpFailure::Status},
      {"stalls past the time-out", "stalls.mdb", kTotalMs, false, HttpFailure::Connection},
      {"cut off mid-way", "cut.mdb", kNeverMs, false, HttpFailure::Cut},
      {"nothing arrives for the stall time", "hangs.mdb", kNeverMs, false, HttpFailure::Stalled},
      {"grows past its limit", "endless.mdb", kNeverMs, false, HttpFailure::TooLarge},
  };
  for (const Case& c : cases) {
    QFile old(target_);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the courseware in use");
    old.close();
    client_.SetTimeouts(kConnectMs, c.totalMs);
    bool sawPartFile = false;
    const HttpResult r = client_.Download(Url(c.path), target_, [&](qint64 done, qint64) {
      sawPartFile = sawPartFile || QFile::exists(target_ + ".part");
      return !(c.cancelAfterFirstBytes && done > 0);
    });
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_FALSE(r.error.isEmpty()) << c.name;
    EXPECT_EQ(r.failure, c.failure) << c.name << ": " << r.error.toStdString();
    EXPECT_TRUE(sawPartFile) << c.name;
    EXPECT_FALSE(QFile::exists(target_ + ".part")) << c.name;
    EXPECT_EQ(FileAt(target_), "the courseware in use") << c.name;
  }
}

// The stall time set is the one applied, against a service that would stay silent for the whole 20 s
// time-out. curl ends a transfer once its speed, averaged over the last five seconds, has stayed under
// one byte a second for the stall time: a request that never receives a byte ends one stall time after
// it began, well before two; one that stops after its first piece ends once that piece has left the
// average (five to six seconds) and a stall time more has passed. A trickle of a few bytes a second is
// no stall, however long it goes on.
TEST_F(DownloadTest, AStallEndsTheTransferAfterTheStallTimeNotLater) {
  constexpr int kStallMs = 1000;
  constexpr int kBusyMs = 800;      // what a busy machine may add to a stall time: less than another one
  constexpr int kAverageMs = 6000;  // the first piece stays in curl's five-second average this long at most
  constexpr int kTrickleBytes = 12;
  constexpr int kTrickleGapMs = 250;  // four bytes a second, for three stall times
  web_.Hang("/hangs.mdb");
  web_.ServeFileHeld("/stops.mdb", content_);  // the first piece, then nothing until the double stops
  const QByteArray trickle(kTrickleBytes, 't');
  web_.Trickle("/trickles.mdb", trickle, kTrickleGapMs);
  client_.SetStallTimeout(kStallMs);
  struct Case {
    const char* name;
    std::function<HttpResult()> run;
    HttpFailure failure;
    qint64 atMost;  // from the start, or from the first piece
  };
  QElapsedTimer sinceFirstPiece;
  const Case cases[] = {
      {"a reply that never begins", [&] { return client_.Get(Url("hangs.mdb")); }, HttpFailure::Stalled,
       kStallMs + kBusyMs},
      {"a download that never begins", [&] { return client_.Download(Url("hangs.mdb"), target_); },
       HttpFailure::Stalled, kStallMs + kBusyMs},
      {"a download that stops after its first piece",
       [&] {
         return client_.Download(Url("stops.mdb"), target_, [&](qint64 done, qint64) {
           if (done > 0 && !sinceFirstPiece.isValid()) sinceFirstPiece.start();
           return true;
         });
       },
       HttpFailure::Stalled, kAverageMs + kStallMs + 4000},
      {"a trickle of a few bytes a second", [&] { return client_.Download(Url("trickles.mdb"), target_); },
       HttpFailure::None, kTrickleBytes * kTrickleGapMs + 4000},
  };
  for (const Case& c : cases) {
    sinceFirstPiece.invalidate();
    clock_.start();
    const HttpResult r = c.run();
    const qint64 waited = sinceFirstPiece.isValid() ? sinceFirstPiece.elapsed() : clock_.elapsed();
    std::printf("note: %s: %lld ms\n", c.name, static_cast<long long>(waited));
    EXPECT_EQ(r.failure, c.failure) << c.name << ": " << r.error.toStdString();
    EXPECT_GE(waited, kStallMs - 50) << c.name;  // curl's clock is not ours: it may end a little early
    EXPECT_LT(waited, c.atMost) << c.name;
  }
  EXPECT_EQ(FileAt(target_), trickle) << "the trickle arrived whole";
}

TEST_F(HttpClientTest, AReplyStopsAtItsCapWhileItArrives) {
  web_.Flood("/updateinfo.asp");
  client_.SetTimeouts(kConnectMs, kNeverMs);
  client_.SetMaxReplyBytes(16 * 1024);
  clock_.start();
  const HttpResult r = client_.PostForm(Url("updateinfo.asp"), {{"sel", "0"}});
  EXPECT_LT(clock_.elapsed(), kAtOnceMs) << "it ends at the cap, not at the time-out";
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.failure, HttpFailure::TooLarge);
  EXPECT_TRUE(r.body.isEmpty());
}

// A client that waits in the event loop: the loop goes on (here a timer cancels once bytes were
// reported, as a window's cancel button would), progress arrives on the waiting thread, and a cancel
// ends the download at once, not when the next piece comes. The cancel waits for the first bytes: on
// a loaded machine the first connection alone can take longer than any fixed delay.
TEST_F(DownloadTest, WaitingInTheEventLoopCanBeCancelledAtOnce) {
  web_.ServeFile("/trickle.mdb", content_, kNeverMs);
  client_.SetWaitInEventLoop(true);
  for (bool virtualTime : {true, false}) {
    if (virtualTime) {
      Scheduler::Instance().UseVirtualTime();
    } else {
      Scheduler::Instance().UseRealTime();
    }
    QFile old(target_);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the courseware in use");
    old.close();
    QElapsedTimer sinceCancel;
    bool progressOnThisThread = true;
    qint64 seen = 0;
    QTimer canceller;
    canceller.setInterval(10);
    QObject::connect(&canceller, &QTimer::timeout, [&] {
      if (seen == 0 || sinceCancel.isValid()) return;
      sinceCancel.start();
      client_.Cancel();
    });
    canceller.start();
    const HttpResult r = client_.Download(Url("trickle.mdb"), target_, [&](qint64 done, qint64) {
      progressOnThisThread = progressOnThisThread && QThread::currentThread() == qApp->thread();
      seen = done;
      return true;
    });
    ASSERT_TRUE(sinceCancel.isValid()) << virtualTime;
    EXPECT_LT(sinceCancel.elapsed(), kAtOnceMs) << virtualTime;
    EXPECT_EQ(r.failure, HttpFailure::Cancelled) << virtualTime;
    EXPECT_GT(seen, 0) << "the bytes that arrived were reported";
    EXPECT_TRUE(progressOnThisThread);
    EXPECT_FALSE(QFile::exists(target_ + ".part"));
    EXPECT_EQ(FileAt(target_), "the courseware in use");
  }
}

}  // namespace
}  // namespace morva
