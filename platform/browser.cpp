/*
 * Opens an address through a replaceable opener kept in a function-local static. While no opener
 * is set, the desktop's default handler opens the address.
 */
#include "platform/browser.h"

#include <QDesktopServices>
#include <QUrl>

namespace morva {

namespace {
std::function<void(const QString&)>& Opener() {
  static std::function<void(const QString&)> opener;
  return opener;
}
}  // namespace

void OpenUrl(const QString& url) {
  if (Opener()) {
    Opener()(url);
    return;
  }
  QDesktopServices::openUrl(QUrl(url));
}

void SetUrlOpener(std::function<void(const QString&)> opener) { Opener() = std::move(opener); }

}  // namespace morva
