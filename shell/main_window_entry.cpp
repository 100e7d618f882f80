// The lesson entry page: its stage buttons start the eye-quotient stage, method practice and
// independent use.
#include "shell/launchers.h"
#include "shell/main_window.h"

namespace morva {

void TForm1::BindStageHandlers() {
  ToolButton6->OnClick = [this] { ToolButton6Click(); };
  ToolButton7->OnClick = [this] { ToolButton7Click(); };
  ToolButton9->OnClick = [this] { ToolButton9Click(); };
}

void TForm1::ToolButton6Click() { StartEyeQuotientStage(); }
void TForm1::ToolButton7Click() { StartMethodPractice(); }
void TForm1::ToolButton9Click() { StartSelfUse(); }

}  // namespace morva
