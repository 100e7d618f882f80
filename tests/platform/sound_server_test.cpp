// The sound back end on a real sound server: the program's own audio module, loaded as the program
// loads it, plays the effects into a PulseAudio null sink; the sink's monitor is recorded and every
// sound in it must be a whole effect: each request heard, none cut, nothing else.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "platform/effect_mixer.h"
#include "tests/support/sound_server.h"

namespace morva::test {
namespace {

struct Play {
  uint64_t at;
  const char* effect;  // right, err, btn, mybeep
};

std::vector<Play> Series(uint64_t first, uint64_t gap, int count, const char* effect) {
  std::vector<Play> series;
  for (int i = 0; i < count; ++i) series.push_back({first + uint64_t(i) * gap, effect});
  return series;
}

std::vector<EffectWave> ProgramEffects() {
  std::vector<EffectWave> effects;
  for (const char* name : {"right", "err", "btn", "mybeep"}) {
    QFile file(QStringLiteral(":/wav/%1.wav").arg(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    QString why;
    const auto samples = DecodeEffectWave(file.readAll(), &why);
    EXPECT_TRUE(samples) << name << ": " << why.toStdString();
    if (samples) effects.push_back({name, *samples});
  }
  return effects;
}

// What the test counts on: the explanation of a recording finds every whole effect, also over others,
// and no sound that is cut, while a pause of the whole output only delays what follows.
TEST(RecordingAnalysis, FindsWholeEffectsAndWhatIsNotOne) {
  const auto wave = [](size_t length, double step, double level) {
    std::vector<int16_t> w(length);
    for (size_t i = 0; i < length; ++i) w[i] = int16_t(level * std::sin(double(i) * step));
    return w;
  };
  const std::vector<EffectWave> effects = {{"tick", wave(60, 0.9, 800)}, {"tone", wave(200, 0.3, 1000)}};
  // A recording: silence with the effects at their samples, each cut after `keep` samples.
  const size_t whole = 1000;
  const auto record = [&](std::vector<std::tuple<int, size_t, size_t>> sounds) {
    std::vector<int16_t> r(600, 0);
    for (auto [effect, at, keep] : sounds)
      for (size_t i = 0; i < std::min(keep, effects[effect].samples.size()); ++i) r[at + i] += effects[effect].samples[i];
    return r;
  };
  std::vector<int16_t> paused = record({{1, 100, whole}, {0, 200, whole}});
  paused.insert(paused.begin() + 220, 150, 0);  // the output stops within both, then goes on
  std::vector<int16_t> fromItsMiddle(600, 0);
  std::copy(effects[0].samples.begin() + 20, effects[0].samples.end(), fromItsMiddle.begin() + 100);
  const struct {
    const char* what;
    std::vector<int16_t> recording;
    int ticks, tones, unexplained, pauses;
  } cases[] = {
      {"apart", record({{0, 10, whole}, {1, 300, whole}}), 1, 1, 0, 0},
      {"a tick over a tone", record({{1, 100, whole}, {0, 200, whole}}), 1, 1, 0, 0},
      {"two starting together", record({{1, 100, whole}, {0, 100, whole}}), 1, 1, 0, 0},
      {"a tone cut short", record({{0, 10, whole}, {1, 100, 120}}), 1, 1, 1, 0},
      {"a tick from its middle on", fromItsMiddle, 0, 0, 1, 0},
      {"a pause of the output", paused, 1, 1, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const RecordingAnalysis a = ExplainRecording(c.recording, effects);
    EXPECT_EQ(a.Count("tick"), c.ticks);
    EXPECT_EQ(a.Count("tone"), c.tones);
    EXPECT_EQ(int(a.unexplainedMs.size()), c.unexplained);
    EXPECT_EQ(int(a.pauses.size()), c.pauses);
  }
  // Times of the recording as it was, lined up with the analysis: within the pause, its start.
  const RecordingAnalysis a = ExplainRecording(paused, effects);
  ASSERT_EQ(a.pauses.size(), 1u);
  const double ms = 1000.0 / SoundServer::kSampleRate;
  EXPECT_NEAR(a.WithoutPausesMs(100 * ms), 100 * ms, ms);
  EXPECT_NEAR(a.WithoutPausesMs(300 * ms), 220 * ms, ms);
  EXPECT_NEAR(a.WithoutPausesMs(500 * ms), 350 * ms, ms);
}

class SoundServerTest : public ::testing::Test {
 protected:
  // A run cut where the output ran dry is played again, up to this many runs in all.
  static constexpr int kRuns = 12;
  // Where an underrun cuts a sound: from when the output was kept from running (up to this long before
  // it noted the underrun, as it played on) to when it played on (up to this much later in the recording,
  // whose start is known only to within a few tens of ms).
  static constexpr double kCutBeforeUnderrunMs = 1000;
  static constexpr double kCutAfterUnderrunMs = 500;
  // A stream opens a moment after the request that opens it: at once, not at the next sample.
  static constexpr int kStreamOpensMs = 2000;

  // Plays the effects at their times (ms from the first) through the audio module in a program of its
  // own, with the server recording, and explains the recording. `afterLastPlay` runs as soon as the
  // last effect has been asked for, while the program goes on.
  // A busy machine can keep the output from running until the server runs dry, and the part of the mix
  // that comes too late is cut; the output notes each such underrun. A run whose every cut is near one
  // is played again, on a new server; a cut with no underrun near it, or cuts in every run, remain.
  RecordingAnalysis PlayAndRecord(const std::vector<Play>& plays, const std::function<void()>& afterLastPlay = {}) {
    for (int run = 1;; ++run) {
      if (run > 1) server_ = std::make_unique<SoundServer>();  // its streams numbered from 0 again
      RecordingAnalysis heard = PlayAndRecordOnce(plays, afterLastPlay);
      if (heard.unexplainedMs.empty() || !AllCutWhereTheOutputRanDry(heard) || run == kRuns) return heard;
      std::printf("note: run %d cut where the output ran dry (a busy machine); played again\n%s\n", run,
                  Describe(heard, false).c_str());
    }
  }

  RecordingAnalysis PlayAndRecordOnce(std::vector<Play> plays, const std::function<void()>& afterLastPlay) {
    std::sort(plays.begin(), plays.end(), [](const Play& a, const Play& b) { return a.at < b.at; });
    QStringList args{QStringLiteral(MORVA_AUDIO_MODULE_PATH)};
    for (const Play& p : plays) args << QStringLiteral("%1@%2").arg(p.effect).arg(p.at);
    args << "2500";  // the last effects play to their end

    EXPECT_TRUE(server_->StartRecording()) << server_->Error().toStdString();
    QProcessEnvironment env = server_->ClientEnvironment();
    env.insert("QT_LOGGING_RULES", "morva.sound.debug=true");  // the output's underruns
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(MORVA_SOUND_PROBE), args);
    QByteArray played;
    while (afterLastPlay && played.count('\n') < qsizetype(plays.size()) && program.waitForReadyRead(120'000))
      played += program.readAllStandardOutput();
    if (afterLastPlay) afterLastPlay();
    const bool ended = program.waitForFinished(120'000);
    probeLog_ = QString::fromLocal8Bit(program.readAllStandardError());
    played += program.readAllStandardOutput();
    playedAt_.clear();
    askedAtMs_.clear();
    for (const QByteArray& line : played.split('\n')) {
      const QList<QByteArray> fields = line.split(' ');
      if (fields.size() != 3) continue;
      playedAt_ += QString::fromLatin1(fields[0] + ' ' + fields[1] + ' ');
      askedAtMs_.push_back(fields[2].toLongLong());
    }
    EXPECT_TRUE(ended && program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0)
        << "the playing program failed (" << (ended ? "exit code " + std::to_string(program.exitCode()) : "did not end")
        << (program.exitStatus() == QProcess::CrashExit ? ", crashed" : "") << "): " << probeLog_.toStdString();
    RecordingAnalysis analysis = ExplainRecording(server_->StopRecording(), ProgramEffects());
    underrunsMs_.clear();
    static const QRegularExpression underrun("ran dry and plays on at (\\d+) ms");
    for (auto m = underrun.globalMatch(probeLog_); m.hasNext();) {
      const qint64 atMs = m.next().captured(1).toLongLong() - server_->RecordingStartMs();
      underrunsMs_.push_back(analysis.WithoutPausesMs(double(atMs)));
    }
    if (!analysis.pauses.empty())
      std::printf("note: the output paused %zu times (a busy machine)\n", analysis.pauses.size());
    return analysis;
  }

  bool AllCutWhereTheOutputRanDry(const RecordingAnalysis& a) const {
    return std::all_of(a.unexplainedMs.begin(), a.unexplainedMs.end(), [&](double cut) {
      return std::any_of(underrunsMs_.begin(), underrunsMs_.end(), [&](double underrun) {
        return cut >= underrun - kCutBeforeUnderrunMs && cut <= underrun + kCutAfterUnderrunMs;
      });
    });
  }

  // What the recording held, for the message of a failure, with what was asked and the program's log.
  std::string Describe(const RecordingAnalysis& a, bool withLog = true) const {
    QString text = "heard:";
    for (const HeardSound& s : a.heard) text += QStringLiteral(" %1@%2").arg(s.effect).arg(qRound(s.atMs));
    text += "\nnot whole effects, at ms:";
    for (double at : a.unexplainedMs) text += " " + QString::number(qRound(at));
    text += "\nthe output paused (a busy machine), at ms:";
    for (const RecordingAnalysis::Pause& p : a.pauses)
      text += QStringLiteral(" %1 (for %2 ms)").arg(qRound(p.atMs)).arg(qRound(p.lengthMs));
    text += "\nthe output ran dry and played on (a busy machine), at ms:";
    for (double at : underrunsMs_) text += " " + QString::number(qRound(at));
    if (withLog) text += "\nasked at (ms, as played): " + playedAt_ + "\nplaying program's log: " + probeLog_;
    return text.toStdString();
  }

  void SetUp() override { ASSERT_TRUE(server_->Error().isEmpty()) << server_->Error().toStdString(); }

  // How long after its request the n-th sound heard started, in ms (to within the few tens of ms the
  // recorder takes to hand over its first samples, by which it comes out longer).
  double DelayMs(const RecordingAnalysis& a, size_t n) const {
    return double(server_->RecordingStartMs()) + a.heard[n].atMs - double(askedAtMs_[n]);
  }

  std::unique_ptr<SoundServer> server_ = std::make_unique<SoundServer>();
  QString probeLog_;
  QString playedAt_;
  std::vector<qint64> askedAtMs_;  // when each effect was asked for, on the monotonic clock
  std::vector<double> underrunsMs_;  // when the output played on after running dry, in ms of the analysis
};

TEST_F(SoundServerTest, EveryStepBeepOfALessonSoundsWhole) {
  // Kinds 1 to 5 in the first lessons: a beep on each of 40 steps, 300 ms apart.
  const RecordingAnalysis heard = PlayAndRecord(Series(0, 300, 40, "mybeep"));
  EXPECT_EQ(heard.Count("mybeep"), 40) << Describe(heard);
  EXPECT_EQ(heard.heard.size(), 40u) << Describe(heard);
  EXPECT_TRUE(heard.unexplainedMs.empty()) << Describe(heard);
}

TEST_F(SoundServerTest, QuickClicksAndTheAnswerSoundsOverBeepsSoundWhole) {
  // Twelve quick clicks in a Schulte table, each with its beep, and the right sound with the last one;
  // beeps go on over the right sound, and over the error sound after them.
  std::vector<Play> plays = Series(0, 120, 12, "mybeep");
  plays.push_back({1320, "right"});
  for (const Play& p : Series(1620, 300, 6, "mybeep")) plays.push_back(p);
  plays.push_back({3420, "err"});
  for (const Play& p : Series(3520, 300, 3, "mybeep")) plays.push_back(p);
  const RecordingAnalysis heard = PlayAndRecord(plays);
  EXPECT_EQ(heard.Count("mybeep"), 21) << Describe(heard);
  EXPECT_EQ(heard.Count("right"), 1) << Describe(heard);
  EXPECT_EQ(heard.Count("err"), 1) << Describe(heard);
  EXPECT_TRUE(heard.unexplainedMs.empty()) << Describe(heard);
}

// The output closes after a few seconds of silence and opens again on the next effect; a stream that
// opens must not lose the start of what it brings, and must bring it soon.
TEST_F(SoundServerTest, TheFirstEffectAfterASilenceSoundsWholeAndSoon) {
  // The output closes 3 to 4 s into a silence; these leave 2 s for a busy machine to delay it.
  const std::vector<Play> plays = {{0, "btn"}, {6000, "mybeep"}, {12000, "btn"}};
  std::vector<int> streams;
  const RecordingAnalysis heard = PlayAndRecord(plays, [&] {
    streams = server_->AwaitPlaybackStreams({2}, kStreamOpensMs);
  });
  EXPECT_EQ(heard.Count("btn"), 2) << Describe(heard);
  EXPECT_EQ(heard.Count("mybeep"), 1) << Describe(heard);
  EXPECT_TRUE(heard.unexplainedMs.empty()) << Describe(heard);
  ASSERT_EQ(heard.heard.size(), plays.size()) << Describe(heard);
  ASSERT_EQ(askedAtMs_.size(), plays.size()) << Describe(heard);
  // A click that comes this long after its request no longer goes with what the learner did.
  constexpr double kSoonMs = 400;
  for (size_t n = 0; n < plays.size(); ++n) {
    std::printf("note: %s heard %.0f ms after its request\n", plays[n].effect, DelayMs(heard, n));
    EXPECT_LT(DelayMs(heard, n), kSoonMs) << plays[n].effect << " at " << plays[n].at << "\n" << Describe(heard);
  }
  // Open as the last effect is asked for: the third stream the server had, and no other. The output
  // closed in each silence, and each later effect opened it anew.
  EXPECT_EQ(streams, std::vector<int>{2}) << server_->Error().toStdString();
}

// Effects that follow each other within a few seconds sound through the one output that the first
// opened, so that none waits for an output to open or comes with the start of a new stream.
TEST_F(SoundServerTest, ASeriesOfEffectsPlaysThroughOneOpenedOutput) {
  std::vector<int> streams;
  const RecordingAnalysis heard = PlayAndRecord({{0, "btn"}, {1500, "mybeep"}, {3500, "btn"}}, [&] {
    streams = server_->AwaitPlaybackStreams({0}, kStreamOpensMs);
  });
  EXPECT_EQ(heard.Count("btn"), 2) << Describe(heard);
  EXPECT_EQ(heard.Count("mybeep"), 1) << Describe(heard);
  EXPECT_TRUE(heard.unexplainedMs.empty()) << Describe(heard);
  // Open as the last effect is asked for: the first stream the server ever had, and no other.
  EXPECT_EQ(streams, std::vector<int>{0}) << server_->Error().toStdString();
}

// A busy machine can keep the output's thread from reading the mix for longer than the server holds of
// it ahead, and the server runs dry. The output must take that as the underrun it is, note it and play
// on: taken as the end of the stream, it has Qt drain the stream, and the answer to that drain can come
// after the output was stopped (marking it as running again) or deleted (running on what is gone).
TEST_F(SoundServerTest, AnOutputThatRunsDryPlaysOnAndEndsSafely) {
  QProcessEnvironment env = server_->ClientEnvironment();
  // Qt's own account of the stream, and the output's of its underruns.
  env.insert("QT_LOGGING_RULES", "qt.multimedia.pulseaudio.output.debug=true;morva.sound.debug=true");
  QProcess probe;
  probe.setProcessEnvironment(env);
  probe.start(QStringLiteral(MORVA_UNDERFLOW_PROBE));
  const bool ended = probe.waitForFinished(120'000);
  const QString said = QString::fromLocal8Bit(probe.readAllStandardOutput());
  const QString log = QString::fromLocal8Bit(probe.readAllStandardError());
  const QStringList account = log.split('\n').filter(
      QRegularExpression("underflow|drain|stream error|ran dry", QRegularExpression::CaseInsensitiveOption));
  const std::string context =
      ("probe said:\n" + said + "Qt's and the output's account of the underflow:\n" + account.join('\n')).toStdString();

  EXPECT_TRUE(ended && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
      << "the probe failed (" << (ended ? "exit code " + std::to_string(probe.exitCode()) : "did not end")
      << (probe.exitStatus() == QProcess::CrashExit ? ", crashed" : "") << ")\n" << context << "\nlog tail:\n"
      << log.right(3000).toStdString();
  ASSERT_TRUE(log.contains("Buffer underflow")) << "the server did not run dry\n" << context;
  EXPECT_TRUE(said.contains("change IdleState UnderrunError")) << "the underrun went unreported\n" << context;
  EXPECT_TRUE(log.contains("the effects' output ran dry and plays on at"))
      << "the output did not note the underrun\n" << context;
  EXPECT_FALSE(log.contains("Draining stream")) << "Qt drained the stream as if it had ended\n" << context;
  EXPECT_TRUE(said.contains("stopped StoppedState")) << context;
  const QStringList changes = said.split('\n').filter(QRegularExpression("^change "));
  EXPECT_TRUE(!changes.isEmpty() && changes.last().startsWith("change StoppedState"))
      << "the output ran on after its stop\n" << context;
}

}  // namespace
}  // namespace morva::test
