// The guard around every handler that the event loop calls: an exception that leaves a handler is shown
// in a message box and the loop goes on. Direct calls of handlers from code pass exceptions on as usual.
#pragma once

#include <exception>
#include <functional>

namespace morva {

void GuardedCall(const std::function<void()>& handler);

// What shows an exception that left a handler. The window part of the platform sets the application's
// message box; without windows the text goes to the program's log.
using ExceptionDisplay = void (*)(const std::exception& e);
void SetExceptionDisplay(ExceptionDisplay display);

}  // namespace morva
