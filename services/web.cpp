/*
 * Gives callers the web service's base address and the program's one HTTP client. The address is
 * read again from the settings on every call; the client is built on first use and kept.
 */
#include "services/web.h"

#include "platform/http_client.h"
#include "platform/paths.h"
#include "platform/settings_store.h"

namespace morva {

const char* const VersionText = "4.03";

namespace {
const char* const kDefaultServer = "https://service.morva-reading.example/";
}  // namespace

QString ServerBaseUrl() {
  QString url = SettingsStore(SettingsPath()).Read(QStringLiteral("ServerBaseUrl"));
  if (url.isEmpty()) url = QString::fromLatin1(kDefaultServer);
  // For example, a stored "host/api" becomes "host/api/", so callers can append a path without
  // adding a slash.
  if (!url.endsWith('/')) url += '/';
  return url;
}

HttpClient& MainHttpClient() {
  // Built once, on the first call, with its Accept headers set. It is never deleted, so every
  // later call returns the same client.
  static HttpClient* client = [] {
    auto* c = new HttpClient();
    c->SetAccept(QStringLiteral("*/*"));
    c->SetAcceptCharset(QStringLiteral("utf-8"));
    return c;
  }();
  return *client;
}

}  // namespace morva
