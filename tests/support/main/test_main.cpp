// Test entry: one offscreen QApplication for the whole test executable.
#include <QApplication>
#include <gtest/gtest.h>

#include "tests/support/test_app.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  morva::test::PrepareTestApplication();
  return RUN_ALL_TESTS();
}
