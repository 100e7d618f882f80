// Test entry: one offscreen QApplication for the whole test executable, on a 1366 x 768 screen at
// 96 dots per inch, so that windows lay out as on a learner's laptop.
#include <QApplication>
#include <QDir>
#include <QSaveFile>
#include <gtest/gtest.h>

#include "tests/support/test_app.h"

int main(int argc, char** argv) {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (platform.isEmpty() || platform == "offscreen") {
    const QString config = QDir::tempPath() + QStringLiteral("/morva-offscreen-screen.json");
    // Test executables start side by side: the file is replaced in one step, never seen half written.
    QSaveFile file(config);
    if (file.open(QIODevice::WriteOnly) &&
        file.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1366, "height": 768,)"
                   R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") > 0 &&
        file.commit()) {
      qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    } else {
      qputenv("QT_QPA_PLATFORM", "offscreen");
    }
  }
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  morva::test::PrepareTestApplication();
  return RUN_ALL_TESTS();
}
