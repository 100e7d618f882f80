/*
 * Keeps the program folder, the data folder and the module paths in file-level state, each one
 * worked out on first use unless a setter ran first, and builds every path of the program's own
 * files from them. DataDir derives from ProgramDir only when it is first computed, so
 * SetProgramDir must run before the first DataDir call to move the data folder too. OwnFiles
 * gathers all of these with the held files.
 */
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace morva {

namespace {
QString g_programDir;
QString g_dataDir;
QString g_modulePaths[2];  // by ProgramModule; empty: beside the executable
QStringList g_heldFiles;

// Adds a slash only when it is missing, so "a" and "a/" both give "a/".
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
    // A writable program folder is itself the data folder; otherwise the morva folder under the
    // user's data location is created with any missing parents.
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

QString DatabaseFileName() { return QStringLiteral("area.ck"); }
QString DatabasePath() { return DataDir() + DatabaseFileName(); }
QString SeedDatabaseFileName() { return QStringLiteral("data.mdb"); }
QString SeedDatabasePath() { return ProgramDir() + SeedDatabaseFileName(); }
QString SettingsPath() { return DataDir() + QStringLiteral("settings.ini"); }

QString ModulePath(ProgramModule module) {
  const QString& set = g_modulePaths[int(module)];
  if (!set.isEmpty()) return set;
  // The default is built from the application folder, not the cached ProgramDir, so SetProgramDir
  // does not move the modules.
  return QCoreApplication::applicationDirPath() +
         (module == ProgramModule::Audio ? QStringLiteral("/" MORVA_AUDIO_MODULE) : QStringLiteral("/" MORVA_CHART_MODULE));
}

void SetModulePath(ProgramModule module, const QString& path) { g_modulePaths[int(module)] = path; }

void NoteHeldFile(const QString& path) {
  // A path noted twice is listed once.
  if (!g_heldFiles.contains(path)) g_heldFiles << path;
}

QStringList OwnFiles() {
  const QString database = DatabasePath();
  QStringList files{database,
                    database + QStringLiteral("-wal"),
                    database + QStringLiteral("-shm"),
                    database + QStringLiteral("-journal"),
                    SeedDatabasePath(),
                    SettingsPath(),
                    ModulePath(ProgramModule::Audio),
                    ModulePath(ProgramModule::Charts)};
  files << g_heldFiles;
  // The executable's own path needs a QCoreApplication instance, so without one it is left out.
  if (QCoreApplication::instance()) files << QCoreApplication::applicationFilePath();
  return files;
}

}  // namespace morva
