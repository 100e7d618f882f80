// Kind 11, the Schulte table: N numbered cells in random places, clicked from the smallest number to
// the largest before the table's time runs out; two tables per exercise, 2 points each.
#pragma once

#include <QString>

#include "exercises/kinds/kind_runner.h"

namespace morva {

class TLabel;

class SchulteKind : public KindRunner {
 public:
  using KindRunner::KindRunner;
  void SetupQuestion() override;
  TPanel* MarkPanel() const override;
  // A click on a cell: counts, beeps, and judges the table at its N-th click.
  void CellClicked(TLabel* cell);

 private:
  QString expectedSequence_;  // the numbers 1..N joined
};

}  // namespace morva
