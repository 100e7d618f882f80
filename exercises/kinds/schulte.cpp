#include "exercises/kinds/schulte.h"

#include "views/answer_mark.h"
#include "exercises/exercise_window.h"
#include "exercises/kinds/logic/schulte_table.h"
#include "course/course_state.h"
#include "services/sounds.h"

namespace morva {

namespace {
constexpr int kTables = 2;
constexpr float kPointsPerTable = 2.0f;
}  // namespace

std::unique_ptr<KindRunner> MakeSchulteKind(ExerciseWindow& window) { return std::make_unique<SchulteKind>(window); }

TPanel* SchulteKind::MarkPanel() const { return Controls().schultePanel; }

void SchulteKind::SetupQuestion() {
  ExerciseWindow& w = window_;
  const int n = State().cellCount;
  const auto size = SchulteSizeFor(n);
  if (!size) return;  // the launchers only ever set one of the ten sizes

  Controls().schultePanel->SetAlign(TAlign::alClient);
  Controls().schultePanel->SetEnabled(true);
  Controls().schultePanel->SetVisible(true);
  for (TLabel* cell : Controls().schulteCells) cell->SetVisible(false);
  const int timeLimit = size->seconds;  // seconds allowed for a table of this size

  // Laid out while the question bar is hidden: once it shows, the panel shrinks by the bar's height,
  // which is the bottom bar's height that the grid leaves free.
  const QRect panel(Controls().schultePanel->Left(), Controls().schultePanel->Top(), Controls().schultePanel->Width(), Controls().schultePanel->Height());
  expectedSequence_ = SchulteExpectedSequence(n);
  const std::vector<int> numbers = ShuffledSchulteNumbers(n);

  const TFont font = WindowFont(w.Font().Name, 24, clYellow);
  for (int i = 0; i < n; ++i) {
    TLabel* cell = Controls().schulteCells[size_t(i)];
    cell->SetAlign(TAlign::alNone);
    cell->AutoSize = false;
    cell->Alignment = TAlignment::taCenter;
    cell->Layout = TTextLayout::tlCenter;
    cell->SetColor(clBlack);
    cell->SetFont(font);
    cell->SetCaption(QString::number(numbers[size_t(i)]));
    const QRect r = SchulteCellRect(i, *size, panel, Controls().bottomBar->Height());
    cell->SetBounds(r.left(), r.top(), r.width(), r.height());
    cell->SetVisible(true);
    cell->OnClick = [&w, cell] { w.SchulteCellClicked(cell); };
    cell->OnMouseEnter = [&w, cell] { w.HighlightSchulteCell(cell); };
    cell->OnMouseLeave = [&w, cell] { w.UnhighlightSchulteCell(cell); };
  }

  w.SetSecondsLeft(timeLimit);
  Controls().questionBar->SetVisible(true);
  State().stepCount = 0;
  Controls().answerTimer.SetEnabled(true);
}

void SchulteKind::CellClicked(TLabel* cell) {
  ExerciseWindow& w = window_;
  const int n = State().cellCount;
  if (State().questionIndex >= kTables) return;
  // Every click counts, also one while the tick or cross of a judged table shows; the record keeps
  // the first clicks it has room for and a table is judged once.
  ++State().stepCount;
  if (State().stepCount < int(State().shownSequence.size())) State().shownSequence[size_t(State().stepCount)] = cell->Caption().toInt();
  PlayBeepSound();
  if (State().stepCount != n || w.SecondsLeft() == 0 || State().answered) return;

  Controls().answerTimer.SetEnabled(false);
  State().answered = true;
  std::vector<int> clicked(State().shownSequence.begin() + 1, State().shownSequence.begin() + 1 + n);
  const bool right = JoinClicked(clicked) == expectedSequence_;
  const int x = Controls().schultePanel->Left() + (Controls().schultePanel->Width() - w.AnswerMarkSize()) / 2;
  const int y = Controls().schultePanel->Top() - Controls().questionBar->Height() + Controls().schultePanel->Height() / 2;
  w.JudgeAndGoOn(right, x + 20, y + 20, kPointsPerTable);
}

}  // namespace morva
