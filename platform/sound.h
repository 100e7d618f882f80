// Sound effects and the media player. The effects are short WAV resources (":/wav/<name>.wav") loaded
// once and played without waiting; a new effect cuts off the one still playing. The media player plays
// sound files (MP3, WAV) one at a time. Both go through one audio service, which tests replace with a
// recording one.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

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
  // Plays an effect, cutting off the one still playing.
  virtual void PlayEffect(const QString& name) = 0;
  // Cuts off the effect still playing.
  virtual void StopEffects() = 0;
  virtual std::unique_ptr<MediaOutput> CreateMediaOutput() = 0;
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
