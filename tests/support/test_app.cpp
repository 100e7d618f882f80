#include "tests/support/test_app.h"

#include "platform/fonts.h"

namespace morva::test {

void PrepareTestApplication() { InstallFontSubstitutions(); }

}  // namespace morva::test
