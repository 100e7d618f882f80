#include "tests/support/sound_server.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <sys/prctl.h>

namespace morva::test {

namespace {

constexpr char kSink[] = "morva_test";

// The daemon and the recorder end with the test process, also when it dies.
void EndWithParent() { prctl(PR_SET_PDEATHSIG, SIGTERM); }

void Stop(QProcess* process) {
  if (!process || process->state() == QProcess::NotRunning) return;
  process->terminate();
  if (!process->waitForFinished(5000)) {
    process->kill();
    process->waitForFinished(5000);
  }
}

}  // namespace

SoundServer::SoundServer() {
  if (!dir_.isValid()) {
    Fail("no temporary folder for the sound server: " + dir_.errorString());
    return;
  }
  // A runtime folder of our own (the daemon insists that only its user may enter it), a home without
  // a user's configuration, and clients that never start a daemon of their own.
  const QString runtime = dir_.filePath("run");
  const QString socket = runtime + "/native";
  const QFile::Permissions privateDir = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
  QDir(dir_.path()).mkpath("run/pulse");
  QFile::setPermissions(runtime, privateDir);
  QFile::setPermissions(runtime + "/pulse", privateDir);
  QFile clientConf(dir_.filePath("client.conf"));
  if (!clientConf.open(QIODevice::WriteOnly) || clientConf.write("autospawn = no\n") <= 0) {
    Fail("can't write the client configuration of the sound server");
    return;
  }
  clientConf.close();

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", dir_.path());
  env.insert("XDG_RUNTIME_DIR", runtime);
  env.insert("PULSE_RUNTIME_PATH", runtime + "/pulse");
  env.insert("PULSE_STATE_PATH", dir_.filePath("state"));
  env.insert("PULSE_CLIENTCONFIG", clientConf.fileName());
  env.remove("DBUS_SESSION_BUS_ADDRESS");
  client_ = env;
  client_.insert("PULSE_SERVER", "unix:" + socket);

  daemon_ = std::make_unique<QProcess>();
  daemon_->setProcessEnvironment(env);
  daemon_->setProcessChannelMode(QProcess::MergedChannels);
  daemon_->setStandardOutputFile(dir_.filePath("daemon.log"));
  daemon_->setChildProcessModifier(EndWithParent);
  // -n: no default script, only the two modules named; --system=no: a daemon of this user, also when the
  // user is root (as in CI); no exit when idle, no pid file. Real-time scheduling as a desktop's sound
  // server has it (granted to root; elsewhere it does without), so that a busy machine doesn't starve
  // the server itself. The sink takes rewinds, as a desktop's sinks do: a new stream's first samples are
  // mixed into what the sink has already made ready, part of which the monitor may have handed over.
  daemon_->start("pulseaudio",
                 {"--daemonize=no", "--system=no", "-n", "--exit-idle-time=-1", "--use-pid-file=no",
                  "--realtime=yes", "--high-priority=yes", "--log-target=stderr", "--log-level=warning",
                  QString("-Lmodule-null-sink sink_name=%1 format=s16le rate=%2 channels=1").arg(kSink).arg(kSampleRate),
                  "-Lmodule-native-protocol-unix auth-anonymous=1 socket=" + socket});
  if (!daemon_->waitForStarted(10'000)) {
    Fail("the sound server (pulseaudio) can't be started: " + daemon_->errorString() +
         " (scripts/install-deps.sh installs pulseaudio and pulseaudio-utils)");
    return;
  }
  // It answers once its socket takes clients.
  const QDeadlineTimer deadline(20'000);
  while (true) {
    QByteArray info;
    if (RunClient("pactl", {"info"}, 5000, &info) && info.contains(kSink)) {
      error_.clear();
      return;
    }
    if (daemon_->waitForFinished(50)) {
      Fail("the sound server ended at its start: " + DaemonLog());
      return;
    }
    if (deadline.hasExpired()) {
      Fail("the sound server did not answer within 20 s: " + error_ + "\n" + DaemonLog());
      return;
    }
  }
}

SoundServer::~SoundServer() {
  Stop(recorder_.get());
  Stop(daemon_.get());
}

bool SoundServer::Fail(const QString& why) {
  error_ = why;
  return false;
}

QString SoundServer::DaemonLog() const {
  QFile log(dir_.filePath("daemon.log"));
  return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()).trimmed() : QString();
}

bool SoundServer::RunClient(const QString& program, const QStringList& args, int timeoutMs, QByteArray* output) {
  QProcess client;
  client.setProcessEnvironment(client_);
  client.setChildProcessModifier(EndWithParent);
  client.start(program, args);
  if (!client.waitForStarted(timeoutMs)) return Fail(program + " can't be started: " + client.errorString());
  if (!client.waitForFinished(timeoutMs)) {
    client.kill();
    client.waitForFinished();
    return Fail(program + " did not end within " + QString::number(timeoutMs) + " ms");
  }
  if (client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0)
    return Fail(program + " failed: " + QString::fromLocal8Bit(client.readAllStandardError()).trimmed());
  if (output) *output = client.readAllStandardOutput();
  return true;
}

bool SoundServer::StartRecording() {
  if (!error_.isEmpty()) return false;
  recorder_ = std::make_unique<QProcess>();
  recorder_->setProcessEnvironment(client_);
  recorder_->setChildProcessModifier(EndWithParent);
  recorder_->setStandardOutputFile(dir_.filePath("monitor.raw"));
  recorder_->start("parec", {QString("--device=%1.monitor").arg(kSink), "--raw", "--format=s16le",
                             QString("--rate=%1").arg(kSampleRate), "--channels=1", "--latency-msec=20"});
  if (!recorder_->waitForStarted(10'000))
    return Fail("the recorder (parec) can't be started: " + recorder_->errorString());
  // The recording runs once samples arrive.
  const QDeadlineTimer deadline(20'000);
  while (QFileInfo(dir_.filePath("monitor.raw")).size() == 0) {
    if (recorder_->waitForFinished(20) || deadline.hasExpired())
      return Fail("the recorder did not start recording: " + QString::fromLocal8Bit(recorder_->readAllStandardError()));
  }
  recording_.start();
  recordingStartMs_ = recording_.msecsSinceReference();
  return true;
}

std::vector<int> SoundServer::PlaybackStreams() {
  std::vector<int> streams;
  QByteArray list;
  if (!RunClient("pactl", {"list", "short", "sink-inputs"}, 5000, &list)) return streams;
  for (const QByteArray& line : list.split('\n'))
    if (!line.trimmed().isEmpty()) streams.push_back(line.split('\t').value(0).toInt());
  return streams;
}

std::vector<int> SoundServer::AwaitPlaybackStreams(const std::vector<int>& expected, int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  std::vector<int> streams = PlaybackStreams();
  while (streams != expected && !deadline.hasExpired()) {
    QThread::msleep(50);
    streams = PlaybackStreams();
  }
  return streams;
}

std::vector<int16_t> SoundServer::StopRecording() {
  // The server hands the recording over in blocks: wait until it has caught up with the time that
  // passed (within half a second) before the recorder stops.
  QFile raw(dir_.filePath("monitor.raw"));
  const QDeadlineTimer deadline(10'000);
  while (raw.size() / 2 < (recording_.elapsed() - 500) * kSampleRate / 1000 && !deadline.hasExpired())
    QThread::msleep(50);
  Stop(recorder_.get());
  std::vector<int16_t> samples;
  if (!raw.open(QIODevice::ReadOnly)) return samples;
  const QByteArray bytes = raw.readAll();
  samples.resize(size_t(bytes.size()) / 2);
  std::copy_n(bytes.constData(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
  return samples;
}

int RecordingAnalysis::Count(const QString& effect) const {
  int n = 0;
  for (const HeardSound& s : heard)
    for (const QString& part : s.effect.split('+')) n += part == effect;
  return n;
}

double RecordingAnalysis::WithoutPausesMs(double recordedMs) const {
  double taken = 0;  // the pauses before, as far as they reach
  for (const Pause& p : pauses) {
    if (recordedMs <= p.atMs + taken) break;
    taken += std::min(p.lengthMs, recordedMs - (p.atMs + taken));
  }
  return recordedMs - taken;
}

namespace {

double Ms(size_t sample) { return sample * 1000.0 / SoundServer::kSampleRate; }

constexpr size_t kMatch = 44;  // 2 ms of sound tell the effects apart

struct Explained {
  std::vector<HeardSound> heard;
  std::vector<size_t> unexplained;  // samples where what is left starts
};

Explained ExplainWhole(const std::vector<int16_t>& recording, const std::vector<EffectWave>& effects) {
  constexpr int kQuiet = 2;          // at most this far from zero: silence
  constexpr int kTolerance = 4;      // a sample matches an effect's sample within this
  constexpr size_t kQuietRun = 220;  // 10 ms of silence end what no effect explains
  constexpr int kClipped = 32700;    // where the mix saturated, samples can't be compared

  struct Candidate {
    QString name;
    std::vector<int32_t> wave;
    size_t lead = 0;  // samples before its first sound
  };
  std::vector<Candidate> candidates;
  auto add = [&](const QString& name, std::vector<int32_t> wave) {
    Candidate c{name, std::move(wave)};
    while (c.lead < c.wave.size() && std::abs(c.wave[c.lead]) <= kQuiet) ++c.lead;
    if (c.lead < c.wave.size()) candidates.push_back(std::move(c));
  };
  // One effect alone first; then two that start together (two requests in one instant).
  for (const EffectWave& e : effects) add(e.name, {e.samples.begin(), e.samples.end()});
  for (size_t a = 0; a < effects.size(); ++a)
    for (size_t b = a; b < effects.size(); ++b) {
      std::vector<int32_t> sum(std::max(effects[a].samples.size(), effects[b].samples.size()), 0);
      for (size_t i = 0; i < effects[a].samples.size(); ++i) sum[i] += effects[a].samples[i];
      for (size_t i = 0; i < effects[b].samples.size(); ++i) sum[i] += effects[b].samples[i];
      add(effects[a].name + "+" + effects[b].name, std::move(sum));
    }

  std::vector<int32_t> rest(recording.begin(), recording.end());
  const auto clipped = [&](size_t i) { return std::abs(int(recording[i])) >= kClipped; };
  Explained analysis;
  size_t p = 0;
  while (p < rest.size()) {
    if (clipped(p) || std::abs(rest[p]) <= kQuiet) {
      ++p;
      continue;
    }
    const Candidate* found = nullptr;
    for (const Candidate& c : candidates) {
      if (c.lead > p) continue;
      const size_t start = p - c.lead;
      const size_t end = std::min({start + c.lead + kMatch, start + c.wave.size(), rest.size()});
      bool matches = true;
      for (size_t i = start; i < end && matches; ++i)
        matches = clipped(i) || std::abs(rest[i] - c.wave[i - start]) <= kTolerance;
      if (matches) {
        found = &c;
        break;
      }
    }
    if (!found) {
      analysis.unexplained.push_back(p);
      for (size_t quiet = 0; p < rest.size() && quiet < kQuietRun; ++p)
        quiet = std::abs(rest[p]) <= kQuiet ? quiet + 1 : 0;
      continue;
    }
    const size_t start = p - found->lead;
    for (size_t i = 0; i < found->wave.size() && start + i < rest.size(); ++i)
      rest[start + i] = clipped(start + i) ? 0 : rest[start + i] - found->wave[i];
    analysis.heard.push_back({found->name, Ms(start)});
  }
  return analysis;
}

}  // namespace

RecordingAnalysis ExplainRecording(const std::vector<int16_t>& recording, const std::vector<EffectWave>& effects) {
  std::vector<int16_t> edited = recording;
  Explained explained = ExplainWhole(edited, effects);
  RecordingAnalysis analysis;
  // Where the explanation fails on a run of digital silence (at least 1 ms, within the samples that
  // tell the effects apart), the output may have paused there: without the silence, what follows must
  // be explained further than before.
  constexpr size_t kPause = 22;
  while (!explained.unexplained.empty() && analysis.pauses.size() < 20) {
    const size_t at = explained.unexplained.front();
    size_t begin = at, end = at;
    bool pause = false;
    for (; !pause && begin < std::min(at + 2 * kMatch, edited.size()); begin = pause ? begin : end + 1) {
      for (end = begin; end < edited.size() && edited[end] == 0;) ++end;
      pause = end - begin >= kPause && end < edited.size();
    }
    if (!pause) break;
    std::vector<int16_t> resumed = edited;
    resumed.erase(resumed.begin() + qsizetype(begin), resumed.begin() + qsizetype(end));
    Explained again = ExplainWhole(resumed, effects);
    if (!again.unexplained.empty() && again.unexplained.front() <= at) break;
    analysis.pauses.push_back({Ms(begin), Ms(end - begin)});
    edited = std::move(resumed);
    explained = std::move(again);
  }
  analysis.heard = explained.heard;
  for (size_t at : explained.unexplained) analysis.unexplainedMs.push_back(Ms(at));
  return analysis;
}

}  // namespace morva::test
