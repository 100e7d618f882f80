// The reading window: method practice and independent use.
#pragma once

#include "platform/forms.h"

namespace morva {

class TForm5 : public TForm {
 public:
  explicit TForm5(QWidget* owner = nullptr);
};

}  // namespace morva
