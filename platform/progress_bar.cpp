/*
 * Wraps a QProgressBar without text that fills the control; 64-bit maximum and position values are
 * shifted right by one shared amount so that they fit the bar's int range.
 */
#include "platform/progress_bar.h"

#include <QProgressBar>
#include <climits>

namespace morva {

TProgressBar::TProgressBar(QWidget* parent, const QString& name) : TControl(parent, name), bar_(new QProgressBar(this)) {
  bar_->setTextVisible(false);
  bar_->setRange(0, 100);
  bar_->setValue(0);
  bar_->setGeometry(rect());
  bar_->setAccessibleName(name);
}

int TProgressBar::Position() const { return int(qint64(bar_->value()) << shift_); }
void TProgressBar::SetMin(int v) { bar_->setMinimum(v); }

void TProgressBar::SetMax(qint64 v) {
  shift_ = 0;
  while ((v >> shift_) > INT_MAX) ++shift_;
  bar_->setMaximum(int(v >> shift_));
}

void TProgressBar::SetPosition(qint64 v) {
  const qint64 scaled = v >> shift_;
  // After scaling, the position is clamped into the bar's range.
  bar_->setValue(int(std::clamp<qint64>(scaled, bar_->minimum(), bar_->maximum())));
}

void TProgressBar::resizeEvent(QResizeEvent* e) {
  TControl::resizeEvent(e);
  bar_->setGeometry(rect());
}

}  // namespace morva
