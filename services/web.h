// The web service as the windows reach it: its address, the program's version and the one HTTP client.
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

}  // namespace morva
