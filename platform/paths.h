// The program folder (what ships: data.mdb, sound/, pic/) and the data folder (what the program writes:
// area.ck, settings, downloads). Both default to the folder of the executable when it is writable, else
// the data folder moves to the user's XDG data folder. Tests point both elsewhere.
//
// Every file of the program's own is named here, once: the code that makes or opens one asks here for
// it, and the file dialog refuses them all (OwnFiles()).
#pragma once

#include <QString>
#include <QStringList>

namespace morva {

// With a trailing "/".
QString ProgramDir();
QString DataDir();
void SetProgramDir(const QString& dir);
void SetDataDir(const QString& dir);

// The learner's database: its name in any folder, and the one in the data folder.
QString DatabaseFileName();
QString DatabasePath();
// The seed database that ships: its name, and the one in the program folder.
QString SeedDatabaseFileName();
QString SeedDatabasePath();
// The settings file in the data folder.
QString SettingsPath();

// The modules the program loads: beside the executable unless a path was set (tests).
enum class ProgramModule { Audio, Charts };
QString ModulePath(ProgramModule module);
void SetModulePath(ProgramModule module, const QString& path);

// Notes a file the process holds open for the rest of its run (the single-instance lock).
void NoteHeldFile(const QString& path);

// The program's own files: the database with its -wal, -shm and -journal, the seed database, the
// settings, the files held open, the executable and its modules. Some may not exist (yet).
QStringList OwnFiles();

}  // namespace morva
