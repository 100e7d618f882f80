// The drill window: word groups, after-images, colour cards, expanding figures, moving text.
#pragma once

#include "platform/forms.h"

namespace morva {

class TForm8 : public TForm {
 public:
  explicit TForm8(QWidget* owner = nullptr);
};

}  // namespace morva
