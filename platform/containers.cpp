/*
 * Implements page-control switching and tool button painting and placement. A tab sheet registers
 * itself with its page control when built, and the page control shows one of its registered sheets
 * at a time by toggling their visibility.
 */
#include "platform/containers.h"

#include <QPainter>

namespace morva {

TTabSheet::TTabSheet(TPageControl* pageControl, const QString& name, const QString& caption)
    : TControl(pageControl, name), pageControl_(pageControl) {
  SetCaption(caption);
  pageControl_->pages_.push_back(this);
  setVisible(false);
  SetAlign(TAlign::alClient);
  // The first sheet built becomes active; later ones stay hidden until SetActivePage picks them.
  if (!pageControl_->active_) pageControl_->SetActivePage(this);
}

void TPageControl::SetActivePage(TTabSheet* sheet) {
  // A sheet of another page control is ignored; null hides every sheet.
  if (sheet && sheet->PageControl() != this) return;
  active_ = sheet;
  for (auto* p : pages_) p->setVisible(p == sheet);
}

void TPageControl::Paint(QPainter& painter) {
  // BrushColor, when set, wins over Color; clNone in both paints nothing.
  const QColor c = ToQColor(BrushColor != clNone ? BrushColor : Color());
  if (c.isValid()) painter.fillRect(rect(), c);
}

TToolButton::TToolButton(QWidget* parent, const QString& name) : TControl(parent, name) { AcceptKeyboardClicks(); }

void TToolButton::Paint(QPainter& painter) {
  const QImage& picture = (hot_ && !HotPicture.isNull()) ? HotPicture.Image() : Picture.Image();
  const bool sunk = Down || pressed_;
  if (!picture.isNull()) {
    painter.setOpacity(isEnabled() ? 1.0 : 0.4);
    // The picture is scaled up or down to the button with its aspect kept: a 40x20 picture in an
    // 80x60 button is drawn 80x40, from y 10.
    QRect r(QPoint(0, 0), picture.size().scaled(size(), Qt::KeepAspectRatio));
    r.moveCenter(rect().center());
    if (sunk) r.translate(1, 1);
    painter.drawImage(r, picture);
    painter.setOpacity(1.0);
    return;
  }
  QColor face = hot_ && isEnabled() ? QColor(255, 255, 255, 70) : QColor(255, 255, 255, 0);
  if (sunk) face = QColor(0, 0, 0, 40);
  painter.setPen(Qt::NoPen);
  painter.setBrush(face);
  painter.drawRoundedRect(rect().adjusted(1, 1, -1, -1), 4, 4);
  painter.setFont(font());
  painter.setPen(isEnabled() ? ToQColor(Font().Color) : QColor(150, 150, 150));
  painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, Caption());
}

TToolButton* TToolBar::AddButton(const QString& name, const QString& caption) {
  auto* b = new TToolButton(this, name);
  b->SetCaption(caption);
  // Placed by count and the current button size: the third horizontal button at width 80 starts at
  // x 160, and changing ButtonWidth later does not move earlier buttons.
  const int n = int(Buttons.size());
  if (Vertical) {
    b->SetBounds(0, n * ButtonHeight, ButtonWidth, ButtonHeight);
  } else {
    b->SetBounds(n * ButtonWidth, 0, ButtonWidth, ButtonHeight);
  }
  Buttons.push_back(b);
  return b;
}

}  // namespace morva
