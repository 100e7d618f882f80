// The intro page shown before each exercise, with its countdown.
#pragma once

#include "platform/forms.h"

namespace morva {

class TForm7 : public TForm {
 public:
  explicit TForm7(QWidget* owner = nullptr);
};

}  // namespace morva
