// Test entry: one offscreen QApplication for the whole test executable, on a 1366 x 768 screen at
// 96 dots per inch, so that windows lay out as on a learner's laptop.
#include <QApplication>
#include <QDir>
#include <QTemporaryFile>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/test_app.h"

namespace {

// With MORVA_MEMORY_MARKS set (the lesson memory benchmark runs the road this way), the process says
// "memory-mark <name>" on standard error and waits for a byte on standard input while its memory is read.
void MemoryMark(const char* name) {
  if (!std::getenv("MORVA_MEMORY_MARKS")) return;
  std::fprintf(stderr, "memory-mark %s\n", name);
  std::fflush(stderr);
  char go = 0;
  if (::read(STDIN_FILENO, &go, 1) < 0) return;
}

}  // namespace

int main(int argc, char** argv) {
  // One UTF-8 locale whatever the machine's, for the tests and the programs they start.
  qputenv("LC_ALL", "C.UTF-8");
  // Each test process has its own screen file: test executables run side by side.
  QTemporaryFile screen(QDir::tempPath() + QStringLiteral("/morva-screen-XXXXXX.json"));
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (platform.isEmpty() || platform == "offscreen") {
    if (screen.open() &&
        screen.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1366, "height": 768,)"
                     R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") > 0 &&
        screen.flush()) {
      qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screen.fileName().toLocal8Bit());
    } else {
      qputenv("QT_QPA_PLATFORM", "offscreen");
    }
  }
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  morva::test::PrepareTestApplication();
  MemoryMark("before");
  const int failed = RUN_ALL_TESTS();
  MemoryMark("after");
  return failed;
}
