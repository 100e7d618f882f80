#include "platform/chart.h"

#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QToolTip>

namespace morva {

TChart::TChart(QWidget* parent, const QString& name)
    : TControl(parent, name), chart_(new QChart()), view_(new QChartView(chart_, this)) {
  view_->setRenderHint(QPainter::Antialiasing);
  view_->setGeometry(rect());
  view_->setAccessibleName(name);
  view_->setFrameShape(QFrame::NoFrame);
  chart_->setAnimationOptions(QChart::NoAnimation);
}

void TChart::PopUpHint() {
  if (ShowHint() && !Hint().isEmpty()) QToolTip::showText(QCursor::pos(), Hint(), view_);
}

void TChart::resizeEvent(QResizeEvent* e) {
  TControl::resizeEvent(e);
  view_->setGeometry(rect());
}

}  // namespace morva
