/*
 * Wraps a QComboBox and a QSlider in TControl widgets that fill their whole rect and pass focus
 * and the accessible name to the inner Qt control. Choices the learner makes reach OnChange
 * through GuardedCall, while changes made by code run under a QSignalBlocker.
 * TTrackBar::SetPosition then calls OnChange itself. TColorBox fills its list from a fixed colour
 * table, stores each colour as int item data, and adds a custom entry for any colour not already
 * listed.
 */
#include "platform/list_controls.h"

#include <QComboBox>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QSlider>

#include "platform/dispatch.h"

namespace morva {

TComboBox::TComboBox(QWidget* parent, const QString& name) : TControl(parent, name), box_(new QComboBox(this)) {
  box_->setGeometry(rect());
  box_->setFont(font());
  box_->setAccessibleName(name);
  setFocusProxy(box_);
  // Qt emits activated only for the user's choice, also when the same item is picked again.
  QObject::connect(box_, qOverload<int>(&QComboBox::activated), box_, [this](int) {
    if (OnChange) GuardedCall(OnChange);
  });
}

void TComboBox::SetItems(const QStringList& items) {
  const QSignalBlocker quiet(box_);
  box_->clear();
  box_->addItems(items);
  // After new items are set, no item is chosen and ItemIndex reads -1.
  box_->setCurrentIndex(-1);
}

int TComboBox::ItemCount() const { return box_->count(); }
int TComboBox::ItemIndex() const { return box_->currentIndex(); }

void TComboBox::SetItemIndex(int index) {
  const QSignalBlocker quiet(box_);
  box_->setCurrentIndex(index >= 0 && index < box_->count() ? index : -1);
}

QString TComboBox::Text() const { return box_->currentText(); }

void TComboBox::resizeEvent(QResizeEvent* e) {
  TControl::resizeEvent(e);
  box_->setGeometry(rect());
}

void TComboBox::FontChanged() { box_->setFont(font()); }

namespace {
struct NamedColor {
  const char* name;
  TColor color;
};
const NamedColor kColors[] = {
    {"黑色", clBlack},   {"褐红", clMaroon},  {"绿色", clGreen}, {"橄榄", clOlive},      {"藏青", clNavy},
    {"紫色", clPurple},  {"青色", clTeal},    {"灰色", clGray},  {"银色", clSilver},     {"红色", clRed},
    {"酸橙", clLime},    {"黄色", clYellow},  {"蓝色", clBlue},  {"紫红", clFuchsia},    {"浅绿", clAqua},
    {"白色", clWhite},   {"按钮面", clBtnFace}, {"中灰", clMedGray}, {"按钮高亮", clBtnHighlight},
    {"三维亮面", cl3DLight},
};

QIcon Swatch(TColor color) {
  QPixmap pixmap(14, 14);
  pixmap.fill(ToQColor(color));
  QPainter p(&pixmap);
  p.setPen(Qt::black);
  p.drawRect(0, 0, 13, 13);
  return QIcon(pixmap);
}
}  // namespace

TColorBox::TColorBox(QWidget* parent, const QString& name) : TComboBox(parent, name) {
  const QSignalBlocker quiet(box_);
  // The colour is stored as an int in the item data, which IndexOf and Selected read back.
  for (const auto& c : kColors) box_->addItem(Swatch(c.color), QString::fromUtf8(c.name), QVariant(int(c.color)));
  // The table's first colour is selected at the start.
  box_->setCurrentIndex(0);
}

int TColorBox::IndexOf(TColor color) const {
  for (int i = 0; i < box_->count(); ++i) {
    if (TColor(box_->itemData(i).toInt()) == color) return i;
  }
  return -1;
}

TColor TColorBox::Selected() const {
  const int i = box_->currentIndex();
  // With no choice, clBlack is returned.
  return i < 0 ? clBlack : TColor(box_->itemData(i).toInt());
}

void TColorBox::SetSelected(TColor color) {
  int i = IndexOf(color);
  // IndexOf finds an earlier custom entry too, so a colour is added at most once.
  if (i < 0) {
    const QSignalBlocker quiet(box_);
    box_->addItem(Swatch(color), QStringLiteral("自定义"), QVariant(int(color)));
    i = box_->count() - 1;
  }
  SetItemIndex(i);
}

TTrackBar::TTrackBar(QWidget* parent, const QString& name) : TControl(parent, name), slider_(new QSlider(Qt::Horizontal, this)) {
  slider_->setGeometry(rect());
  slider_->setTickPosition(QSlider::TicksBelow);
  slider_->setAccessibleName(name);
  setFocusProxy(slider_);
  QObject::connect(slider_, &QSlider::valueChanged, slider_, [this](int) {
    if (OnChange) GuardedCall(OnChange);
  });
}

int TTrackBar::Min() const { return slider_->minimum(); }
int TTrackBar::Max() const { return slider_->maximum(); }

void TTrackBar::SetRange(int min, int max) {
  const QSignalBlocker quiet(slider_);
  slider_->setRange(min, max);
  // The page step is read from PageSize only here, so changing PageSize takes effect at the next
  // SetRange.
  slider_->setPageStep(PageSize);
}

int TTrackBar::Position() const { return slider_->value(); }

void TTrackBar::SetPosition(int value) {
  // Example: with range 0..10, SetPosition(15) sets 10; if the slider is already at 10, nothing
  // happens and OnChange is not called.
  const int v = std::clamp(value, Min(), Max());
  if (v == slider_->value()) return;
  {
    const QSignalBlocker quiet(slider_);
    slider_->setValue(v);
  }
  if (OnChange) OnChange();
}

void TTrackBar::resizeEvent(QResizeEvent* e) {
  TControl::resizeEvent(e);
  slider_->setGeometry(rect());
}

}  // namespace morva
