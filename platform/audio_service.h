// What the program asks of its sound back end: effects and media outputs. The back end that plays through
// Qt Multimedia lives in a module of its own (platform/audio/), loaded on the first sound, so that the
// program starts without the multimedia libraries; tests put a recording service in its place.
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
  // Runs from the event loop when the source has played to its end.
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

// The one symbol the audio module exports: makes a new service (the caller owns it), null on failure.
// The C++ types above cross between module and program, so the symbol carries the number of their
// layout: raise it with every change above. A self-update replaces the executable alone, and a module
// of another layout then can't be found and leaves the program silent instead of crashing it.
inline constexpr char kAudioModuleFactory[] = "morva_create_audio_service_1";
using AudioModuleFactory = AudioService* (*)();

}  // namespace morva
