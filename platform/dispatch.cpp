#include "platform/dispatch.h"

#include <QtGlobal>
#include <stdexcept>

#include "platform/scheduler.h"

namespace morva {

namespace {
ExceptionDisplay g_display = nullptr;

void Show(const std::exception& e) {
  if (g_display)
    g_display(e);
  else
    qWarning("%s", e.what());
}
}  // namespace

void SetExceptionDisplay(ExceptionDisplay display) { g_display = display; }

void GuardedCall(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const StalledError&) {
    throw;  // a test that would hang must fail, not show a box
  } catch (const std::exception& e) {
    Show(e);
  } catch (...) {
    Show(std::runtime_error(""));  // an error of no known kind: no text to show
  }
}

}  // namespace morva
