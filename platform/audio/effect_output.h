// The output stream of the effects (platform/effect_mixer.h), on a thread of its own so that a busy window
// thread can't starve it. It opens when an effect is asked for and closes once it has played silence for
// a while: by then nothing but silence is left in the server's buffer to lose.
//
// When the thread was kept from running for longer than the server holds ahead, the server runs dry and
// the part of the mix that came too late is not played. The output notes each such underrun as it plays
// on, with that time on the monotonic clock (that of QElapsedTimer), on the debug log of "morva.sound":
//   morva.sound: the effects' output ran dry and plays on at <ms> ms
#pragma once

#include <QObject>
#include <QTimer>

#include "platform/effect_mixer.h"

class QAudioSink;

namespace morva {

class EffectOutput : public QObject {
  Q_OBJECT
 public:
  // The server holds about this much of the mix ahead: the delay of an effect, and how long the thread
  // may be kept from running before the sound breaks up.
  static constexpr int kBufferMs = 100;
  // A stream that opens hands over this much silence before the mix. The server starts a new stream by
  // mixing its first samples into the part of the output it has already made ready; where part of that
  // has already gone on (to a recording of the output, say), the start of what the stream brings is
  // lost, up to about 20 ms. With the lead that loss falls on silence, and the first effect sounds whole.
  static constexpr int kLeadMs = 50;
  static constexpr int kCloseAfterSilenceMs = 3000;

  explicit EffectOutput(EffectMixer& mixer);
  // The stream goes before the device it reads.
  ~EffectOutput() override;

  // An effect was asked for: the stream runs (opened anew, on the output of the moment, if it had closed).
  void Wake();

  // The service ends: the stream closes. The output can be deleted right after.
  void End();

 private:
  void CloseWhenSilent();
  void NoteUnderrun();

  EffectMixer& mixer_;
  MixDevice device_;
  QAudioSink* sink_ = nullptr;
  QTimer idle_;
  bool warned_ = false;
};

}  // namespace morva
