// The shared services: settings values, the sound effects and the request that only tells success.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "platform/http_client.h"
#include "platform/paths.h"
#include "platform/sound.h"
#include "services/settings.h"
#include "services/sounds.h"
#include "services/web.h"
#include "tests/support/harness.h"
#include "support/web_double.h"

namespace morva::test {
namespace {

class ServicesTest : public ProgramTest {};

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
  EXPECT_EQ(audio.events, (QStringList{"effect:right", "effect:err", "effect:btn", "effect:mybeep"}));
  EXPECT_EQ(audio.preloaded, (QStringList{"right", "err", "btn", "mybeep"}));
}

TEST_F(ServicesTest, AMissingEffectPlaysNothingButStopsTheOnePlaying) {
  LoadSoundEffects();
  ForgetSoundEffect("err");
  PlayRightSound();
  PlayErrorSound();
  EXPECT_EQ(audio.events, (QStringList{"effect:right", "effect-stop"}));
  LoadSoundEffects();
}

TEST_F(ServicesTest, BeepSoundOpensFromTheProgramFolder) {
  EXPECT_THROW(LoadBeepSound(), std::runtime_error);  // not there: the caller hears about it
  EXPECT_NO_THROW(StopMediaPlayer());
  QDir().mkpath(ProgramPath("sound"));
  QFile beep(ProgramPath("sound/beep.wav"));
  ASSERT_TRUE(beep.open(QIODevice::WriteOnly));
  beep.write("RIFF");
  beep.close();
  LoadBeepSound();
  PlayMediaPlayer();
  StopMediaPlayer();
  EXPECT_EQ(audio.events, (QStringList{"media:open:beep.wav", "media:play", "media:pause"}));
  MainMediaPlayer().Close();
}

TEST_F(ServicesTest, RequestSucceedsUnlessTheReplySaysErrorOrNothingArrives) {
  WebDouble web;
  WriteSetting("ServerBaseUrl", web.BaseUrl());
  MainHttpClient().SetTimeouts(300, 800);
  struct Case {
    const char* path;
    std::string body;
    int status;
    int delayMs;
    bool expected;
  };
  const Case cases[] = {
      {"ok.asp", "isok", 200, 0, true},
      {"err.asp", "an error occurred", 200, 0, false},
      {"cap.asp", "Error", 200, 0, true},
      {"empty.asp", "", 200, 0, true},
      {"fail.asp", "", 500, 0, false},
      {"slow.asp", "isok", 200, 20'000, false},
  };
  for (const auto& c : cases) web.Reply(c.path, c.body, c.status, c.delayMs);
  for (const auto& c : cases) EXPECT_EQ(HttpGetSucceeded(c.path), c.expected) << c.path;
  EXPECT_FALSE(HttpGetSucceeded("missing.asp"));
  const auto requests = web.Requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.front().path, "/ok.asp");
  EXPECT_EQ(requests.front().Header("accept"), "*/*");

  WriteSetting("ServerBaseUrl", "http://127.0.0.1:9/");  // nobody listens
  EXPECT_FALSE(HttpGetSucceeded("ok.asp"));
  EXPECT_TRUE(dialogs.asked.empty());
  MainHttpClient().SetTimeouts(5000, 20000);
}

}  // namespace
}  // namespace morva::test
