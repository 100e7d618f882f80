/*
 * Sets a window's caption and client size, makes it frameless and filling the work area, and gives
 * it the button-face colour.
 */
#include "views/training_window.h"

#include "platform/colors.h"
#include "platform/forms.h"

namespace morva {

void SetUpTrainingWindow(TForm& window, const QString& caption, int clientWidth, int clientHeight) {
  window.SetCaption(caption);
  window.SetBorderStyle(TBorderStyle::bsNone);
  window.FillWorkArea = true;
  window.SetClientSize(clientWidth, clientHeight);
  window.SetColor(clBtnFace);
}

}  // namespace morva
