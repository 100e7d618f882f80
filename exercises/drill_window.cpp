#include "exercises/drill_window.h"

namespace morva {

TForm8::TForm8(QWidget* owner) : TForm(owner, QStringLiteral("Form8")) {
  SetCaption(QStringLiteral("专项训练"));
}

}  // namespace morva
