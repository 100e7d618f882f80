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
  if (!shape.drawn) return;
  switch (shape.kind) {
    case FigureKind::Ellipse: painter.drawEllipse(shape.bounds); break;
    case FigureKind::Rectangle: painter.drawRect(shape.bounds); break;
    case FigureKind::Polygon: painter.drawPolygon(shape.polygon); break;
  }
}
}  // namespace

void TForm8::ShowExpandingFigure(int mode) {
  const int run = BeginDrill();
  SpeedButton1->SetVisible(false);
  Image1->SetVisible(false);
  Image3->SetVisible(false);
  Button1->SetVisible(false);
  Bevel1->SetVisible(false);
  Label1->SetVisible(false);
  Panel1->SetVisible(false);
  Image2->SetVisible(true);

  // Shown transparent, so the last drill's surface never flashes up before the white one.
  SetAlphaBlend(true);
  SetAlphaBlendValue(0);
  Show();
  PlaceBars();
  Panel13->SetVisible(true);
  StartClock(kFigureLeadInSeconds);
  Image2->PrepareCanvas();
  Image2->Fill(Qt::white);
  SetAlphaBlendValue(255);
  Panel19->SetVisible(true);
  Button2->SetVisible(true);

  WaitWhile(run, [this] { return Timer1.Enabled(); });
  if (Superseded(run)) return;
  ShowCountdown(0);

  if (Running(run)) {
    FRoundCount = 0;
    FFigureMode = mode;
    FFigureSize = kFigureStartSize;
    DrawFigure(FFigureSize);
    tmr1.SetTag(0);
    tmr1.SetEnabled(true);
    WaitWhile(run, [this] { return tmr1.Enabled(); });
    if (Superseded(run)) return;
    tmr1.SetEnabled(false);
  }
  Image2->SetVisible(false);
  if (Visible()) Close();
}

void TForm8::tmr1Timer() {
  FigureCycle cycle{int(tmr1.Tag()), FFigureSize, FRoundCount};
  const FigureTick tick = AdvanceFigureClock(cycle);
  tmr1.SetTag(cycle.tick);
  FFigureSize = cycle.size;
  FRoundCount = cycle.rounds;
  if (tick.grow) {
    ShowCountdown(tick.countdown);
    PlayBeepSound();
    DrawFigure(FFigureSize);
  }
  if (tick.reset) {
    Image2->Fill(Qt::white);
    DrawFigure(FFigureSize);
  }
  if (tick.stop) tmr1.SetEnabled(false);
}

void TForm8::DrawFigure(int size) {
  switch (FFigureMode) {
    case 1: DrawSquareFigure(size); break;
    case 2: DrawDiamondFigure(size); break;
    default: DrawCircleFigure(size); break;
  }
}

namespace {
void PaintFigure(TCanvasImage& surface, int mode, int size) {
  surface.PrepareCanvas();
  QImage& canvas = surface.Canvas();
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

void TForm8::DrawCircleFigure(int s) { PaintFigure(*Image2, 0, s); }
void TForm8::DrawSquareFigure(int s) { PaintFigure(*Image2, 1, s); }
void TForm8::DrawDiamondFigure(int s) { PaintFigure(*Image2, 2, s); }

}  // namespace morva
