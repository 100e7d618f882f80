#include "platform/containers.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>
#include <QPainter>
#include <QLinearGradient>
#include <QToolTip>

#include "platform/dispatch.h"

namespace morva {

TTabSheet::TTabSheet(TPageControl* pageControl, const QString& name, const QString& caption)
    : TControl(pageControl, name), pageControl_(pageControl) {
  SetCaption(caption);
  pageControl_->pages_.push_back(this);
  setVisible(false);
  SetAlign(TAlign::alClient);
  if (!pageControl_->active_) pageControl_->SetActivePage(this);
}

void TPageControl::SetActivePage(TTabSheet* sheet) {
  if (sheet && sheet->PageControl() != this) return;
  active_ = sheet;
  for (auto* p : pages_) p->setVisible(p == sheet);
}

int TPageControl::ActivePageIndex() const {
  for (size_t i = 0; i < pages_.size(); ++i) {
    if (pages_[i] == active_) return int(i);
  }
  return -1;
}

void TPageControl::Paint(QPainter& painter) {
  const QColor c = ToQColor(BrushColor != clNone ? BrushColor : Color());
  if (c.isValid()) painter.fillRect(rect(), c);
}

void TToolButton::Paint(QPainter& painter) {
  const QImage& picture = (hot_ && !HotPicture.isNull()) ? HotPicture : Picture;
  const bool sunk = Down || pressed_;
  if (!picture.isNull()) {
    painter.setOpacity(isEnabled() ? 1.0 : 0.4);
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
  const int n = int(Buttons.size());
  if (Vertical) {
    b->SetBounds(0, n * ButtonHeight, ButtonWidth, ButtonHeight);
  } else {
    b->SetBounds(n * ButtonWidth, 0, ButtonWidth, ButtonHeight);
  }
  Buttons.push_back(b);
  return b;
}

void TCategoryButtons::SelectItem(int category, int item) {
  selectedCategory_ = category;
  selectedItem_ = item;
  update();
}

void TCategoryButtons::SetImageIndex(int category, int item, int imageIndex) {
  if (category < 0 || category >= int(Categories.size())) return;
  auto& items = Categories[size_t(category)].Items;
  if (item < 0 || item >= int(items.size())) return;
  items[size_t(item)].ImageIndex = imageIndex;
  update();
}

int TCategoryButtons::ContentHeight() const {
  int h = 0;
  for (const auto& c : Categories) h += int(c.Items.size()) * ButtonHeight;
  return h;
}

void TCategoryButtons::ScrollTo(int offset) {
  const int view = ViewHeight > 0 ? ViewHeight : height();
  scroll_ = std::clamp(offset, 0, std::max(0, ContentHeight() - view + 6));
  update();
}

void TCategoryButtons::wheelEvent(QWheelEvent* e) {
  ScrollTo(scroll_ - e->angleDelta().y() / 120 * ButtonHeight);
  e->accept();
}

QRect TCategoryButtons::ItemRect(int category, int item) const {
  int y = -scroll_;
  for (int c = 0; c < int(Categories.size()); ++c) {
    for (int i = 0; i < int(Categories[size_t(c)].Items.size()); ++i) {
      if (c == category && i == item) return QRect(ItemIndent, y, width() - ItemIndent - ItemRightMargin, ButtonHeight);
      y += ButtonHeight;
    }
  }
  return {};
}

bool TCategoryButtons::HitTest(QPoint p, int& category, int& item) const {
  for (int c = 0; c < int(Categories.size()); ++c) {
    for (int i = 0; i < int(Categories[size_t(c)].Items.size()); ++i) {
      if (ItemRect(c, i).contains(p)) {
        category = c;
        item = i;
        return true;
      }
    }
  }
  return false;
}

void TCategoryButtons::ClickItem(int category, int item) {
  const bool changed = category != selectedCategory_ || item != selectedItem_;
  SelectItem(category, item);
  if (changed && OnSelectedItemChange) GuardedCall(OnSelectedItemChange);
  if (OnButtonClicked) GuardedCall([&] { OnButtonClicked(category, item); });
}

void TCategoryButtons::mouseReleaseEvent(QMouseEvent* e) {
  TControl::mouseReleaseEvent(e);
  int c = -1, i = -1;
  if (e->button() == Qt::LeftButton && HitTest(e->position().toPoint(), c, i)) ClickItem(c, i);
}

void TCategoryButtons::mouseMoveEvent(QMouseEvent* e) {
  TControl::mouseMoveEvent(e);
  int c = -1, i = -1;
  HitTest(e->position().toPoint(), c, i);
  if (c != hotCategory_ || i != hotItem_) {
    hotCategory_ = c;
    hotItem_ = i;
    update();
  }
}

void TCategoryButtons::leaveEvent(QEvent* e) {
  TControl::leaveEvent(e);
  hotCategory_ = hotItem_ = -1;
  update();
}

void TCategoryButtons::Paint(QPainter& painter) {
  TControl::Paint(painter);
  painter.setFont(font());
  for (int c = 0; c < int(Categories.size()); ++c) {
    const auto& items = Categories[size_t(c)].Items;
    for (int i = 0; i < int(items.size()); ++i) {
      const QRect r = ItemRect(c, i);
      const bool selected = c == selectedCategory_ && i == selectedItem_;
      const bool hot = c == hotCategory_ && i == hotItem_;
      const TColor fill = selected ? SelectedButtonColor : (hot ? HotButtonColor : ButtonColor);
      const QColor base = ToQColor(fill);
      if (base.isValid()) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, base.lighter(112));
        g.setColorAt(1, base.darker(106));
        painter.setPen(QPen(base.darker(118), 1));
        painter.setBrush(g);
        painter.drawRoundedRect(QRectF(r).adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
      }
      int textLeft = r.left() + 6;
      if (Images && items[size_t(i)].ImageIndex >= 0) {
        const int iy = r.top() + (r.height() - Images->Height) / 2;
        Images->Draw(painter, r.left() + 4, iy, items[size_t(i)].ImageIndex);
        textLeft = r.left() + 8 + Images->Width;
      }
      painter.setPen(ToQColor(Font().Color));
      painter.drawText(QRect(textLeft, r.top(), r.right() - textLeft, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
                       items[size_t(i)].Caption);
    }
  }
}


}  // namespace morva
