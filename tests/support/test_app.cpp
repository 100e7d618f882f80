#include "tests/support/test_app.h"

#include "platform/chart.h"
#include "platform/fonts.h"
#include "platform/sound.h"

namespace morva::test {

void PrepareTestApplication() {
  InstallFontSubstitutions();
  // Test executables live apart from the program folder, where the sound back end and the charts are.
  SetAudioModulePath(QStringLiteral(MORVA_AUDIO_MODULE_PATH));
  SetChartModulePath(QStringLiteral(MORVA_CHART_MODULE_PATH));
}

}  // namespace morva::test
