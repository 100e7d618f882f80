#include "platform/sound.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QUrl>
#include <map>
#include <stdexcept>

#include "platform/dispatch.h"

namespace morva {

namespace {

class QtMediaOutput : public MediaOutput {
 public:
  QtMediaOutput() {
    player_.setAudioOutput(&audio_);
    QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, [this](QMediaPlayer::MediaStatus s) {
      if (s == QMediaPlayer::EndOfMedia && OnFinished) GuardedCall(OnFinished);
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

class QtAudio : public AudioService {
 public:
  void PreloadEffects(const QStringList& names) override {
    for (const auto& name : names) Effect(name);
  }
  void PlayEffect(const QString& name) override {
    StopEffects();
    if (QSoundEffect* e = Effect(name)) e->play();
  }
  void StopEffects() override {
    for (auto& [n, e] : effects_) {
      if (e) e->stop();
    }
  }
  std::unique_ptr<MediaOutput> CreateMediaOutput() override { return std::make_unique<QtMediaOutput>(); }

 private:
  QSoundEffect* Effect(const QString& name) {
    auto it = effects_.find(name);
    if (it != effects_.end()) return it->second.get();
    const QString path = QStringLiteral(":/wav/%1.wav").arg(name);
    std::unique_ptr<QSoundEffect> effect;
    if (QFileInfo::exists(path)) {
      effect = std::make_unique<QSoundEffect>();
      effect->setSource(QUrl(QStringLiteral("qrc") + path));
    }
    return (effects_[name] = std::move(effect)).get();
  }
  std::map<QString, std::unique_ptr<QSoundEffect>> effects_;
};

AudioService* g_audio = nullptr;
// Counts the changes of service: a media output made by an earlier service must not be used.
int g_audioGeneration = 1;

}  // namespace

AudioService& Audio() {
  static QtAudio* real = new QtAudio();
  return g_audio ? *g_audio : *real;
}

void SetAudioService(AudioService* service) {
  g_audio = service;
  ++g_audioGeneration;
}

TMediaPlayer::TMediaPlayer() = default;
TMediaPlayer::~TMediaPlayer() = default;

MediaOutput* TMediaPlayer::Output() const {
  if (output_ && outputService_ != g_audioGeneration) {
    output_.reset();
    open_ = false;
  }
  return output_.get();
}

bool TMediaPlayer::IsOpen() const { return Output() && open_; }

void TMediaPlayer::Open() {
  Close();
  if (!QFileInfo(FileName).isFile()) throw std::runtime_error(("无法打开媒体文件：" + FileName).toStdString());
  if (!Output()) {
    output_ = Audio().CreateMediaOutput();
    outputService_ = g_audioGeneration;
    output_->OnFinished = [this] {
      if (OnNotify) OnNotify();
    };
  }
  output_->SetSource(FileName);
  open_ = true;
}

void TMediaPlayer::Play() {
  if (!IsOpen()) throw std::runtime_error("媒体播放器没有打开文件。");
  if (output_->AtEnd()) output_->Rewind();
  output_->Play();
}

void TMediaPlayer::Stop() {
  if (IsOpen()) output_->Pause();
}

void TMediaPlayer::Close() {
  if (!IsOpen()) return;
  output_->Pause();
  output_->SetSource({});
  open_ = false;
}

qint64 TMediaPlayer::Position() const { return IsOpen() ? output_->PositionMs() : 0; }
qint64 TMediaPlayer::Length() const { return IsOpen() ? output_->LengthMs() : 0; }

}  // namespace morva
