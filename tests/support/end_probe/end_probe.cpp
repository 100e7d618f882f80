// Preloaded into the program by the test of its end (tests/shell/program_end_test.cpp). It plays the
// learner who clicks the start window's close button once the window is painted, and a static
// destructor of its own creates the file named by MORVA_END_PROBE_MARKER, so the test sees whether
// the process ran its static destructors.
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

class Learner : public QObject {
 public:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (clicked_ || event->type() != QEvent::Paint || !receiver->isWidgetType()) return false;
    QWidget* button = static_cast<QWidget*>(receiver)->window()->findChild<QWidget*>(QStringLiteral("closeButton"));
    if (!button || !button->isVisible()) return false;
    clicked_ = true;
    // Once the paint is over.
    QMetaObject::invokeMethod(this, [button = QPointer<QWidget>(button)] { Click(button); }, Qt::QueuedConnection);
    return false;
  }

 private:
  // Pressed and released on the window at the button's middle, as the learner's mouse does.
  static void Click(QWidget* button) {
    if (!button) return;
    QWidget* top = button->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, button->mapTo(top, button->rect().center()));
    std::fprintf(stderr, "end probe: clicked the close button of %s\n", qPrintable(top->objectName()));
  }
  bool clicked_ = false;
};

void ComeWithTheApplication() {
  auto* learner = new Learner();
  learner->setParent(qApp);
  qApp->installEventFilter(learner);
}
Q_COREAPP_STARTUP_FUNCTION(ComeWithTheApplication)

__attribute__((destructor)) void NoteStaticDestructors() {
  if (const char* marker = std::getenv("MORVA_END_PROBE_MARKER")) ::close(::open(marker, O_WRONLY | O_CREAT, 0644));
}

}  // namespace
