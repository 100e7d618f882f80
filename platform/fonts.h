// Font names used by the windows, mapped to the installed CJK fonts through one substitution table.
// Sizes are in points at 96 dots per inch, whatever the screen reports.
#pragma once

#include <QFont>
#include <QString>

namespace morva {

void InstallFontSubstitutions();
// A font of the given family name and size in points (96 dpi), bold when asked.
QFont MakeFont(const QString& name, int points, bool bold = false);

}  // namespace morva
