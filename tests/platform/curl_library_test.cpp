// libcurl is opened by the first HTTP client, not linked into the program: without it (not
// installed, or a file that lacks its functions) every request fails as a network failure does.
#include "platform/curl_library.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/http_client.h"
#include "support/web_double.h"

namespace morva {
namespace {

using test::WebDouble;

// Makes the HTTP client open `library` until the end of the scope.
struct UseCurl {
  explicit UseCurl(CurlLibrary& library) { CurlLibrary::SetCurrentForTesting(&library); }
  ~UseCurl() { CurlLibrary::SetCurrentForTesting(nullptr); }
};

TEST(CurlLibrary, WithoutTheLibraryEveryRequestFailsAsNoConnection) {
  WebDouble web;
  web.Reply("/ok", "isok");
  QTemporaryDir dir;
  const QString target = dir.filePath("lesson.mdb");
  QFile old(target);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("an older download");
  old.close();

  // A file that is not there, and a library that is there but is not curl.
  for (const char* file : {"libmorva-no-such-curl.so.4", "libz.so.1"}) {
    CurlLibrary library(file);
    UseCurl use(library);
    for (bool inEventLoop : {false, true}) {
      HttpClient client;
      client.SetWaitInEventLoop(inEventLoop);
      const HttpResult results[] = {
          client.Get(web.BaseUrl() + "ok"),
          client.PostForm(web.BaseUrl() + "ok", {{"usr", QStringLiteral("林墨川")}}),
          client.Download(web.BaseUrl() + "ok", target),
      };
      for (const HttpResult& r : results) {
        EXPECT_FALSE(r.ok) << file;
        EXPECT_EQ(r.failure, HttpFailure::Connection) << file;
        EXPECT_EQ(r.status, 0) << file;
        EXPECT_TRUE(r.error.contains(QString::fromLatin1(file))) << r.error.toStdString();
      }
      EXPECT_FALSE(QFile::exists(target + ".part")) << file;
    }
    EXPECT_TRUE(library.Error().contains(QString::fromLatin1(file))) << library.Error().toStdString();
  }
  EXPECT_TRUE(web.Requests().empty());
  QFile kept(target);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "an older download");

  // The program's own library is untouched by the failed ones.
  HttpClient client;
  const HttpResult r = client.Get(web.BaseUrl() + "ok");
  EXPECT_TRUE(r.ok) << r.error.toStdString();
  EXPECT_EQ(r.body, "isok");
}

}  // namespace
}  // namespace morva
