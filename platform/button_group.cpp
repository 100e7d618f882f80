#include "platform/button_group.h"

#include <QHelpEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "platform/dispatch.h"

namespace morva {

void TButtonGroup::AddItem(const QString& caption, const QString& hint) {
  Items.push_back({caption, hint, -1});
  update();
}

int TButtonGroup::ImageIndex(int index) const { return index >= 0 && index < Count() ? Items[size_t(index)].ImageIndex : -1; }

void TButtonGroup::SetImageIndex(int index, int imageIndex) {
  if (index < 0 || index >= Count()) return;
  Items[size_t(index)].ImageIndex = imageIndex;
  update();
}

QRect TButtonGroup::ItemRect(int index) const {
  const int perRow = std::max(1, width() / std::max(1, ButtonWidth));
  return QRect((index % perRow) * ButtonWidth, (index / perRow) * ButtonHeight, ButtonWidth, ButtonHeight);
}

int TButtonGroup::HitTest(QPoint p) const {
  for (int i = 0; i < Count(); ++i) {
    if (ItemRect(i).contains(p)) return i;
  }
  return -1;
}

void TButtonGroup::ClickItem(int index) {
  if (index < 0 || index >= Count() || !OnButtonClicked) return;
  GuardedCall([&] { OnButtonClicked(index); });
}

void TButtonGroup::Paint(QPainter& painter) {
  TControl::Paint(painter);
  painter.setFont(font());
  for (int i = 0; i < Count(); ++i) {
    const QRect r = ItemRect(i).adjusted(0, 0, -1, -1);
    QLinearGradient face(r.topLeft(), r.bottomLeft());
    face.setColorAt(0, i == hot_ ? QColor(255, 246, 222) : QColor(252, 252, 252));
    face.setColorAt(1, i == hot_ ? QColor(250, 214, 150) : QColor(220, 226, 234));
    painter.setPen(QColor(150, 160, 175));
    painter.setBrush(face);
    painter.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    const int image = Items[size_t(i)].ImageIndex;
    if (Images && image >= 0 && image < Images->Count() && r.width() >= 3 * Images->Width) {
      // A wide button (the reading window's modes) shows its mark beside the caption.
      Images->Draw(painter, r.left() + 6, r.top() + (r.height() - Images->Height) / 2 + 1, image);
      painter.setPen(ToQColor(Font().Color));
    } else if (Images && image >= 0 && image < Images->Count()) {
      Images->Draw(painter, r.left() + (r.width() - Images->Width) / 2 + 1, r.top() + (r.height() - Images->Height) / 2 + 1,
                   image);
      painter.setPen(Qt::white);
    } else {
      painter.setPen(ToQColor(Font().Color));
    }
    painter.drawText(r, Qt::AlignCenter, Items[size_t(i)].Caption);
  }
}

bool TButtonGroup::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(e);
    const int i = HitTest(help->pos());
    if (ShowHint() && i >= 0 && !Items[size_t(i)].Hint.isEmpty()) {
      QToolTip::showText(help->globalPos(), Items[size_t(i)].Hint, this);
    } else {
      QToolTip::hideText();
    }
    return true;
  }
  return TControl::event(e);
}

void TButtonGroup::mouseReleaseEvent(QMouseEvent* e) {
  TControl::mouseReleaseEvent(e);
  const int i = HitTest(e->position().toPoint());
  if (e->button() == Qt::LeftButton && i >= 0) ClickItem(i);
}

void TButtonGroup::mouseMoveEvent(QMouseEvent* e) {
  TControl::mouseMoveEvent(e);
  const int i = HitTest(e->position().toPoint());
  if (i != hot_) {
    hot_ = i;
    update();
  }
}

void TButtonGroup::leaveEvent(QEvent* e) {
  TControl::leaveEvent(e);
  hot_ = -1;
  update();
}

}  // namespace morva
