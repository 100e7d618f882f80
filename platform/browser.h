// Opens web pages in the desktop's default browser. Tests put a recorder in place of the desktop.
#pragma once

#include <QString>
#include <functional>

namespace morva {

// Asks the desktop to open the address; the result is not reported (a missing browser goes unseen).
void OpenUrl(const QString& url);
// Replaces the opener (tests); an empty function restores the desktop's.
void SetUrlOpener(std::function<void(const QString&)> opener);

}  // namespace morva
