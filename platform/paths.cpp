#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace morva {

namespace {
QString g_programDir;
QString g_dataDir;

QString WithSlash(QString dir) {
  if (!dir.endsWith('/')) dir += '/';
  return dir;
}
}  // namespace

QString ProgramDir() {
  if (g_programDir.isEmpty()) g_programDir = WithSlash(QCoreApplication::applicationDirPath());
  return g_programDir;
}

QString DataDir() {
  if (g_dataDir.isEmpty()) {
    const QFileInfo program(ProgramDir());
    if (program.isWritable()) {
      g_dataDir = ProgramDir();
    } else {
      QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/morva");
      QDir().mkpath(dir);
      g_dataDir = WithSlash(dir);
    }
  }
  return g_dataDir;
}

void SetProgramDir(const QString& dir) { g_programDir = WithSlash(dir); }
void SetDataDir(const QString& dir) { g_dataDir = WithSlash(dir); }

QString SettingsPath() { return DataDir() + QStringLiteral("settings.ini"); }

}  // namespace morva
