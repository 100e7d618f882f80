#include "exercises/randpic_form.h"

namespace morva {

TForm3::TForm3(QWidget* owner) : TForm(owner, QStringLiteral("Form3")) {
  SetCaption(QStringLiteral("眼商训练"));
}

}  // namespace morva
