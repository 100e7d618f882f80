/*
 * Builds the intro window named "Form7", captioned 训练说明.
 */
#include "exercises/showme_form.h"

namespace morva {

TForm7::TForm7(QWidget* owner) : TForm(owner, QStringLiteral("Form7")) {
  SetCaption(QStringLiteral("训练说明"));
}

}  // namespace morva
