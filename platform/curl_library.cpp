/*
 * Loads libcurl at run time with dlopen and fills a table with every function that
 * MORVA_CURL_FUNCTIONS names. Functions() runs Load exactly once per instance. Load either fills
 * functions_ and sets ready_, or records error_, unloads the library and logs the error. Current()
 * returns the test override if one is set, else one instance that lives for the whole process. The
 * destructor calls global_cleanup only when global_init succeeded.
 */
#include "platform/curl_library.h"

#include <QtGlobal>
#include <atomic>
#include <dlfcn.h>

namespace morva {

namespace {

// Null means Current() hands out the process-wide instance; it is atomic, so a test may swap it
// while other threads call Current().
std::atomic<CurlLibrary*> g_testLibrary{nullptr};

template <typename Function>
bool Find(void* handle, const char* name, Function& slot) {
  // The slot is written even when the name is missing, so a failed lookup leaves a null pointer in
  // it.
  void* address = dlsym(handle, name);
  slot = reinterpret_cast<Function>(address);
  return address != nullptr;
}

}  // namespace

CurlLibrary::CurlLibrary(std::string fileName) : fileName_(std::move(fileName)) {}

CurlLibrary::~CurlLibrary() {
  // ready_ is set only after global_init succeeded. Every failed path in Load has already closed
  // handle_ and set it to null.
  if (ready_) functions_.global_cleanup();
  if (handle_) dlclose(handle_);
}

const CurlFunctions* CurlLibrary::Functions() {
  // Concurrent first callers block until the single Load finishes, so ready_ and functions_ are
  // complete when they are read.
  std::call_once(once_, [this] { Load(); });
  return ready_ ? &functions_ : nullptr;
}

QString CurlLibrary::Error() const { return error_; }

void CurlLibrary::Load() {
  handle_ = dlopen(fileName_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    error_ = QString::fromLocal8Bit(dlerror());  // names the file and why it could not be opened
  } else {
    // The functions go into a local table first, so functions_ stays all null unless every lookup
    // and the initialisation succeed.
    CurlFunctions found;
    const char* missing = nullptr;
// Lookups stop at the first missing name, and that name goes into the error.
#define MORVA_CURL_FIND(name) \
  if (!missing && !Find(handle_, "curl_" #name, found.name)) missing = "curl_" #name;
    MORVA_CURL_FUNCTIONS(MORVA_CURL_FIND)
#undef MORVA_CURL_FIND
    if (missing) {
      error_ = QStringLiteral("%1 has no function %2").arg(QString::fromStdString(fileName_), QString::fromLatin1(missing));
    } else if (const CURLcode code = found.global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
      error_ = QStringLiteral("cannot initialise %1: %2").arg(QString::fromStdString(fileName_), QString::fromUtf8(found.easy_strerror(code)));
    } else {
      functions_ = found;
      ready_ = true;
      return;
    }
    dlclose(handle_);
    handle_ = nullptr;
  }
  qWarning("%s", qPrintable(error_));
}

CurlLibrary& CurlLibrary::Current() {
  if (CurlLibrary* library = g_testLibrary.load()) return *library;
  // Never destroyed: requests on detached worker threads may still use it while the process ends.
  static CurlLibrary* const library = new CurlLibrary();
  return *library;
}

void CurlLibrary::SetCurrentForTesting(CurlLibrary* library) { g_testLibrary = library; }

}  // namespace morva
