#include "platform/radio_button.h"

#include <QKeyEvent>
#include <QPainter>

namespace morva {

TRadioButton::TRadioButton(QWidget* parent, const QString& name) : TControl(parent, name) {
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
}

void TRadioButton::SetChecked(bool on) {
  if (on && parentWidget()) {
    for (auto* other : parentWidget()->findChildren<TRadioButton*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (other != this && other->checked_) {
        other->checked_ = false;
        other->update();
      }
    }
  }
  checked_ = on;
  update();
}

void TRadioButton::SetCaption(const QString& text) {
  TControl::SetCaption(text);
  setAccessibleName(text);
}

void TRadioButton::ClickFromMouse() {
  SetChecked(true);
  TControl::ClickFromMouse();
}

void TRadioButton::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    ClickFromMouse();
    return;
  }
  TControl::keyPressEvent(event);
}

void TRadioButton::Paint(QPainter& painter) {
  TControl::Paint(painter);
  const int box = std::min(15, height());
  const QRectF r(0.5, (height() - box) / 2.0 + 0.5, box - 1, box - 1);
  painter.setPen(QColor(110, 110, 110));
  painter.setBrush(Qt::white);
  painter.drawEllipse(r);
  if (checked_) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(30, 30, 30));
    painter.drawEllipse(r.adjusted(4, 4, -4, -4));
  }
  painter.setFont(font());
  painter.setPen(isEnabled() ? ToQColor(Font().Color) : QColor(128, 128, 128));
  painter.drawText(rect().adjusted(box + 4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, Caption());
}

}  // namespace morva
