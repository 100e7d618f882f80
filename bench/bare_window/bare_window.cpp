// The yardstick of the start-up benchmark: a bare Qt window showing one line of text, reported by the
// same probe as the program's start window.
#include <QApplication>
#include <QLabel>

#include "platform/startup_probe.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (morva::StartupProbeRequested()) morva::InstallStartupProbe();
  QLabel line(QStringLiteral("林墨川快速阅读培训系统"));
  line.show();
  return app.exec();
}
