/*
 * Builds a result card's controls hidden on a window, centres and reveals it, and shrinks its
 * value and note fonts to fit. BuildResultCard must run first, since it fills the pointers that
 * the other two functions use. One table drives all three caption and value pairs, and its member
 * pointers let a loop fill scoreValue, rightCountValue and wrongCountValue.
 */
#include "views/result_card.h"

#include <QFontMetrics>

#include "services/window_pictures.h"

namespace morva {

namespace {
// The right edge of the card's dashed rules: every line of the card ends before it.
constexpr int kCardRuleRight = 440;

// A line of the card: its caption at the left and its value, 5 pixels higher, at the window's value
// column.
struct CardLine {
  const char* captionName;
  const char* valueName;
  const char* caption;
  int top;  // of the caption
  TLabel* ResultCard::*value;
};
// Each value label sits 5 pixels above its caption, so the score value stands at 104.
const CardLine kCardLines[] = {
    {"scoreCaption", "scoreValue", "你的成绩:", 109, &ResultCard::scoreValue},
    {"rightCountCaption", "rightCountValue", "正确数:", 147, &ResultCard::rightCountValue},
    {"wrongCountCaption", "wrongCountValue", "错误数:", 185, &ResultCard::wrongCountValue},
};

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
  // Starting from fullSize on every call lets a label shrunk earlier grow back when its text gets
  // shorter. The loop stops at size 10 even if the text is still too wide. For example, a label at
  // left 300 has 140 pixels before the rule.
  font.Size = fullSize;
  while (font.Size > 10 &&
         QFontMetrics(font.ToQFont()).horizontalAdvance(label->Caption()) > kCardRuleRight - label->Left()) {
    --font.Size;
  }
  label->SetFont(font);
}
}  // namespace

void BuildResultCard(ResultCard& c, QWidget* window, int valueLeft, const TFont& valueFont, const TFont& noteFont) {
  c.cardBackdrop = new TPanel(window, "cardBackdrop");
  c.cardBackdrop->SetVisible(false);
  c.cardBackdropPicture = new TImage(c.cardBackdrop, "cardBackdropPicture");
  c.cardBackdropPicture->Stretch = true;
  c.cardBackdropPicture->SetPicture(WindowPicture("exercise_score_backdrop", QSize(1280, 800)));
  c.cardBackdropPicture->SetAlign(TAlign::alClient);

  c.cardPanel = new TPanel(c.cardBackdrop, "cardPanel");
  c.cardPanel->SetBounds(0, 0, 469, 349);
  c.cardPicture = new TImage(c.cardPanel, "cardPicture");
  c.cardPicture->Stretch = true;
  c.cardPicture->SetPicture(WindowPicture("exercise_score_card", QSize(469, 349)));
  c.cardPicture->SetAlign(TAlign::alClient);

  c.cardTitle = new TLabel(c.cardPanel, "cardTitle");
  c.cardTitle->AutoSize = false;
  c.cardTitle->Alignment = TAlignment::taCenter;
  c.cardTitle->Layout = TTextLayout::tlCenter;
  c.cardTitle->SetFont(WindowFont("宋体", 21, clNavy, true));
  c.cardTitle->SetBounds(26, 25, 415, 40);

  const TFont captionFont = WindowFont("宋体", 20, clWindowText);
  for (const CardLine& line : kCardLines) {
    // Only the parent panel keeps the caption labels. The value labels are stored in the card
    // through the member pointer.
    CardLabel(c.cardPanel, line.captionName, 70, line.top, QString::fromUtf8(line.caption), captionFont);
    c.*line.value = CardLabel(c.cardPanel, line.valueName, valueLeft, line.top - 5, QString(), valueFont);
  }
  c.cardNote = CardLabel(c.cardPanel, "cardNote", 70, 226, QString(), noteFont);
}

void ShowResultCard(const ResultCard& c, int width, int heightAboveBar) {
  c.cardBackdrop->SetBounds(0, 0, width, heightAboveBar);
  // Centring uses the panel's own size. With a width of 1280 and 740 above the bar, the 469 by 349
  // panel goes to 405, 195.
  c.cardPanel->SetBounds((width - c.cardPanel->Width()) / 2, (heightAboveBar - c.cardPanel->Height()) / 2,
                       c.cardPanel->Width(), c.cardPanel->Height());
  c.cardBackdrop->SetVisible(true);
  // Raising the backdrop puts it above the window's other controls, so it covers them.
  c.cardBackdrop->BringToFront();
}

void FitResultCardLines(const ResultCard& c, int valueSize, int noteSize) {
  for (const CardLine& line : kCardLines) FitOnCard(c.*line.value, valueSize);
  FitOnCard(c.cardNote, noteSize);
}

}  // namespace morva
