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

AudioService* g_audio = nullptr;
// Counts the changes of service: a media output made by an earlier service must not be used.
int g_audioGeneration = 1;

}  // namespace

EffectPlayer::Pool& EffectPlayer::PoolOf(const QString& name) {
  auto [it, made] = pools_.try_emplace(name);
  Pool& pool = it->second;
  if (made) {
    if (auto voice = maker_(name)) pool.voices.push_back(std::move(voice));
    else pool.missing = true;
  }
  return pool;
}

void EffectPlayer::Preload(const QStringList& names) {
  for (const QString& name : names) PoolOf(name);
}

void EffectPlayer::Start(Pool& pool, size_t voice) {
  pool.startedAs.resize(pool.voices.size());
  pool.startedAs[voice] = ++pool.starts;
  pool.voices[voice]->Play();
}

void EffectPlayer::Play(const QString& name) {
  Pool& pool = PoolOf(name);
  if (pool.missing) return;
  for (size_t i = 0; i < pool.voices.size(); ++i)
    if (!pool.voices[i]->Playing()) return Start(pool, i);
  if (pool.voices.size() < size_t(kVoicesPerEffect)) {
    if (auto voice = maker_(name)) {
      pool.voices.push_back(std::move(voice));
      return Start(pool, pool.voices.size() - 1);
    }
  }
  // Every voice still sounds: the one started longest ago gives way.
  size_t oldest = 0;
  for (size_t i = 1; i < pool.voices.size(); ++i)
    if (pool.startedAs[i] < pool.startedAs[oldest]) oldest = i;
  pool.voices[oldest]->Stop();
  Start(pool, oldest);
}

void EffectPlayer::StopAll() {
  for (auto& [name, pool] : pools_)
    for (auto& voice : pool.voices)
      if (voice->Playing()) voice->Stop();
}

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
