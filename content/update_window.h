// The update and download window.
#pragma once

#include "platform/forms.h"

namespace morva {

class TForm9 : public TForm {
 public:
  explicit TForm9(QWidget* owner = nullptr);
};

}  // namespace morva
