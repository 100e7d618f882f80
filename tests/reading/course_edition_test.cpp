// The courseware edition the reading window reads comes from the setting "CourseEdition", read when
// the program starts; a value that is missing, not a number or out of range means edition 0.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "course/course_state.h"
#include "shell/globals.h"
#include "shell/main_window.h"
#include "services/settings.h"
#include "shell/start_window.h"
#include "shell/winmain.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

class CourseEditionTest : public ProgramTest {
 protected:
  int EditionAtStart(const QString& setting) {
    MakeFreshDatabase();
    WriteSetting("CourseEdition", setting);
    int edition = -1;
    When([] { return TheStartWindow && TheStartWindow->isVisible(); }, "enter", [] { Click(Find<TButton>(TheStartWindow, "enterButton")); });
    When([] { return TheMainWindow && TheMainWindow->isVisible(); }, "main window", [&] {
      edition = CourseEdition;
      TheMainWindow->Close();
    });
    QTemporaryDir lock;
    RunProgram({lock.path()});
    return edition;
  }
};

TEST_F(CourseEditionTest, TheSettingChoosesTheEdition) {
  const std::pair<const char*, int> cases[] = {{"2", 2}, {"1", 1}, {"", 0}, {"3", 0}, {"-1", 0}, {"成人版", 0}};
  for (auto [setting, edition] : cases) EXPECT_EQ(EditionAtStart(setting), edition) << setting;
}

}  // namespace
}  // namespace morva::test
