// The program folder (what ships: data.mdb, sound/, pic/) and the data folder (what the program writes:
// area.ck, settings, downloads). Both default to the folder of the executable when it is writable, else
// the data folder moves to the user's XDG data folder. Tests point both elsewhere.
#pragma once

#include <QString>

namespace morva {

// With a trailing "/".
QString ProgramDir();
QString DataDir();
void SetProgramDir(const QString& dir);
void SetDataDir(const QString& dir);
// The settings file in the data folder.
QString SettingsPath();

}  // namespace morva
