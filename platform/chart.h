// A chart control: a QChartView filling the control, with the chart it shows. The window code builds
// its series on Chart() with the Qt Charts vocabulary; the control gives it the common control
// vocabulary (bounds, visibility, hint) and a hint shown at the pointer while ShowHint is on.
#pragma once

#include "platform/controls.h"

class QChart;
class QChartView;

namespace morva {

class TChart : public TControl {
  Q_OBJECT
 public:
  explicit TChart(QWidget* parent = nullptr, const QString& name = {});
  QChart* Chart() const { return chart_; }
  QChartView* View() const { return view_; }
  // Shows the hint text beside the pointer now (when ShowHint is on).
  void PopUpHint();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QChart* chart_;
  QChartView* view_;
};

}  // namespace morva
