// The exercise window: the eye-quotient exercises of a lesson and the stand-alone drills of their kinds.
#pragma once

#include "platform/forms.h"

namespace morva {

class TForm3 : public TForm {
 public:
  explicit TForm3(QWidget* owner = nullptr);
};

}  // namespace morva
