// The moving text: on a black screen white copies of a training text move toward a white centre mark
// and back (up and down, then left and right; or from the four corners), or a highlight runs outward
// along two copies of the text. A 60-second clock decides when each phase ends.
#include <QFontMetrics>
#include <QPainter>

#include "exercises/drill_window.h"
#include "exercises/drills/drill_schedule.h"
#include "exercises/drills/figure_geometry.h"
#include "exercises/drills/text_motion.h"
#include "platform/colors.h"
#include "platform/fonts.h"

namespace morva {

namespace {
// Selects the centre mark that PrepareTextSurface draws: the line across for up-down rows, the
// line down for columns and for the highlight, and the dot for corner copies.
enum CentreMark { kLineAcross = 0, kLineDown = 1, kDot = 2 };

// Built once on the first call and returned by reference, so the hook lambdas can hold the text
// for the whole phase.
const QString& LongText() {
  static const QString text = QString::fromUtf16(kLongSpanText);
  return text;
}
const QString& ShortText() {
  static const QString text = QString::fromUtf16(kShortSpanText);
  return text;
}

// One character (or the whole text) in its own black rectangle, clipped to it, at its top-left corner.
void DrawCell(QPainter& painter, const QRect& cell, const QString& text, const QColor& colour) {
  // The black fill clears the cell's previous glyph and colour before drawing; the clip keeps a
  // glyph from cutting into its neighbours.
  painter.fillRect(cell, Qt::black);
  painter.save();
  painter.setClipRect(cell);
  painter.setPen(colour);
  painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
  painter.restore();
}
}  // namespace

void DrillWindow::SetCanvasFont(int points, QSize cell) {
  canvasFont_ = MakeFont(QStringLiteral("微软雅黑"), points);
  // With no cell given, the font keeps the requested size.
  if (cell.isEmpty()) return;
  // On a small screen the cells of a line or a column can be smaller than the characters: the font
  // shrinks until a character fits its cell, so none cuts into the next or leaves the screen.
  while (points > 6) {
    // Example: with 40-pixel cells the font drops one point at a time until the reference
    // character's advance fits 40 pixels and its line height fits the cell height; it stops at 6
    // points whether or not it fits.
    const QFontMetrics metrics(canvasFont_);
    if (metrics.height() <= cell.height() && metrics.horizontalAdvance(QStringLiteral("宽")) <= cell.width()) return;
    canvasFont_ = MakeFont(QStringLiteral("微软雅黑"), --points);
  }
}

void DrillWindow::PrepareTextSurface(int mark) {
  // ShowSpanExpansion clears textSurfacePrepared_ before each phase, so only the first draw of a
  // phase blacks out the canvas and draws that phase's mark; later draws keep what is there.
  if (textSurfacePrepared_) return;
  textSurface_->PrepareCanvas();
  QImage& canvas = textSurface_->Canvas();
  canvas.fill(Qt::black);
  const int W = canvas.width();
  const int H = canvas.height();
  QPainter painter(&canvas);
  painter.setPen(QPen(Qt::white, 5));
  painter.setBrush(Qt::white);
  switch (mark) {
    case kLineAcross: painter.drawLine(0, H / 2, W, H / 2); break;
    case kLineDown: painter.drawLine(W / 2, 0, W / 2, H); break;
    // An 8-by-8 dot about the centre, drawn with a 5-pixel pen.
    default: painter.drawEllipse(QRect(QPoint(W / 2 - 4, H / 2 - 4), QPoint(W / 2 + 3, H / 2 + 3))); break;
  }
  painter.end();
  textSurface_->Changed();
  textSurfacePrepared_ = true;
}

void DrillWindow::ShowSpanExpansion(int mode) {
  // Mode 0 runs the up-down phase and then the left-right phase; any other mode runs the corner
  // phase and then the highlight phase. Both pairs share one 60-second clock, and the first phase
  // stops once 30 seconds remain, unless its passes have already ended.
  const int run = BeginDrill();
  pictureView_->SetVisible(false);
  figureSurface_->SetVisible(false);
  projectionFrame_->SetVisible(false);
  projectionHint_->SetVisible(false);
  wordGroupPanel_->SetVisible(false);
  previousButton_->SetVisible(false);
  nextButton_->SetVisible(false);
  countdownBox_->SetVisible(false);
  textSurface_->SetVisible(true);

  Show();
  PlaceBars();
  buttonBar_->SetVisible(false);
  backButton_->SetVisible(true);
  StartClock(kMovingTextSeconds);
  countdownBox_->SetVisible(true);
  textSurface_->PrepareCanvas();

  // A stop ends the running phase at once, and the next one does not start.
  textSurfacePrepared_ = false;
  if (mode == 0) {
    RunUpDownPhase(230);
  } else {
    RunCornerPhase(230);
  }
  if (Superseded(run)) return;
  if (Running(run)) {
    textSurfacePrepared_ = false;
    if (mode == 0) {
      RunLeftRightPhase(230);
    } else {
      RunHighlightPhase(430);
    }
    if (Superseded(run)) return;
  }
  // A phase can end before its clock runs out, for example after its passes, so the clock is
  // stopped here.
  drillClock_.SetEnabled(false);
  if (Visible()) Close();
}

namespace {
// The wait of a step; false when the drill has to end now.
bool StepWait(DrillWindow& form, int ms) {
  form.WaitMs(ms);
  return !form.StopRequested() && !Scheduler::Instance().Terminated();
}
}  // namespace

void DrillWindow::RunUpDownPhase(int stepMs) {
  const QString& text = LongText();
  // Each cell is as wide as the width divided by the character count and half the screen high,
  // since two rows share the screen.
  SetCanvasFont(48, QSize(textSurface_->Width() / int(text.size()), textSurface_->Height() / 2));
  // h is measured after the fit, so the rows' positions match the font that is drawn.
  const int h = QFontMetrics(canvasFont_).height();
  const int H = textSurface_->Height();
  PhaseHooks hooks;
  // The lambdas capture text, h and H by reference; these locals live until RunMovingPhase, the
  // only caller of the hooks, returns.
  hooks.erase = [&](int k) {
    const UpDownRows rows = UpDownAt(H, h, k);
    DrawVerticalText(rows.top, text, true);
    DrawVerticalText(rows.bottom, text, true);
  };
  hooks.draw = [&](int k) {
    const UpDownRows rows = UpDownAt(H, h, k);
    DrawVerticalText(rows.top, text, false);
    DrawVerticalText(rows.bottom, text, false);
  };
  hooks.clockHolds = [this] { return secondsLeft_ <= kMovingTextSeconds / 2; };
  hooks.wait = [this, stepMs] { return StepWait(*this, stepMs); };
  // Example: H = 600 and h = 40 give a limit of 250, so the rows close in to y = 250 and 310,
  // which puts 10 pixels on either side of the centre line at 300; they then open back out to k =
  // 1.
  RunMovingPhase(UpDownPhase(textSurface_->Width(), H, h), hooks);
}

void DrillWindow::RunLeftRightPhase(int stepMs) {
  const QString& text = LongText();
  // Each column is half the width wide, and each cell is as high as the height divided by the
  // character count.
  SetCanvasFont(48, QSize(textSurface_->Width() / 2, textSurface_->Height() / int(text.size())));
  const int w = QFontMetrics(canvasFont_).horizontalAdvance(QStringLiteral("宽"));
  const int W = textSurface_->Width();
  PhaseHooks hooks;
  hooks.erase = [&](int k) {
    const LeftRightColumns columns = LeftRightAt(W, w, k);
    DrawHorizontalText(columns.left, text, true);
    DrawHorizontalText(columns.right, text, true);
  };
  hooks.draw = [&](int k) {
    const LeftRightColumns columns = LeftRightAt(W, w, k);
    DrawHorizontalText(columns.left, text, false);
    DrawHorizontalText(columns.right, text, false);
  };
  // The second phase runs until the clock reaches zero.
  hooks.clockHolds = [this] { return secondsLeft_ <= 0; };
  hooks.wait = [this, stepMs] { return StepWait(*this, stepMs); };
  RunMovingPhase(LeftRightPhase(W, textSurface_->Height(), w), hooks);
}

void DrillWindow::RunCornerPhase(int stepMs) {
  // No cell is given, so the 24-point font is not shrunk.
  SetCanvasFont(24);
  const QString& text = ShortText();
  const QFontMetrics metrics(canvasFont_);
  const int tw = metrics.horizontalAdvance(text);
  const int th = metrics.height();
  const int W = textSurface_->Width();
  const int H = textSurface_->Height();
  // Each step erases or draws all four copies at step k.
  auto each = [&](int k, bool erase) {
    for (const QPoint& at : CornerCopiesAt(W, H, tw, th, k)) DrawCornerText(at.x(), at.y(), text, erase);
  };
  PhaseHooks hooks;
  hooks.erase = [&](int k) { each(k, true); };
  hooks.draw = [&](int k) { each(k, false); };
  hooks.clockHolds = [this] { return secondsLeft_ <= kMovingTextSeconds / 2; };
  hooks.wait = [this, stepMs] { return StepWait(*this, stepMs); };
  RunMovingPhase(CornerPhase(W, H, tw, th), hooks);
}

void DrillWindow::RunHighlightPhase(int stepMs) {
  SetCanvasFont(24);
  const QString& text = ShortText();
  HighlightHooks hooks;
  // This is read again before each pass: passes go on while the passes done are fewer than the
  // seconds left on the clock.
  hooks.passesAllowed = [this] { return secondsLeft_; };
  // Only the left copy's area is cleared; every cell of both copies is filled black again by
  // DrawCell when it is drawn.
  hooks.erase = [&] { DrawHighlightPair(text, 0, true); };
  hooks.draw = [&](int p) { DrawHighlightPair(text, p, false); };
  hooks.wait = [this, stepMs] { return StepWait(*this, stepMs); };
  RunHighlightPasses(int(text.size()), hooks);
}

void DrillWindow::DrawVerticalText(int y, const QString& text, bool erase) {
  PrepareTextSurface(kLineAcross);
  QImage& canvas = textSurface_->Canvas();
  const QFontMetrics metrics(canvasFont_);
  const int h = metrics.height();
  QPainter painter(&canvas);
  painter.setFont(canvasFont_);
  // RectLTRB makes the strip cover rows y to y + h - 1, the same rows as the drawn cells.
  const QRect line = RectLTRB(0, y, canvas.width(), y + h);
  if (erase) {
    painter.fillRect(line, Qt::black);
  } else {
    // Each character gets the reference character's width, so all cells are equal whatever the
    // glyph.
    const auto cells = LineCells(canvas.width(), int(text.size()), metrics.horizontalAdvance(QStringLiteral("宽")), h, y);
    for (size_t i = 0; i < cells.size(); ++i) DrawCell(painter, cells[i], text.mid(qsizetype(i), 1), Qt::white);
  }
  painter.end();
  textSurface_->Changed(line);
}

void DrillWindow::DrawHorizontalText(int x, const QString& text, bool erase) {
  PrepareTextSurface(kLineDown);
  QImage& canvas = textSurface_->Canvas();
  const QFontMetrics metrics(canvasFont_);
  const int w = metrics.horizontalAdvance(QStringLiteral("宽"));
  QPainter painter(&canvas);
  painter.setFont(canvasFont_);
  const QRect column = RectLTRB(x, 0, x + w, canvas.height());
  if (erase) {
    painter.fillRect(column, Qt::black);
  } else {
    const auto cells = ColumnCells(canvas.height(), int(text.size()), w, metrics.height(), x);
    for (size_t i = 0; i < cells.size(); ++i) DrawCell(painter, cells[i], text.mid(qsizetype(i), 1), Qt::white);
  }
  painter.end();
  textSurface_->Changed(column);
}

void DrillWindow::DrawCornerText(int x, int y, const QString& text, bool erase) {
  PrepareTextSurface(kDot);
  const QFontMetrics metrics(canvasFont_);
  // The box spans the whole text, which is drawn as one cell.
  const QRect box = RectLTRB(x, y, x + metrics.horizontalAdvance(text), y + metrics.height());
  QPainter painter(&textSurface_->Canvas());
  painter.setFont(canvasFont_);
  if (erase) {
    painter.fillRect(box, Qt::black);
  } else {
    DrawCell(painter, box, text, Qt::white);
  }
  painter.end();
  textSurface_->Changed(box);
}

void DrillWindow::DrawHighlightPair(const QString& text, int step, bool erase) {
  PrepareTextSurface(kLineDown);
  QImage& canvas = textSurface_->Canvas();
  const QFontMetrics metrics(canvasFont_);
  const int cx = canvas.width() / 2;
  const int cy = canvas.height() / 2;
  const int th = metrics.height();
  QPainter painter(&canvas);
  painter.setFont(canvasFont_);
  // Erasing covers only the left copy, measured with the whole text's width rather than the cells'
  // reference width.
  if (erase) {
    const QRect area = HighlightEraseRect(cx, cy, metrics.horizontalAdvance(text), th);
    painter.fillRect(area, Qt::black);
    painter.end();
    textSurface_->Changed(area);
    return;
  }
  const int n = int(text.size());
  // At step p the left copy lights character n - p - 1 and the right copy lights character p, so
  // the white runs outward from the centre on both sides; for example, n = 6 and p = 0 light the
  // left copy's last character and the right copy's first.
  const HighlightCells cells = HighlightPairCells(cx, cy, n, metrics.horizontalAdvance(QStringLiteral("单")), th, step);
  const QColor grey = ToQColor(clGrayText);
  for (int i = 0; i < n; ++i) {
    const QString ch = text.mid(i, 1);
    DrawCell(painter, cells.left[size_t(i)], ch, i == cells.leftLit ? QColor(Qt::white) : grey);
    DrawCell(painter, cells.right[size_t(i)], ch, i == cells.rightLit ? QColor(Qt::white) : grey);
  }
  painter.end();
  // The first left cell and the last right cell together span both copies.
  textSurface_->Changed(cells.left.front().united(cells.right.back()));
}

}  // namespace morva
