#include "platform/startup_probe.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace morva {

namespace {

class FirstPaintProbe : public QObject {
 public:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (!seen_ && event->type() == QEvent::Paint && receiver->isWidgetType() &&
        static_cast<QWidget*>(receiver)->isWindow()) {
      seen_ = true;
      // The window's children are painted in the same pass; a queued call runs once it is over.
      QMetaObject::invokeMethod(this, &FirstPaintProbe::Report, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  void Report() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "start-window-shown %lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    std::fflush(stderr);
    char buffer[256];
    while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
    std::_Exit(0);  // a measuring run: nothing to keep
  }
  bool seen_ = false;
};

}  // namespace

bool StartupProbeRequested() { return qEnvironmentVariableIsSet("MORVA_PROBE_STARTUP"); }

void InstallStartupProbe() {
  auto* probe = new FirstPaintProbe();
  probe->setParent(qApp);
  qApp->installEventFilter(probe);
}

}  // namespace morva
