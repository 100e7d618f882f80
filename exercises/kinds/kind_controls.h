// Small helpers the kinds share: their controls are made once on their panel and found again by name
// by the next runner of the kind, and a runner's life can be watched across a wait (a new start may
// replace the runner while one of its waits runs).
#pragma once

#include <QString>
#include <memory>

#include "platform/controls.h"

namespace morva {

// The child of `parent` with this object name; made (and set up by `make`) the first time.
template <class T, class Make>
T* KindControl(QWidget* parent, const QString& name, Make make) {
  if (auto* found = parent->findChild<T*>(name, Qt::FindDirectChildrenOnly)) return found;
  auto* control = new T(parent, name);
  make(control);
  return control;
}

class RunnerLife {
 public:
  std::weak_ptr<void> Watch() const { return token_; }

 private:
  std::shared_ptr<char> token_ = std::make_shared<char>();
};

// Ends the kind with a message when what it needs is missing from the program: nothing is judged or
// recorded, and the window is left.
class TForm3;
void EndKindForMissingData(TForm3& window, const QString& what);

}  // namespace morva
