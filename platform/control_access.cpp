// The keyboard and assistive tools on the controls the program paints itself: Tab reaches the ones
// that take clicks, Return or Space clicks them, and each tells its name, its role and its press.
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include "platform/controls.h"

namespace morva {

namespace {

class ControlAccessible : public QAccessibleWidget {
 public:
  explicit ControlAccessible(TControl* control) : QAccessibleWidget(control, control->AccessibleRole()) {}

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (auto* box = dynamic_cast<const TCheckBox*>(widget())) {
      s.checkable = true;
      s.checked = box->Checked();
    }
    return s;
  }
  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (Control()->TakesKeyboardClicks() && widget()->isEnabled()) names.prepend(pressAction());
    return names;
  }
  void doAction(const QString& action) override {
    if (action == pressAction() && Control()->TakesKeyboardClicks() && widget()->isEnabled()) {
      Control()->ClickAsLearner();
      return;
    }
    QAccessibleWidget::doAction(action);
  }

 private:
  TControl* Control() const { return static_cast<TControl*>(widget()); }
};

QAccessibleInterface* ControlAccessibleFactory(const QString&, QObject* object) {
  auto* control = dynamic_cast<TControl*>(object);
  if (!control || control->isWindow()) return nullptr;  // windows keep Qt's own
  return new ControlAccessible(control);
}

// Whether the learner is using the keyboard: a key was pressed since the last mouse button. Qt moves
// the focus with the Tab reason also when the control holding it is hidden; only a move made while the
// keys are in use is the learner's own.
class KeyboardUse : public QObject {
 public:
  bool InUse() const { return inUse_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress: inUse_ = true; break;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick: inUse_ = false; break;
      default: break;
    }
    return QObject::eventFilter(watched, e);
  }

 private:
  bool inUse_ = false;
};

KeyboardUse* TheKeyboardUse = nullptr;

bool IsClickKey(const QKeyEvent* e) {
  const auto modifiers = e->modifiers() & ~Qt::KeypadModifier;
  return modifiers == Qt::NoModifier &&
         (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space);
}

}  // namespace

void InstallControlAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(&ControlAccessibleFactory);
    TheKeyboardUse = new KeyboardUse();
    TheKeyboardUse->setParent(qApp);
    qApp->installEventFilter(TheKeyboardUse);
    return true;
  }();
  Q_UNUSED(installed);
}

void TControl::AcceptKeyboardClicks() {
  keyboardClicks_ = true;
  setFocusPolicy(Qt::TabFocus);
}

QString TControl::AccessibleText() const {
  const QString caption = caption_.trimmed();
  return caption.isEmpty() ? hint_.trimmed() : caption;
}

void TControl::UpdateAccessibleName() {
  const QString name = AccessibleText();
  if (accessibleName() != name) setAccessibleName(name);
  const QString description = hint_.trimmed() == name ? QString() : hint_.trimmed();
  if (accessibleDescription() != description) setAccessibleDescription(description);
}

void TControl::PaintFocusFrame(QPainter& painter, const QRect& r) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(30, 110, 220), 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(QRectF(r).adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
  painter.restore();
}

void TControl::keyPressEvent(QKeyEvent* e) {
  if (!keyboardClicks_ || !IsClickKey(e) || !KeysAct()) {
    QWidget::keyPressEvent(e);
    return;
  }
  e->accept();
  if (e->isAutoRepeat()) return;  // a key held down clicks once
  if (e->key() == Qt::Key_Space) {
    spaceDown_ = pressed_ = true;  // Space clicks on its release, as a mouse button does
    update();
    return;
  }
  ClickFromMouse();
}

void TControl::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() != Qt::Key_Space || !spaceDown_) {
    QWidget::keyReleaseEvent(e);
    return;
  }
  e->accept();
  if (e->isAutoRepeat()) return;
  spaceDown_ = pressed_ = false;
  update();
  ClickFromMouse();
}

void TControl::focusInEvent(QFocusEvent* e) {
  switch (e->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason: learnerFocus_ = focusFrame_ = TheKeyboardUse && TheKeyboardUse->InUse(); break;
    case Qt::MouseFocusReason:
      learnerFocus_ = true;
      focusFrame_ = false;
      break;
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason: break;  // the focus comes back to where it was, as it was
    default: learnerFocus_ = focusFrame_ = false;
  }
  update();
  QWidget::focusInEvent(e);
}

void TControl::focusOutEvent(QFocusEvent* e) {
  if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason) learnerFocus_ = focusFrame_ = false;
  if (spaceDown_) {
    spaceDown_ = pressed_ = false;
  }
  update();
  QWidget::focusOutEvent(e);
}

}  // namespace morva
