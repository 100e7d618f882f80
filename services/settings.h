// The learner's settings as the windows read and write them (settings.ini in the data folder).
#pragma once

#include <QString>

namespace morva {

// String values; a missing value reads as empty.
QString ReadSetting(const QString& name);
void WriteSetting(const QString& name, const QString& value);
// A number setting: missing, not a number or out of range gives def.
int ReadIntSetting(const QString& name, int def, int min, int max);
// From now on a settings file that can't be read or kept is reported to the learner, once.
void ReportSettingsProblems();
// The learner's name sent with every result upload ("usr").
QString GetLearnerName();

}  // namespace morva
