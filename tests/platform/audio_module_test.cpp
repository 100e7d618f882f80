// The sound back end is a module that the program loads on its first sound. The one beside the
// program gives real outputs; without a usable one the program runs silent, lets nothing wait for a
// sound that never ends, and says why once on its log.
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include "platform/sound.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

class AudioModuleTest : public ProgramTest {
 protected:
  LogRecorder log_;  // the program's log, kept for the test
  void SetUp() override {
    ProgramTest::SetUp();
    SetAudioService(nullptr);  // the program's own service, not the harness's recording one
  }
  void TearDown() override {
    SetAudioModulePath(QStringLiteral(MORVA_AUDIO_MODULE_PATH));
    ProgramTest::TearDown();
  }
};

TEST_F(AudioModuleTest, WithoutAUsableModuleEverySoundIsSilentAndTheLogSaysSoOnce) {
  struct Case {
    const char* what;
    QString path;
  };
  const Case cases[] = {
      {"no file", ProgramPath("libmorva_audio.so")},
      {"a module of another interface layout", QStringLiteral(MORVA_MODULE_WITHOUT_FACTORY)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetAudioModulePath(c.path);
    log_.Clear();
    Audio().PreloadEffects({"right", "err"});
    Audio().PlayEffect("right");
    Audio().StopEffects();

    TMediaPlayer player;
    player.FileName = ProgramPath("sound/bgm.mp3");
    player.Open();
    player.Play();
    EXPECT_TRUE(player.IsOpen());
    EXPECT_EQ(player.Position(), 0);
    EXPECT_EQ(player.Length(), 0) << "what waits for the music's end goes on at once";
    player.Play();  // again, from its end
    player.Close();

    ASSERT_EQ(log_.Lines().size(), 1) << log_.Lines().join("\n").toStdString();
    EXPECT_TRUE(log_.Lines()[0].contains(c.path)) << log_.Lines()[0].toStdString();
    EXPECT_TRUE(log_.Lines()[0].contains("runs without sound")) << log_.Lines()[0].toStdString();
  }
}

TEST_F(AudioModuleTest, TheModuleOfTheBuildGivesRealOutputs) {
  ASSERT_TRUE(QFile::exists(QStringLiteral(MORVA_AUDIO_MODULE_PATH)));
  SetAudioModulePath(QStringLiteral(MORVA_AUDIO_MODULE_PATH));
  std::unique_ptr<MediaOutput> output = Audio().CreateMediaOutput();
  // A silent output is always at its end; a real one with nothing to play is not.
  EXPECT_FALSE(output->AtEnd());
  Audio().PreloadEffects({"btn"});
  EXPECT_TRUE(log_.Lines().filter("without sound").isEmpty()) << log_.Lines().join("\n").toStdString();
}

}  // namespace
}  // namespace morva::test
