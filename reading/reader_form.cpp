/*
 * Builds the reading-training form as Form5 with its caption.
 */
#include "reading/reader_form.h"

namespace morva {

TForm5::TForm5(QWidget* owner) : TForm(owner, QStringLiteral("Form5")) {
  SetCaption(QStringLiteral("阅读训练"));
}

}  // namespace morva
