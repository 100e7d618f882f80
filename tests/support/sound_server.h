// A real sound server for the tests of the sound back end: a PulseAudio daemon of the test's own, in a
// private runtime folder, with one null sink whose monitor the test records. Tests that run side by side
// each have their own daemon and socket; the daemon ends with the test (and with the test process).
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>
#include <vector>

namespace morva::test {

class SoundServer {
 public:
  // The sink plays 16-bit mono at this rate: the effects' own format, so what the monitor records is
  // exactly what the clients sent, sample for sample.
  static constexpr int kSampleRate = 22050;

  // Starts the daemon and waits until it answers; Error() says why when it can't.
  SoundServer();
  ~SoundServer();
  SoundServer(const SoundServer&) = delete;
  SoundServer& operator=(const SoundServer&) = delete;

  QString Error() const { return error_; }
  // The environment for a client of this server (and of no other): its address, no autospawn.
  QProcessEnvironment ClientEnvironment() const { return client_; }

  // Records the sink's monitor until StopRecording, which returns the samples; false (and Error()) when
  // the recorder can't start.
  bool StartRecording();
  std::vector<int16_t> StopRecording();
  // When the first recorded sample reached the recorder, in ms of the monotonic clock (that of
  // QElapsedTimer, shared by every process); the sample was played at most a few tens of ms before.
  qint64 RecordingStartMs() const { return recordingStartMs_; }

  // The playback streams open on the server now, by their index: the server numbers each stream that
  // opens with the next number from 0 on, so the index tells how many were opened before it.
  std::vector<int> PlaybackStreams();
  // The same, once they are `expected`, or as they are after `timeoutMs`: a client opens its stream a
  // moment after it was asked to, on a thread of its own.
  std::vector<int> AwaitPlaybackStreams(const std::vector<int>& expected, int timeoutMs);

 private:
  bool Fail(const QString& why);
  // Runs a client tool of the server to its end; its output, or an empty text and Error() on failure.
  bool RunClient(const QString& program, const QStringList& args, int timeoutMs, QByteArray* output = nullptr);
  QString DaemonLog() const;

  QTemporaryDir dir_;
  QProcessEnvironment client_;
  std::unique_ptr<QProcess> daemon_;
  std::unique_ptr<QProcess> recorder_;
  QElapsedTimer recording_;
  qint64 recordingStartMs_ = 0;
  QString error_;
};

// A sound found in a recording: which effect (or two effects that start on the same sample, "a+b"), and
// where it starts, in ms from the start of the recording.
struct HeardSound {
  QString effect;
  double atMs = 0;
};

// Explains a recording as a sum of whole effects: each time sound starts where the explained part is
// silent, the effect (or pair of effects) whose first samples match is taken away whole; what is left
// then must be silence. A sound cut short, cut off, played in pieces or not an effect at all leaves
// something that no effect explains, and is listed in `unexplainedMs` (where it starts).
// A stream that the server ran out of on a busy machine goes on after a pause of digital silence, every
// sound in it whole but later: such pauses are taken out and listed in `pauses`. Times are those of
// the recording with the pauses taken out.
struct RecordingAnalysis {
  struct Pause {
    double atMs = 0;
    double lengthMs = 0;
  };
  std::vector<HeardSound> heard;
  std::vector<double> unexplainedMs;
  std::vector<Pause> pauses;
  int Count(const QString& effect) const;
  // A time of the recording as it was, pauses included, as a time of the analysis.
  double WithoutPausesMs(double recordedMs) const;
};
struct EffectWave {
  QString name;
  std::vector<int16_t> samples;  // at SoundServer::kSampleRate, mono
};
RecordingAnalysis ExplainRecording(const std::vector<int16_t>& recording, const std::vector<EffectWave>& effects);

}  // namespace morva::test
