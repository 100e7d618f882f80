// The answer mark: a tick or a cross shown over the exercise for a moment.
#pragma once

#include "platform/forms.h"

namespace morva {

class TForm4 : public TForm {
 public:
  explicit TForm4(QWidget* owner = nullptr);
};

}  // namespace morva
