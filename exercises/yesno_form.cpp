/*
 * Builds the answer-mark window named "Form4" with an empty caption.
 */
#include "exercises/yesno_form.h"

namespace morva {

TForm4::TForm4(QWidget* owner) : TForm(owner, QStringLiteral("Form4")) {
  SetCaption(QStringLiteral(""));
}

}  // namespace morva
