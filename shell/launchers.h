// What the buttons of the main window start, by name, so the buttons and the tests call the same code.
#pragma once

namespace morva {

// 眼商训练: the eye-quotient stage of the lesson in hand, its kinds in order with results recorded. A
// passed lesson asks first whether to start anew. Returns when the stage ended or was left.
void StartEyeQuotientStage();
// 方法实战 and 自主运用: the reading window in mode 1 (line reading first) or mode 4 (free reading).
void StartMethodPractice();
void StartSelfUse();

}  // namespace morva
