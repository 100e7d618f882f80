#include "exercises/kinds/kind_controls.h"

#include "course/kind_table.h"
#include "exercises/exercise_window.h"
#include "platform/dialogs.h"

namespace morva {

void EndKindForMissingData(TForm3& window, const QString& what) {
  window.Timer1.SetEnabled(false);
  window.Timer2.SetEnabled(false);
  MessageBox(QStringLiteral("缺少%1，“%2”无法进行。").arg(what, KindInfo(window.FKind).title), QStringLiteral("温馨提示"),
             MB_OK | MB_ICONWARNING);
  window.Button1Click();
}

}  // namespace morva
