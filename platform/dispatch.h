// The guard around every handler that the event loop calls: an exception that leaves a handler is shown
// in a message box and the loop goes on. Direct calls of handlers from code pass exceptions on as usual.
#pragma once

#include <functional>

namespace morva {

void GuardedCall(const std::function<void()>& handler);

}  // namespace morva
