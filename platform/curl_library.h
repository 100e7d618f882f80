// libcurl, loaded when the first HTTP client is made instead of at every start of the program: the
// library and what it pulls in (TLS, Kerberos, LDAP, SSH, IDN, ...) take a good part of the time the
// dynamic loader spends before the start window, and the first request comes only after it shows.
// The program compiles against curl's headers for its types and constants and calls the functions
// through the table here; only the HTTP client (http_client.cpp) uses it.
#pragma once

#include <QString>
#include <curl/curl.h>
#include <mutex>
#include <string>

namespace morva {

// Every curl function the HTTP client calls, by its name without the "curl_" prefix.
#define MORVA_CURL_FUNCTIONS(X)                                                                      \
  X(global_init) X(global_cleanup) X(easy_init) X(easy_cleanup) X(easy_setopt) X(easy_getinfo)     \
  X(easy_strerror) X(multi_init) X(multi_cleanup) X(multi_add_handle) X(multi_remove_handle)       \
  X(multi_perform) X(multi_poll) X(multi_wakeup) X(multi_info_read) X(multi_strerror) X(share_init) \
  X(share_setopt) X(share_cleanup) X(slist_append) X(slist_free_all)

struct CurlFunctions {
#define MORVA_CURL_FIELD(name) decltype(&::curl_##name) name = nullptr;
  MORVA_CURL_FUNCTIONS(MORVA_CURL_FIELD)
#undef MORVA_CURL_FIELD
};

class CurlLibrary {
 public:
  static constexpr const char* kFileName = "libcurl.so.4";

  explicit CurlLibrary(std::string fileName = kFileName);
  ~CurlLibrary();
  CurlLibrary(const CurlLibrary&) = delete;
  CurlLibrary& operator=(const CurlLibrary&) = delete;

  // The first call loads the library, finds its functions and initialises curl; later calls return
  // the same table. Null when the library or one of the functions is missing, or curl failed to
  // initialise: Error() says which (it also goes to the log, once). Safe from any thread.
  const CurlFunctions* Functions();
  QString Error() const;

  // The library the HTTP client uses: libcurl.so.4, loaded once for the life of the process.
  static CurlLibrary& Current();
  // Tests: makes Current() return `library` (nullptr: the program's own again) for the clients
  // made from now on; a client keeps the library it was made with.
  static void SetCurrentForTesting(CurlLibrary* library);

 private:
  void Load();

  std::string fileName_;
  std::once_flag once_;
  void* handle_ = nullptr;
  CurlFunctions functions_;
  bool ready_ = false;
  QString error_;
};

}  // namespace morva
