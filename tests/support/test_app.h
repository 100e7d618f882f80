// Set-up shared by every test executable: fonts, the virtual clock, the scripted services.
#pragma once

namespace morva::test {

// Called once by the test entry after the QApplication exists.
void PrepareTestApplication();

}  // namespace morva::test
