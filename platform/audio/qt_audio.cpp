// The sound back end on Qt Multimedia: effects from the compiled-in WAV resources (":/wav/<name>.wav")
// and media outputs for sound files. Built as a module of its own, the only part of the program that
// links the multimedia libraries; the program loads it on its first sound (platform/sound.cpp).
//
// The effects are mixed into one output stream (platform/effect_mixer.h, platform/audio/effect_output.h)
// that stays open while they sound. A sound server plays what a stream was given only while the stream
// lives: an output per effect that closes when its last sample has been handed over (as QSoundEffect's
// does) loses the part the server has not played yet, which for a short beep is most or all of it.
#include <QAudioDevice>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QFile>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QThread>
#include <QUrl>
#include <exception>
#include <map>

#include "platform/audio/effect_output.h"
#include "platform/audio_service.h"
#include "platform/effect_mixer.h"

namespace morva {
namespace {

class QtMediaOutput : public MediaOutput {
 public:
  QtMediaOutput() {
    player_.setAudioOutput(&audio_);
    QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, [this](QMediaPlayer::MediaStatus s) {
      if (s == QMediaPlayer::EndOfMedia && OnFinished) OnFinished();
    });
  }
  void SetSource(const QString& path) override { player_.setSource(path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path)); }
  void Play() override { player_.play(); }
  void Pause() override { player_.pause(); }
  void Rewind() override { player_.setPosition(0); }
  bool AtEnd() const override { return player_.mediaStatus() == QMediaPlayer::EndOfMedia; }
  qint64 PositionMs() const override { return player_.position(); }
  qint64 LengthMs() const override { return player_.duration(); }

 private:
  QMediaPlayer player_;
  QAudioOutput audio_;
};

class QtAudio;
QtAudio* g_live = nullptr;  // the service whose output thread runs; ended with the application
void EndLiveOutput();

class QtAudio : public AudioService {
 public:
  QtAudio() {
    // Qt's sound-server connection is made here, on the window thread, so that it belongs to a thread
    // that lives as long as the program, not to the output thread.
    QMediaDevices::defaultAudioOutput();
    thread_.setObjectName(QStringLiteral("sound effects"));
    output_ = new EffectOutput(mixer_);
    output_->moveToThread(&thread_);
    thread_.start();
    g_live = this;
    // The thread ends before the application does, so that nothing plays on while Qt shuts down.
    static const bool routineAdded = (qAddPostRoutine(EndLiveOutput), true);
    Q_UNUSED(routineAdded);
  }
  ~QtAudio() override {
    EndOutput();
    if (g_live == this) g_live = nullptr;
  }

  void EndOutput() {
    if (!thread_.isRunning()) return;
    QMetaObject::invokeMethod(output_, [o = output_] {
      o->End();
      delete o;
    }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
  }

  void PreloadEffects(const QStringList& names) override {
    for (const QString& name : names) Effect(name);
  }
  void PlayEffect(const QString& name) override {
    if (auto effect = Effect(name)) {
      mixer_.Start(std::move(effect));
      if (thread_.isRunning()) QMetaObject::invokeMethod(output_, [o = output_] { o->Wake(); }, Qt::QueuedConnection);
    }
  }
  void StopEffects() override { mixer_.StopAll(); }
  std::unique_ptr<MediaOutput> CreateMediaOutput() override { return std::make_unique<QtMediaOutput>(); }

 private:
  // The effect's samples, read once; null when it is missing or can't be played (said once on the log).
  std::shared_ptr<const EffectSamples> Effect(const QString& name) {
    auto [it, added] = effects_.try_emplace(name);
    if (!added) return it->second;
    QFile file(QStringLiteral(":/wav/%1.wav").arg(name));
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    QString why;
    if (auto samples = DecodeEffectWave(file.readAll(), &why))
      it->second = std::make_shared<const EffectSamples>(std::move(*samples));
    else
      qWarning("sound: the effect %s can't be played (%s)", qPrintable(name), qPrintable(why));
    return it->second;
  }

  EffectMixer mixer_;
  std::map<QString, std::shared_ptr<const EffectSamples>> effects_;
  QThread thread_;
  EffectOutput* output_;
};

void EndLiveOutput() {
  if (g_live) g_live->EndOutput();
}

}  // namespace
}  // namespace morva

// Named by kAudioModuleFactory (platform/audio_service.h).
extern "C" Q_DECL_EXPORT morva::AudioService* morva_create_audio_service_1() {
  try {
    return new morva::QtAudio();
  } catch (const std::exception&) {
    return nullptr;
  }
}
