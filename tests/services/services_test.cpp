// The shared services: settings values and the sound effects.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "platform/paths.h"
#include "platform/sound.h"
#include "services/settings.h"
#include "services/sounds.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

class ServicesTest : public ProgramTest {};

// A setting never written reads back as an empty string, and GetLearnerName reads the value stored
// under "usr", as the last two lines show.
TEST_F(ServicesTest, SettingsReadBackWhatWasWrittenAndMissingValuesAreEmpty) {
  EXPECT_EQ(ReadSetting("字节训练字数"), "");
  EXPECT_EQ(GetLearnerName(), "");
  WriteSetting("字节训练字数", "5");
  EXPECT_EQ(ReadSetting("字节训练字数"), "5");
  WriteSetting("usr", "林小明");
  EXPECT_EQ(GetLearnerName(), "林小明");
}

TEST_F(ServicesTest, EachEffectPlaysItsOwnShippedSound) {
  LoadSoundEffects();
  PlayRightSound();
  PlayErrorSound();
  PlayButtonSound();
  PlayBeepSound();
  // Events are recorded in play order, each effect prefixed "effect:" and named by its shipped
  // sound.
  EXPECT_EQ(audio.events, (QStringList{"effect:right", "effect:err", "effect:btn", "effect:mybeep"}));
  EXPECT_EQ(audio.preloaded, (QStringList{"right", "err", "btn", "mybeep"}));
}

TEST_F(ServicesTest, AMissingEffectPlaysNothingButStopsTheOnePlaying) {
  LoadSoundEffects();
  // With "err" forgotten, the error effect only stops the right sound that is still playing,
  // recorded as "effect-stop".
  ForgetSoundEffect("err");
  PlayRightSound();
  PlayErrorSound();
  EXPECT_EQ(audio.events, (QStringList{"effect:right", "effect-stop"}));
  // Reloading brings the forgotten effect back.
  LoadSoundEffects();
}

TEST_F(ServicesTest, BeepSoundOpensFromTheProgramFolder) {
  // With no sound/beep.wav in the program folder, loading throws, and stopping an unloaded player
  // does not.
  EXPECT_THROW(LoadBeepSound(), std::runtime_error);  // not there: the caller hears about it
  EXPECT_NO_THROW(StopMediaPlayer());
  QDir().mkpath(ProgramPath("sound"));
  QFile beep(ProgramPath("sound/beep.wav"));
  ASSERT_TRUE(beep.open(QIODevice::WriteOnly));
  // A four-byte file is enough for the open to be recorded.
  beep.write("RIFF");
  beep.close();
  LoadBeepSound();
  PlayMediaPlayer();
  StopMediaPlayer();
  // Stopping the media player is recorded as a pause.
  EXPECT_EQ(audio.events, (QStringList{"media:open:beep.wav", "media:play", "media:pause"}));
  MainMediaPlayer().Close();
}

}  // namespace
}  // namespace morva::test
