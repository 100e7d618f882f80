// The expanding figures: after a three-second lead-in a black outline grows from the centre of the
// white window, a step a second with a beat, holds, and starts small again; four cycles, with a small
// solid figure of the same shape marking the centre throughout.
#include <QPainter>

#include "exercises/drill_window.h"
#include "exercises/drills/drill_schedule.h"
#include "exercises/drills/figure_geometry.h"
#include "services/sounds.h"

namespace morva {

namespace {
void DrawShape(QPainter& painter, const FigureShape& shape) {
  // A shape marked as not drawn paints nothing; the diamond's outline at the start size 20 is one
  // such shape.
  if (!shape.drawn) return;
  switch (shape.kind) {
    case FigureKind::Ellipse: painter.drawEllipse(shape.bounds); break;
    case FigureKind::Rectangle: painter.drawRect(shape.bounds); break;
    case FigureKind::Polygon: painter.drawPolygon(shape.polygon); break;
  }
}
}  // namespace

void DrillWindow::ShowExpandingFigure(int mode) {
  const int run = BeginDrill();
  previousButton_->SetVisible(false);
  pictureView_->SetVisible(false);
  textSurface_->SetVisible(false);
  nextButton_->SetVisible(false);
  projectionFrame_->SetVisible(false);
  projectionHint_->SetVisible(false);
  wordGroupPanel_->SetVisible(false);
  figureSurface_->SetVisible(true);

  // Shown transparent, so the last drill's surface never flashes up before the white one.
  SetAlphaBlend(true);
  SetAlphaBlendValue(0);
  Show();
  PlaceBars();
  countdownBox_->SetVisible(true);
  StartClock(kFigureLeadInSeconds);
  // The canvas is sized and filled only after Show and PlaceBars, so it takes the control's size
  // at that point, and the window becomes opaque only after the white fill.
  figureSurface_->PrepareCanvas();
  figureSurface_->Fill(Qt::white);
  SetAlphaBlendValue(255);
  buttonBar_->SetVisible(true);
  backButton_->SetVisible(true);

  WaitWhile(run, [this] { return drillClock_.Enabled(); });
  // When Superseded(run) holds, the method returns without hiding the surface or closing the
  // window.
  if (Superseded(run)) return;
  ShowCountdown(0);

  // When the run has stopped during the lead-in, no figure is drawn and the window closes.
  if (Running(run)) {
    // TickFigureClock reads these fields, so they are reset before the clock starts; figureMode_
    // must be set before DrawFigure, which picks the shape from it.
    roundCount_ = 0;
    figureMode_ = mode;
    figureSize_ = kFigureStartSize;
    DrawFigure(figureSize_);
    figureTick_ = 0;
    figureClock_.SetEnabled(true);
    WaitWhile(run, [this] { return figureClock_.Enabled(); });
    if (Superseded(run)) return;
    // The wait can also end on a stop while the figure clock is still enabled.
    figureClock_.SetEnabled(false);
  }
  figureSurface_->SetVisible(false);
  if (Visible()) Close();
}

void DrillWindow::TickFigureClock() {
  // The state makes a round trip through FigureCycle, so AdvanceFigureClock stays free of widgets.
  FigureCycle cycle{figureTick_, figureSize_, roundCount_};
  const FigureTick tick = AdvanceFigureClock(cycle);
  figureTick_ = cycle.tick;
  figureSize_ = cycle.size;
  roundCount_ = cycle.rounds;
  // Growing needs no erase: the new outline is filled white and covers the smaller one, and the
  // centre mark is painted again on top.
  if (tick.grow) {
    ShowCountdown(tick.countdown);
    PlayBeepSound();
    DrawFigure(figureSize_);
  }
  if (tick.reset) {
    // A reset shrinks the figure, so the whole surface is cleared first.
    figureSurface_->Fill(Qt::white);
    DrawFigure(figureSize_);
  }
  if (tick.stop) figureClock_.SetEnabled(false);
}

void DrillWindow::DrawFigure(int size) {
  switch (figureMode_) {
    case 1: DrawSquareFigure(size); break;
    case 2: DrawDiamondFigure(size); break;
    default: DrawCircleFigure(size); break;
  }
}

namespace {
void PaintFigure(TCanvasImage& surface, int mode, int size) {
  surface.PrepareCanvas();
  QImage& canvas = surface.Canvas();
  // Example: an 800-by-600 canvas and size 60 give a circle in RectLTRB(340, 240, 460, 360) about
  // the centre (400, 300).
  const int cx = canvas.width() / 2;
  const int cy = canvas.height() / 2;
  QPainter painter(&canvas);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 4));
  painter.setBrush(Qt::white);
  const FigureShape outline = FigureOutline(mode, size, cx, cy);
  DrawShape(painter, outline);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::black);
  const FigureShape mark = FigureCentreMark(mode, cx, cy);
  DrawShape(painter, mark);
  painter.end();
  surface.Changed(outline.drawn ? outline.bounds.united(mark.bounds) : mark.bounds);
}
}  // namespace

void DrillWindow::DrawCircleFigure(int s) { PaintFigure(*figureSurface_, 0, s); }
void DrillWindow::DrawSquareFigure(int s) { PaintFigure(*figureSurface_, 1, s); }
void DrillWindow::DrawDiamondFigure(int s) { PaintFigure(*figureSurface_, 2, s); }

}  // namespace morva
