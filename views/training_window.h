// What the exercise and reading windows share as they open: no frame, the whole work area.
#pragma once

#include <QString>

namespace morva {

class TForm;

// A training window: the caption, no border, the work area filled, the designed client size and the
// face colour.
void SetUpTrainingWindow(TForm& window, const QString& caption, int clientWidth, int clientHeight);

}  // namespace morva
