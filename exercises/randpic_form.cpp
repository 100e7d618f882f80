/*
 * Builds the exercise window named "Form3" captioned 眼商训练; the kind mark does nothing, manual
 * speed reads as off and zero, and CurrentKind returns FKind.
 */
#include "exercises/randpic_form.h"

namespace morva {

TForm3::TForm3(QWidget* owner) : TForm(owner, QStringLiteral("Form3")) {
  SetCaption(QStringLiteral("眼商训练"));
}

void TForm3::SetKindMark(int, int) {}
bool TForm3::ManualSpeed() const { return false; }
int TForm3::ManualFlashMs() const { return 0; }
int TForm3::ManualAnswerSeconds() const { return 0; }
int TForm3::CurrentKind() const { return FKind; }

}  // namespace morva
