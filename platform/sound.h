// Sound effects and the media player. The effects are short WAV resources (":/wav/<name>.wav") loaded
// once and played without waiting; each request sounds, whole, also while other effects or the same one
// still play. The media player plays sound files (MP3, WAV) one at a time. Both go through one audio
// service, which tests replace with a recording one.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "platform/audio_service.h"

namespace morva {

// The audio service in force. The first call loads the audio module beside the executable; when it
// can't be loaded the program runs silent (effects play nothing, media are at their end with length 0)
// and says so once on standard error.
AudioService& Audio();
// Replaces the service (tests); nullptr restores the default. The caller keeps ownership.
void SetAudioService(AudioService* service);
// Where the audio module is looked for (tests; empty: beside the executable). The service loaded before
// is dropped; the next Audio() loads again.
void SetAudioModulePath(const QString& path);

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
