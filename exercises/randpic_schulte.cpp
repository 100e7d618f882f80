// Kind 11, the Schulte table: N numbered cells in random places, clicked from the smallest number to
// the largest before the table's time runs out; two tables per exercise, 2 points each.
#include "exercises/randpic_form.h"
#include "exercises/schulte_table.h"
#include "exercises/yesno_form.h"
#include "shell/globals.h"
#include "shell/services.h"

namespace morva {

namespace {
constexpr int kTables = 2;
constexpr float kPointsPerTable = 2.0f;
}  // namespace

void TForm3::SetupSchulteTable() {
  const int n = FCellCount;
  const auto size = SchulteSizeFor(n);
  if (!size) return;  // the launchers only ever set one of the ten sizes

  Panel6->SetAlign(TAlign::alClient);
  Panel6->SetEnabled(true);
  Panel6->setVisible(true);
  for (TLabel* cell : SchulteCells) cell->setVisible(false);
  SchulteTimeLimit = size->seconds;

  // Laid out while the question bar is hidden: once it shows, the panel shrinks by the bar's height,
  // which is the bottom bar's height that the grid leaves free.
  const QRect panel(Panel6->Left(), Panel6->Top(), Panel6->Width(), Panel6->Height());
  FExpectedSequence = SchulteExpectedSequence(n);
  const std::vector<int> numbers = ShuffledSchulteNumbers(n);

  const TFont font = WindowFont(Font().Name, 24, clYellow);
  for (int i = 0; i < n; ++i) {
    TLabel* cell = SchulteCells[size_t(i)];
    cell->SetAlign(TAlign::alNone);
    cell->AutoSize = false;
    cell->Alignment = TAlignment::taCenter;
    cell->Layout = TTextLayout::tlCenter;
    cell->SetColor(clBlack);
    cell->SetFont(font);
    cell->SetCaption(QString::number(numbers[size_t(i)]));
    const QRect r = SchulteCellRect(i, *size, panel, Panel1->Height());
    cell->SetBounds(r.left(), r.top(), r.width(), r.height());
    cell->setVisible(true);
    cell->OnClick = [this, cell] { Label6Click(cell); };
    cell->OnMouseEnter = [this, cell] { Label6MouseEnter(cell); };
    cell->OnMouseLeave = [this, cell] { Label6MouseLeave(cell); };
  }

  Panel7->SetTag(SchulteTimeLimit);
  ShowCountdownDigits(SchulteTimeLimit);
  Panel7->setVisible(true);
  FStepCount = 0;
  Timer2.SetEnabled(true);
}

void TForm3::Label6Click(TLabel* cell) {
  const int n = FCellCount;
  // Clicks after the table was judged or timed out, during the mark, or beyond its N cells count for
  // nothing: a table is judged once and the click record never runs past its end.
  if (FKind != 11 || FQuestionIndex >= kTables || FAnswered || Panel7->Tag() == 0) return;
  if (FStepCount >= n || FStepCount + 1 >= int(FShownSequence.size())) return;
  ++FStepCount;
  FShownSequence[size_t(FStepCount)] = cell->Caption().toInt();
  PlayBeepSound();
  if (FStepCount != n) return;

  Timer2.SetEnabled(false);
  FAnswered = true;
  std::vector<int> clicked(FShownSequence.begin() + 1, FShownSequence.begin() + 1 + n);
  const bool right = JoinClicked(clicked) == FExpectedSequence;
  const int x = Panel6->Left() + (Panel6->Width() - (Form4 ? Form4->Width() : 128)) / 2;
  const int y = Panel6->Top() - Panel7->Height() + Panel6->Height() / 2;
  if (!JudgeAnswer(right, x + 20, y + 20, kPointsPerTable)) return;
  NextQuestionOrFinish();
}

void TForm3::Label6MouseEnter(TLabel* cell) { cell->SetColor(RGB(0x15, 0x15, 0x15)); }

void TForm3::Label6MouseLeave(TLabel* cell) { cell->SetColor(clBlack); }

}  // namespace morva
