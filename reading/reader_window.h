// The page reader and the follow-reading reader of the article library.
#pragma once

#include "platform/forms.h"

namespace morva {

class TForm6 : public TForm {
 public:
  explicit TForm6(QWidget* owner = nullptr);
};

}  // namespace morva
