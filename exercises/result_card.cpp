/*
 * Builds the result card's widgets on a window, centres the card in the area above the bottom bar,
 * and narrows the value and note fonts until each line fits before the card's rule.
 * BuildResultCard must run first, because ShowResultCard and FitResultCardLines work through the
 * pointers it fills in. FitResultCardLines also reads each label's left edge, which is set at
 * build time.
 */
#include "exercises/result_card.h"

#include <QFontMetrics>

#include "services/window_pictures.h"

namespace morva {

namespace {
// The right edge of the card's dashed rules: every line of the card ends before it.
constexpr int kCardRuleRight = 440;

// Each card label starts at 10 by 10. Only its left and top matter later, since FitOnCard measures
// from Left().
TLabel* CardLabel(QWidget* parent, const char* name, int left, int top, const QString& caption, const TFont& font) {
  auto* label = new TLabel(parent, QString::fromLatin1(name));
  label->SetFont(font);
  label->SetBounds(left, top, 10, 10);
  label->SetCaption(caption);
  return label;
}

// Shrinks the label's font until its text ends before the rule's right edge.
void FitOnCard(TLabel* label, int fullSize) {
  TFont font = label->Font();
  // Starting from the full size each time lets a shorter caption on a later card grow back instead
  // of keeping an earlier shrunk size.
  font.Size = fullSize;
  // Stops at 10 points even if the text still runs past the rule. Example: a value at left 284 has
  // 156 px before the rule at 440, so the size drops one point at a time until the caption's
  // advance is at most 156.
  while (font.Size > 10 &&
         QFontMetrics(font.ToQFont()).horizontalAdvance(label->Caption()) > kCardRuleRight - label->Left()) {
    --font.Size;
  }
  label->SetFont(font);
}
}  // namespace

void BuildResultCard(ResultCard& c, QWidget* window, int valueLeft, const TFont& valueFont, const TFont& noteFont) {
  c.Panel27 = new TPanel(window, "Panel27");
  c.Panel27->SetVisible(false);
  c.Image8 = new TImage(c.Panel27, "Image8");
  c.Image8->Stretch = true;
  c.Image8->SetPicture(WindowPicture("TForm3.Image8", QSize(1280, 800)));
  // The backdrop picture is stretched over the whole panel, whatever its stored size.
  c.Image8->SetAlign(TAlign::alClient);

  c.Panel28 = new TPanel(c.Panel27, "Panel28");
  // The card's fixed 469 by 349 is the size ShowResultCard centres.
  c.Panel28->SetBounds(0, 0, 469, 349);
  c.Image9 = new TImage(c.Panel28, "Image9");
  c.Image9->Stretch = true;
  c.Image9->SetPicture(WindowPicture("TForm3.Image9", QSize(469, 349)));
  c.Image9->SetAlign(TAlign::alClient);

  c.Label20 = new TLabel(c.Panel28, "Label20");
  c.Label20->AutoSize = false;
  c.Label20->Alignment = TAlignment::taCenter;
  c.Label20->Layout = TTextLayout::tlCenter;
  c.Label20->SetFont(WindowFont("宋体", 21, clNavy, true));
  // The title band is centred both ways; the caller sets its caption.
  c.Label20->SetBounds(26, 25, 415, 40);

  const TFont caption = WindowFont("宋体", 20, clWindowText);
  // Each row pairs a caption at left 70 with a value at valueLeft, rows 38 px apart. The value
  // labels start empty for the caller to fill.
  c.Label19 = CardLabel(c.Panel28, "Label19", 70, 109, QStringLiteral("你的成绩:"), caption);
  c.Label21 = CardLabel(c.Panel28, "Label21", valueLeft, 104, QString(), valueFont);
  c.Label23 = CardLabel(c.Panel28, "Label23", 70, 147, QStringLiteral("正确数:"), caption);
  c.Label24 = CardLabel(c.Panel28, "Label24", valueLeft, 142, QString(), valueFont);
  c.Label25 = CardLabel(c.Panel28, "Label25", 70, 185, QStringLiteral("错误数:"), caption);
  c.Label26 = CardLabel(c.Panel28, "Label26", valueLeft, 180, QString(), valueFont);
  c.Label22 = CardLabel(c.Panel28, "Label22", 70, 226, QString(), noteFont);
}

void ShowResultCard(const ResultCard& c, int width, int heightAboveBar) {
  c.Panel27->SetBounds(0, 0, width, heightAboveBar);
  // Example: a 1280-wide window with 700 px above the bar puts the card at (405, 175).
  c.Panel28->SetBounds((width - c.Panel28->Width()) / 2, (heightAboveBar - c.Panel28->Height()) / 2,
                       c.Panel28->Width(), c.Panel28->Height());
  c.Panel27->SetVisible(true);
  // Raised last, so the backdrop covers controls that were placed on the window after the card was
  // built.
  c.Panel27->BringToFront();
}

void FitResultCardLines(const ResultCard& c, int valueSize, int noteSize) {
  // Only the three values and the note shrink; the fixed captions and the title keep their fonts.
  for (TLabel* value : {c.Label21, c.Label24, c.Label26}) FitOnCard(value, valueSize);
  FitOnCard(c.Label22, noteSize);
}

}  // namespace morva
