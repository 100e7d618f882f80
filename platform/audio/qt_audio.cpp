// The sound back end on Qt Multimedia: effects from the compiled-in WAV resources (":/wav/<name>.wav")
// and media outputs for sound files. Built as a module of its own, the only part of the program that
// links the multimedia libraries; the program loads it on its first sound (platform/sound.cpp).
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QUrl>
#include <exception>

#include "platform/audio_service.h"
#include "platform/effect_player.h"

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

class QtEffectVoice : public EffectVoice {
 public:
  explicit QtEffectVoice(const QUrl& source) { effect_.setSource(source); }
  void Play() override { effect_.play(); }
  void Stop() override { effect_.stop(); }
  bool Playing() const override { return effect_.isPlaying(); }

 private:
  QSoundEffect effect_;
};

std::unique_ptr<EffectVoice> MakeQtEffectVoice(const QString& name) {
  const QString path = QStringLiteral(":/wav/%1.wav").arg(name);
  if (!QFileInfo::exists(path)) return nullptr;
  return std::make_unique<QtEffectVoice>(QUrl(QStringLiteral("qrc") + path));
}

class QtAudio : public AudioService {
 public:
  void PreloadEffects(const QStringList& names) override { effects_.Preload(names); }
  void PlayEffect(const QString& name) override { effects_.Play(name); }
  void StopEffects() override { effects_.StopAll(); }
  std::unique_ptr<MediaOutput> CreateMediaOutput() override { return std::make_unique<QtMediaOutput>(); }

 private:
  EffectPlayer effects_{MakeQtEffectVoice};
};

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
