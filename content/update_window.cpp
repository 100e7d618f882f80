#include "content/update_window.h"

namespace morva {

TForm9::TForm9(QWidget* owner) : TForm(owner, QStringLiteral("Form9")) {
  SetCaption(QStringLiteral("在线更新"));
}

}  // namespace morva
