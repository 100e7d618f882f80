// Fitting a panel drawn for a larger screen onto a smaller one: the panel, every control in it and
// their fonts are scaled by one factor, so each control stays whole and in reach.
#pragma once

#include <QSize>

namespace morva {

class TControl;

// The factor at which `design` fits inside `area`: below 1 on a smaller area, never above 1.
double FitFactor(QSize design, QSize area);

// Scales `root` and everything in it (bounds, fonts, the item metrics of lists, bars and button groups,
// and what each control draws at a size of its own: TControl::ScaleContent) so that it stands at
// `factor` times its design size; 1 gives the design size back. Scaling is
// relative to the factor applied before, so controls moved by the program in between keep their place.
void ScaleToFactor(TControl* root, double factor);
// The factor `root` stands at now (1 when never scaled).
double ScaleFactorOf(const TControl* root);

}  // namespace morva
