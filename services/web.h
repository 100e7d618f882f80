// The web service as the windows reach it: its address, the program's version, the one HTTP client and
// the request that only tells success or failure.
#pragma once

#include <QString>

namespace morva {

class HttpClient;

// The program's own version, compared with the web service's by the update check.
extern const char* const VersionText;
// The web service's base address, ending in "/" (from the settings, with the project's default).
QString ServerBaseUrl();

// The program's HTTP client.
HttpClient& MainHttpClient();
// GET of ServerBaseUrl() + path: true unless the reply contains "error" or the request fails.
bool HttpGetSucceeded(const QString& path);

}  // namespace morva
