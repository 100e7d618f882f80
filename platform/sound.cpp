#include "platform/sound.h"

#include <QFileInfo>
#include <QLibrary>
#include <stdexcept>

#include "platform/dispatch.h"
#include "platform/paths.h"

namespace morva {

namespace {

// Where there is no audio back end: every effect is silent and every medium has played to its end, so
// what waits for the end of a sound goes on at once.
class SilentMedia : public MediaOutput {
 public:
  void SetSource(const QString&) override {}
  void Play() override {}
  void Pause() override {}
  void Rewind() override {}
  bool AtEnd() const override { return true; }
  qint64 PositionMs() const override { return 0; }
  qint64 LengthMs() const override { return 0; }
};

class SilentAudio : public AudioService {
 public:
  void PreloadEffects(const QStringList&) override {}
  void PlayEffect(const QString&) override {}
  void StopEffects() override {}
  std::unique_ptr<MediaOutput> CreateMediaOutput() override { return std::make_unique<SilentMedia>(); }
};

AudioService* g_audio = nullptr;    // the service set by a test
AudioService* g_loaded = nullptr;   // the module's service, or the silent one; made on the first call
// Counts the changes of service: a media output made by an earlier service must not be used.
int g_audioGeneration = 1;

// The module stays loaded to the end of the process: its code runs as long as a sound may play.
AudioService* LoadAudioModule() {
  const QString path = ModulePath(ProgramModule::Audio);
  QLibrary module(path);
  const auto create = reinterpret_cast<AudioModuleFactory>(module.resolve(kAudioModuleFactory));
  AudioService* service = create ? create() : nullptr;
  if (!service) {
    const QString why = create ? QStringLiteral("it made no audio service") : module.errorString();
    qWarning("sound: the audio module %s can't be used (%s); the program runs without sound", qPrintable(path), qPrintable(why));
  }
  return service;
}

}  // namespace

AudioService& Audio() {
  if (g_audio) return *g_audio;
  if (!g_loaded) {
    g_loaded = LoadAudioModule();
    if (!g_loaded) g_loaded = new SilentAudio();
  }
  return *g_loaded;
}

void SetAudioService(AudioService* service) {
  g_audio = service;
  ++g_audioGeneration;
}

void SetAudioModulePath(const QString& path) {
  SetModulePath(ProgramModule::Audio, path);
  delete g_loaded;
  g_loaded = nullptr;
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
      if (OnNotify) GuardedCall(OnNotify);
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
