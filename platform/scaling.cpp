#include "platform/scaling.h"

#include <QFontInfo>
#include <algorithm>
#include <cmath>

#include "platform/button_group.h"
#include "platform/containers.h"
#include "platform/controls.h"

namespace morva {

namespace {
const char* const kFactorProperty = "morvaScaleFactor";

const char* const kDesignBoundsProperty = "morvaDesignBounds";
const char* const kDesignFontProperty = "morvaDesignFontPixels";

int Scaled(double v, double factor) { return int(std::lround(v * factor)); }

// The edges at the design size: remembered from the last scaling unless the program has moved the
// control since, so that going back to the design size gives exactly the design bounds.
// (The root is placed by its owner: only its size counts.)
QRectF DesignBounds(const TControl* c, double now, bool isRoot) {
  const QVariant stored = c->property(kDesignBoundsProperty);
  if (stored.isValid()) {
    const QRectF d = stored.toRectF();
    const QRect expected(QPoint(Scaled(d.left(), now), Scaled(d.top(), now)),
                         QPoint(Scaled(d.right(), now) - 1, Scaled(d.bottom(), now) - 1));
    if (isRoot ? QSize(Scaled(d.width(), now), Scaled(d.height(), now)) == c->size() : expected == c->geometry()) return d;
  }
  return QRectF(c->x() / now, c->y() / now, c->width() / now, c->height() / now);
}

// A design value (a metric or a font size) from what it is now, remembered under `key` in the same way.
double DesignValue(QObject* o, const char* key, int current, double now) {
  const QVariant stored = o->property(key);
  const double design = stored.isValid() && Scaled(stored.toDouble(), now) == current ? stored.toDouble() : current / now;
  o->setProperty(key, design);
  return design;
}

void ScaleFont(TControl* c, double now, double factor) {
  TFont font = c->Font();
  // The size in pixels as drawn now, whether it was given in points or pixels.
  const int pixels = font.Pixels > 0 ? font.Pixels : QFontInfo(font.ToQFont()).pixelSize();
  font.Pixels = std::max(1, Scaled(DesignValue(c, kDesignFontProperty, pixels, now), factor));
  c->SetFont(font);
}

void ScaleMetrics(TControl* c, double now, double factor) {
  auto scale = [c, now, factor](int& metric, const char* key) {
    metric = Scaled(DesignValue(c, key, metric, now), factor);
  };
  if (auto* bar = dynamic_cast<TToolBar*>(c)) {
    scale(bar->ButtonWidth, "morvaDesignButtonWidth");
    scale(bar->ButtonHeight, "morvaDesignButtonHeight");
  } else if (auto* group = dynamic_cast<TButtonGroup*>(c)) {
    scale(group->ButtonWidth, "morvaDesignButtonWidth");
    scale(group->ButtonHeight, "morvaDesignButtonHeight");
  } else if (auto* list = dynamic_cast<TCategoryButtons*>(c)) {
    scale(list->ButtonHeight, "morvaDesignButtonHeight");
    list->ButtonHeight = std::max(1, list->ButtonHeight);
    scale(list->ItemIndent, "morvaDesignItemIndent");
    scale(list->ItemRightMargin, "morvaDesignItemRightMargin");
    scale(list->ViewHeight, "morvaDesignViewHeight");
    list->ScrollTo(Scaled(list->ScrollOffset() / now, factor));
  }
}

// Bounds from the scaled edges, so that controls that touch keep touching. The root keeps its place.
void ScaleTree(TControl* c, double now, double factor, bool isRoot) {
  const QRectF design = DesignBounds(c, now, isRoot);
  const int left = isRoot ? c->x() : Scaled(design.left(), factor);
  const int top = isRoot ? c->y() : Scaled(design.top(), factor);
  const int right = isRoot ? left + Scaled(design.width(), factor) : Scaled(design.right(), factor);
  const int bottom = isRoot ? top + Scaled(design.height(), factor) : Scaled(design.bottom(), factor);
  c->SetBounds(left, top, std::max(0, right - left), std::max(0, bottom - top));
  c->setProperty(kDesignBoundsProperty, design);
  ScaleMetrics(c, now, factor);
  c->ScaleContent(factor);
  for (QObject* o : c->children()) {
    if (auto* child = dynamic_cast<TControl*>(o); child && !child->isWindow()) ScaleTree(child, now, factor, false);
  }
  // Fonts after the bounds: a label that sizes itself to its text does so at its new place.
  ScaleFont(c, now, factor);
}

void RealignTree(TControl* c) {
  c->Realign();
  for (QObject* o : c->children()) {
    if (auto* child = dynamic_cast<TControl*>(o); child && !child->isWindow()) RealignTree(child);
  }
}
}  // namespace

double FitFactor(QSize design, QSize area) {
  if (design.isEmpty() || area.isEmpty()) return 1.0;
  return std::min({1.0, double(area.width()) / design.width(), double(area.height()) / design.height()});
}

double ScaleFactorOf(const TControl* root) {
  const QVariant v = root->property(kFactorProperty);
  return v.isValid() ? v.toDouble() : 1.0;
}

void ScaleToFactor(TControl* root, double factor) {
  const double now = ScaleFactorOf(root);
  if (factor <= 0 || std::abs(factor - now) < 1e-6) return;
  ScaleTree(root, now, factor, true);
  RealignTree(root);
  root->setProperty(kFactorProperty, factor);
}

}  // namespace morva
