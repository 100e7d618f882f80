// The libraries the program opens only when first needed are not linked to it: the dynamic loader
// would otherwise open them, and everything they pull in, at every start.
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace morva {
namespace {

TEST(ProgramLibraries, WhatLoadsOnFirstUseIsNotLinked) {
  const QString readelf = QStandardPaths::findExecutable(QStringLiteral("readelf"));
  if (readelf.isEmpty()) GTEST_SKIP() << "readelf is not installed";
  const QString program = QStringLiteral(MORVA_PROGRAM_DIR) + QStringLiteral("/morva");
  if (!QFile::exists(program)) GTEST_SKIP() << "the program is not built";
  QProcess p;
  p.start(readelf, {QStringLiteral("-d"), program});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QByteArray dynamic = p.readAllStandardOutput();
  ASSERT_TRUE(dynamic.contains("(NEEDED)")) << dynamic.toStdString();
  // Qt's own GUI library may name the system's libOpenGL; Qt's OpenGL libraries come with Qt Charts.
  const struct {
    const char* library;
    const char* openedBy;
  } notLinked[] = {
      {"libcurl", "the first HTTP client"},
      {"Qt6Charts", "the chart module"},
      {"Qt6OpenGL", "the chart module"},
      {"Qt6Multimedia", "the sound module"},
  };
  for (const auto& n : notLinked) {
    EXPECT_FALSE(dynamic.contains(n.library)) << n.library << " is opened by " << n.openedBy << "\n"
                                              << dynamic.toStdString();
  }
}

}  // namespace
}  // namespace morva
