// Font names used by the windows, mapped to the installed CJK fonts through one substitution table.
// Sizes are in points at 96 dots per inch, whatever the screen reports.
#pragma once

#include <QFont>
#include <QString>
#include <future>
#include <thread>

namespace morva {

void InstallFontSubstitutions();

// Reads the system's fonts on another thread while the program starts: the font configuration before
// the application object exists, the application's font list as soon as it does. The first text the
// program measures then finds both ready instead of reading them itself. Make one before the
// QApplication, call ApplicationReady() once the QApplication exists, and Wait() before it goes.
class FontListWarmUp {
 public:
  FontListWarmUp();
  ~FontListWarmUp();
  FontListWarmUp(const FontListWarmUp&) = delete;
  FontListWarmUp& operator=(const FontListWarmUp&) = delete;

  void ApplicationReady();
  void Wait();

 private:
  std::promise<bool> application_;  // true: the QApplication exists; false: it never will
  bool told_ = false;
  std::thread reader_;
};
// A font of the given family name and size in points (96 dpi), bold when asked.
QFont MakeFont(const QString& name, int points, bool bold = false);

}  // namespace morva
