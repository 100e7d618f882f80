/*
 * TChart forwards every setting to a ChartContent made by a factory that is looked up once per
 * process in a separately loaded library. Content() creates the content on the first setter call,
 * while getters only read content_, so a chart that was never set returns empty values. Series
 * handles are counted here in the order they are added. Value marks are text items parented to the
 * content's canvas and positioned by PlaceMarks, again each time the plot area changes. Scale and
 * view geometry are handed to the content when it is made and on each later change.
 */
#include "platform/chart.h"

#include <QCursor>
#include <QGraphicsSimpleTextItem>
#include <QLibrary>
#include <QToolTip>
#include <algorithm>

#include "platform/dispatch.h"
#include "platform/paths.h"

namespace morva {

namespace {

// Set before the lookup, so a failed load is not tried again until SetChartModulePath clears it.
bool g_moduleTried = false;
ChartModuleFactory g_factory = nullptr;

// Loads the module once; it stays loaded to the end of the process, as the charts it made live on.
ChartModuleFactory ChartFactory() {
  if (!g_moduleTried) {
    g_moduleTried = true;
    const QString path = ModulePath(ProgramModule::Charts);
    QLibrary module(path);
    g_factory = reinterpret_cast<ChartModuleFactory>(module.resolve(kChartModuleFactory));
    if (!g_factory) {
      qWarning("charts: the chart module %s can't be used (%s); the charts stay empty", qPrintable(path),
               qPrintable(module.errorString()));
    }
  }
  return g_factory;
}

}  // namespace

void SetChartModulePath(const QString& path) {
  SetModulePath(ProgramModule::Charts, path);
  // Resetting lets the next Content() call look in the new place. Charts that already tried keep
  // their content, or their lack of it, because their contentTried_ stays set.
  g_moduleTried = false;
  g_factory = nullptr;
}

std::vector<QRectF> PlaceMarks(const std::vector<QPointF>& anchors, const std::vector<QSizeF>& sizes,
                               const QRectF& bounds, qreal gap) {
  std::vector<QRectF> placed;
  placed.reserve(anchors.size());
  // The first placed box that r covers, if any.
  auto covered = [&placed](const QRectF& r) -> const QRectF* {
    for (const QRectF& p : placed) {
      if (p.intersects(r)) return &p;
    }
    return nullptr;
  };
  for (size_t i = 0; i < anchors.size() && i < sizes.size(); ++i) {
    const QSizeF size = sizes[i];
    // Centres the box over its anchor, then keeps it inside the left and right bounds; a box wider
    // than the bounds starts at bounds.left. With anchor x 5, width 20 and bounds 0..100, the left
    // edge of -5 is pulled to 0.
    const qreal left =
        std::max(bounds.left(), std::min(anchors[i].x() - size.width() / 2, bounds.right() - size.width()));
    QRectF above(QPointF(left, anchors[i].y() - gap - size.height()), size);
    while (const QRectF* p = covered(above)) above.moveBottom(p->top() - 1);
    if (above.top() >= bounds.top()) {
      placed.push_back(above);
      continue;
    }
    QRectF below(QPointF(left, anchors[i].y() + gap), size);
    while (const QRectF* p = covered(below)) below.moveTop(p->bottom() + 1);
    if (below.bottom() <= bounds.bottom()) {
      placed.push_back(below);
      continue;
    }
    // No free place on either side: the nearest place above, inside the bounds.
    QRectF fallback(QPointF(left, anchors[i].y() - gap - size.height()), size);
    if (fallback.top() < bounds.top()) fallback.moveTop(bounds.top());
    // This fallback can overlap earlier boxes. Boxes are returned only for as many entries as both
    // vectors have.
    placed.push_back(fallback);
  }
  return placed;
}

TChart::TChart(QWidget* parent, const QString& name) : TControl(parent, name) {}

TChart::~TChart() = default;

ChartContent* TChart::Content() {
  if (contentTried_) return content_.get();
  // Set first, so a missing module or a failed creation is tried only once per chart, and later
  // calls return null at once.
  contentTried_ = true;
  const ChartModuleFactory create = ChartFactory();
  if (!create) return nullptr;
  content_.reset(create(this));
  if (!content_) {
    qWarning("charts: the chart module made no chart; %s stays empty", qPrintable(Name()));
    return nullptr;
  }
  QWidget* view = content_->View();
  view->setAccessibleName(Name());
  view->setGeometry(rect());
  // The view takes the control's place in the focus chain, as if it had been made with the control.
  QWidget::setTabOrder(this, view);
  view->show();
  // A scale set before the content existed is handed over now.
  if (scale_ != 1) content_->SetScale(scale_);
  // Marks are placed again whenever the plot area moves or changes size.
  content_->OnPlotAreaChanged = [this] { PlaceValueMarks(); };
  content_->OnPointClicked = [this](ChartSeries series, const QPointF& value) {
    if (OnPointClick) GuardedCall([&] { OnPointClick(series, value); });
  };
  return content_.get();
}

void TChart::SetTitle(const QString& text, const QFont& font) {
  if (ChartContent* c = Content()) c->SetTitle(text, font);
}

void TChart::SetLegendVisible(bool on) {
  if (ChartContent* c = Content()) c->SetLegendVisible(on);
}

void TChart::SetLegendAlignment(Qt::Alignment alignment) {
  if (ChartContent* c = Content()) c->SetLegendAlignment(alignment);
}

void TChart::SetLegendFont(const QFont& font) {
  if (ChartContent* c = Content()) c->SetLegendFont(font);
}

void TChart::SetLegendMarkerColour(ChartSeries series, const QColor& colour) {
  if (ChartContent* c = Content()) c->SetLegendMarkerColour(series, colour);
}

void TChart::SetCategories(const QStringList& categories) {
  if (ChartContent* c = Content()) c->SetCategories(categories);
}

QStringList TChart::Categories() const { return content_ ? content_->Categories() : QStringList(); }

void TChart::SetCategoryTitle(const QString& text, const QFont& font) {
  if (ChartContent* c = Content()) c->SetCategoryTitle(text, font);
}

void TChart::SetCategoryLabelsFont(const QFont& font) {
  if (ChartContent* c = Content()) c->SetCategoryLabelsFont(font);
}

void TChart::SetValueRange(qreal min, qreal max) {
  if (ChartContent* c = Content()) c->SetValueRange(min, max);
}

void TChart::SetValueLabelFormat(const QString& format) {
  if (ChartContent* c = Content()) c->SetValueLabelFormat(format);
}

ChartSeries TChart::AddLineSeries(const LineLook& look) {
  if (ChartContent* c = Content()) c->AddLineSeries(look);
  // The handle is counted even without content, so handle numbers still follow the order of the
  // calls.
  return ChartSeries{seriesCount_++};
}

void TChart::SetPoints(ChartSeries series, const QList<QPointF>& points) {
  if (ChartContent* c = Content()) c->SetPoints(series, points);
}

void TChart::SetPointLook(ChartSeries series, int index, const QColor& colour, qreal size) {
  if (ChartContent* c = Content()) c->SetPointLook(series, index, colour, size);
}

QList<QPointF> TChart::Points(ChartSeries series) const { return content_ ? content_->Points(series) : QList<QPointF>(); }

QColor TChart::PointColour(ChartSeries series, int index) const {
  return content_ ? content_->PointColour(series, index) : QColor();
}

QString TChart::SeriesName(ChartSeries series) const { return content_ ? content_->SeriesName(series) : QString(); }

ChartSeries TChart::AddColouredBars(int places) {
  if (ChartContent* c = Content()) c->AddColouredBars(places);
  return ChartSeries{seriesCount_++};
}

void TChart::SetBarWidth(ChartSeries series, qreal width) {
  if (ChartContent* c = Content()) c->SetBarWidth(series, width);
}

void TChart::SetBarColour(ChartSeries series, int place, const QColor& colour) {
  if (ChartContent* c = Content()) c->SetBarColour(series, place, colour);
}

void TChart::SetBarValue(ChartSeries series, int place, qreal value) {
  if (ChartContent* c = Content()) c->SetBarValue(series, place, value);
}

QList<qreal> TChart::BarValues(ChartSeries series) const { return content_ ? content_->BarValues(series) : QList<qreal>(); }

QPoint TChart::PositionOf(ChartSeries series, const QPointF& value) const {
  if (!content_) return {};
  QWidget* view = content_->View();
  // Converts the value to chart coordinates, then to the view's, then maps from the view into this
  // control. Returns a default QPoint when there is no content.
  return view->mapTo(this, content_->ViewPoint(content_->Position(series, value)));
}

void TChart::SetValueMarks(const std::vector<ValueMark>& marks) {
  // The old mark items are deleted before the new marks replace them.
  for (QGraphicsSimpleTextItem* item : markItems_) delete item;
  markItems_.clear();
  // The marks are kept even without content, but then no items are made for them.
  marks_ = marks;
  ChartContent* c = Content();
  if (!c) return;
  for (const ValueMark& m : marks_) {
    auto* item = new QGraphicsSimpleTextItem(m.text, c->Canvas());
    item->setFont(m.font);
    item->setBrush(m.color);
    item->setZValue(100);  // over the series
    item->setVisible(marksVisible_);
    markItems_.push_back(item);
  }
  PlaceValueMarks();
}

void TChart::SetValueMarksVisible(bool on) {
  marksVisible_ = on;
  for (QGraphicsSimpleTextItem* item : markItems_) item->setVisible(on);
}

std::vector<std::pair<QString, QRectF>> TChart::ValueMarkRects() const {
  std::vector<std::pair<QString, QRectF>> out;
  for (const QGraphicsSimpleTextItem* item : markItems_) {
    // The chart fills the control, drawn at the control's scale.
    out.emplace_back(item->text(), QRectF(item->pos() * scale_, item->boundingRect().size() * scale_));
  }
  return out;
}

void TChart::ScaleContent(double factor) {
  scale_ = factor;
  if (content_) content_->SetScale(factor);  // else the content takes it when it is made
}

void TChart::PlaceValueMarks() {
  // Items exist only once content was made, so content_ is non-null past this check, and
  // markItems_ holds one item per entry of marks_.
  if (markItems_.empty()) return;
  std::vector<QPointF> anchors;
  std::vector<QSizeF> sizes;
  for (size_t i = 0; i < marks_.size(); ++i) {
    anchors.push_back(content_->Position(marks_[i].series, marks_[i].value));
    sizes.push_back(markItems_[i]->boundingRect().size());
  }
  // Placed within the chart's own size, 3 pixels from their points, in the canvas's coordinates.
  const std::vector<QRectF> places = PlaceMarks(anchors, sizes, QRectF(QPointF(0, 0), content_->Size()), 3);
  for (size_t i = 0; i < places.size(); ++i) markItems_[i]->setPos(places[i].topLeft());
}

void TChart::PopUpHint() {
  // The tooltip belongs to the chart's view when it exists, and to the control otherwise.
  if (ShowHint() && !Hint().isEmpty()) QToolTip::showText(QCursor::pos(), Hint(), content_ ? content_->View() : this);
}

void TChart::resizeEvent(QResizeEvent* e) {
  TControl::resizeEvent(e);
  // Keeps the view filling the control.
  if (content_) content_->View()->setGeometry(rect());
}

}  // namespace morva
