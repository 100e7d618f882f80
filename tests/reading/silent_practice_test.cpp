// A program whose sound back end can't be loaded still runs a practice to its score: the effects and
// the beat that the media player plays in the first lessons are silent and hold nothing up.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "shell/launchers.h"
#include "tests/reading/reading_fixture.h"

namespace morva::test {
namespace {

class SilentPracticeTest : public ReadingTest {
 protected:
  LogRecorder log_;  // the program's log, kept for the test
  void SetUp() override {
    ReadingTest::SetUp();
    SetAudioService(nullptr);
    SetAudioModulePath(ProgramPath("no-such-folder/libmorva_audio.so"));
  }
  void TearDown() override {
    SetAudioModulePath(QStringLiteral(MORVA_AUDIO_MODULE_PATH));
    ReadingTest::TearDown();
  }
};

TEST_F(SilentPracticeTest, WithoutItsSoundModuleTheBeatingPracticesRunToTheirScores) {
  for (int i = 0; i < 12; ++i) AddArticle(1, Text(1), "40");
  QDir().mkpath(ProgramPath("sound"));
  QFile beat(ProgramPath("sound/beep.wav"));
  ASSERT_TRUE(beat.open(QIODevice::WriteOnly));
  beat.write("RIFF");
  beat.close();
  ChooseLesson(0);
  ShowWindow();
  Answering([](int) { return Answer::Right; });

  StartMethodPractice();  // line reading by halves: the beep effect beats
  ASSERT_TRUE(CardOf(TheReadingWindow).cardBackdrop->Visible());
  EXPECT_EQ(CardOf(TheReadingWindow).scoreValue->Caption(), "100分");

  EXPECT_EQ(CardOf(TheReadingWindow).cardTitle->Caption(), "线式阅读");

  ResetUsedArticleIds();
  Click(Find<TButton>(TheReadingWindow, "nextTrainingButton"));  // vertical reading, one line a step: the media player beats with sound/beep.wav
  ASSERT_TRUE(CardOf(TheReadingWindow).cardBackdrop->Visible());
  EXPECT_EQ(CardOf(TheReadingWindow).cardTitle->Caption(), "直式阅读");
  EXPECT_EQ(CardOf(TheReadingWindow).scoreValue->Caption(), "100分");
  EXPECT_TRUE(MainMediaPlayer().IsOpen()) << "the beat was opened: " << MediaFilePath.toStdString();
  EXPECT_TRUE(dialogs.asked.empty());
  EXPECT_EQ(log_.Lines().filter("runs without sound").size(), 1) << log_.Lines().join("\n").toStdString();
}

}  // namespace
}  // namespace morva::test
