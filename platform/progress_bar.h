// A progress bar (QProgressBar) with Min, Max and Position.
#pragma once

#include "platform/controls.h"

class QProgressBar;

namespace morva {

class TProgressBar : public TControl {
  Q_OBJECT
 public:
  explicit TProgressBar(QWidget* parent = nullptr, const QString& name = {});
  int Position() const;
  void SetMin(int v);
  // Byte counts of large files may not fit an int: they are scaled down together with Position.
  void SetMax(qint64 v);
  void SetPosition(qint64 v);
  QProgressBar* Bar() const { return bar_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QProgressBar* bar_;
  int shift_ = 0;  // Max and Position are divided by 2^shift_ to fit the bar
};

}  // namespace morva
