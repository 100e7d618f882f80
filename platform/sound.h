// Sound effects and the media player. The effects are short WAV resources (":/wav/<name>.wav") loaded
// once and played without waiting; each request sounds, whole, also while other effects or the same one
// still play. The media player plays sound files (MP3, WAV) one at a time. Both go through one audio
// service, which tests replace with a recording one.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace morva {

class MediaOutput {
 public:
  virtual ~MediaOutput() = default;
  virtual void SetSource(const QString& path) = 0;
  virtual void Play() = 0;
  virtual void Pause() = 0;
  virtual void Rewind() = 0;
  virtual bool AtEnd() const = 0;
  virtual qint64 PositionMs() const = 0;
  virtual qint64 LengthMs() const = 0;
  std::function<void()> OnFinished;
};

class AudioService {
 public:
  virtual ~AudioService() = default;
  // Loads the effects into memory once, so that each later play touches no file.
  virtual void PreloadEffects(const QStringList& names) = 0;
  // Plays an effect; what still plays sounds on.
  virtual void PlayEffect(const QString& name) = 0;
  // Cuts off every effect still playing.
  virtual void StopEffects() = 0;
  virtual std::unique_ptr<MediaOutput> CreateMediaOutput() = 0;
};

// One voice of one effect: what reaches the audio output. A voice plays its effect from the start; told
// to play again while it still sounds (or winds down from a stop), it may drop the request, so the
// effect player only starts voices that are idle.
class EffectVoice {
 public:
  virtual ~EffectVoice() = default;
  virtual void Play() = 0;
  virtual void Stop() = 0;
  virtual bool Playing() const = 0;
};
// Makes a voice of the named effect; null when the effect is missing (its plays are silent).
using EffectVoiceMaker = std::function<std::unique_ptr<EffectVoice>(const QString& name)>;

// The effects of the program: a small pool of voices per effect. A request starts an idle voice of its
// effect (a new one while the pool is short of its size); only when every voice of the effect still
// sounds is the one started longest ago started over. Other effects play on.
class EffectPlayer {
 public:
  static constexpr int kVoicesPerEffect = 4;
  explicit EffectPlayer(EffectVoiceMaker maker) : maker_(std::move(maker)) {}
  void Preload(const QStringList& names);
  void Play(const QString& name);
  void StopAll();

 private:
  struct Pool {
    bool missing = false;
    std::vector<std::unique_ptr<EffectVoice>> voices;
    std::vector<uint64_t> startedAs;  // per voice: the number of its last start
    uint64_t starts = 0;
  };
  static void Start(Pool& pool, size_t voice);
  Pool& PoolOf(const QString& name);
  EffectVoiceMaker maker_;
  std::map<QString, Pool> pools_;
};

AudioService& Audio();
// Replaces the service (tests); nullptr restores the default. The caller keeps ownership.
void SetAudioService(AudioService* service);

// The media player of a window: one file open at a time.
class TMediaPlayer {
 public:
  TMediaPlayer();
  ~TMediaPlayer();
  QString FileName;
  // Opens FileName; raises an error when the file is missing. The file open before is closed first,
  // so it does not play on when the new one fails.
  void Open();
  // Plays the open file, from the start when it had played to its end; raises when nothing is open.
  void Play();
  // Stops (pauses) playback; with nothing open it does nothing.
  void Stop();
  void Close();
  bool IsOpen() const;
  qint64 Position() const;
  qint64 Length() const;
  // Runs when the open file has played to its end.
  std::function<void()> OnNotify;

 private:
  // The output, or null when the audio service that made it has been replaced since (tests).
  MediaOutput* Output() const;
  mutable std::unique_ptr<MediaOutput> output_;
  int outputService_ = 0;  // the service generation the output came from
  mutable bool open_ = false;
};

}  // namespace morva
