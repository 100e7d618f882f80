#include "reading/reader_window.h"

namespace morva {

TForm6::TForm6(QWidget* owner) : TForm(owner, QStringLiteral("Form6")) {
  SetCaption(QStringLiteral("阅读器"));
}

}  // namespace morva
