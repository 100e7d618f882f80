// The effects of the program, mixed into one stream: every request is a voice of its own that sounds
// whole, from its first sample to its last, over whatever else still sounds. The sound back end plays
// the mixed stream through one output that stays open while effects sound, so that no effect waits for
// an output of its own to open, and none is lost when one closes.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace morva {

// The samples of one effect: 16-bit, mono, at EffectMixer::kSampleRate.
using EffectSamples = std::vector<int16_t>;

// The samples of a RIFF WAVE file of 16-bit PCM, mono, at EffectMixer::kSampleRate (the program's
// effects); nothing and the reason in `why` for anything else.
std::optional<EffectSamples> DecodeEffectWave(const QByteArray& wave, QString* why);

class EffectMixer {
 public:
  static constexpr int kSampleRate = 22050;
  // More voices at once than anyone can tell apart: the one started longest ago gives way.
  static constexpr size_t kMaxVoices = 32;

  // Starts a voice of the effect at the start of the next Mix. Any thread.
  void Start(std::shared_ptr<const EffectSamples> effect);
  // Ends every voice. Any thread.
  void StopAll();
  // Writes the next `count` samples of the mix (the voices added up, held within 16 bits; silence where
  // nothing sounds) and moves every voice on; voices that have played to their end are dropped. Returns
  // whether any voice sounded in them.
  bool Mix(int16_t* out, size_t count);
  bool Idle() const;
  // Runs at the start of every Mix, on the thread that reads the mix (tests: it holds the output's reads).
  void SetMixHook(std::function<void()> hook);

 private:
  struct Voice {
    std::shared_ptr<const EffectSamples> effect;
    size_t next = 0;
  };
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;  // oldest first
  std::function<void()> mixHook_;
};

// What an output stream reads: the mix, as much as it asks for, silence included, for as long as it reads.
class MixDevice : public QIODevice {
  Q_OBJECT
 public:
  MixDevice(EffectMixer& mixer, QObject* parent = nullptr);
  bool isSequential() const override { return true; }
  // The mix never ends. A reader that finds a device at its end takes what it has been given as the
  // last of the stream: when the output then runs dry (a busy machine kept its thread from reading in
  // time), Qt's PulseAudio output asks the server to drain the stream instead of reporting the underrun,
  // and that drain is not cancelled by a stop; its answer, coming after the stop or the delete of the
  // output, marks a stopped output as running again or runs on an output that is gone.
  bool atEnd() const override { return false; }
  // Samples of silence handed over since the last sound.
  qint64 SilentSamples() const { return silent_; }
  // The next `samples` handed over are silence, whatever sounds; the mix goes on after them.
  void LeadWithSilence(qint64 samples) { lead_ = samples; }

 protected:
  qint64 readData(char* data, qint64 len) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  EffectMixer& mixer_;
  qint64 silent_ = 0;
  qint64 lead_ = 0;
};

}  // namespace morva
