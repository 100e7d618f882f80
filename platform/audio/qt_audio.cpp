// The sound back end on Qt Multimedia: effects from the compiled-in WAV resources (":/wav/<name>.wav")
// and media outputs for sound files. Built as a module of its own, the only part of the program that
// links the multimedia libraries; the program loads it on its first sound (platform/sound.cpp).
//
// The effects are mixed into one output stream (platform/effect_mixer.h) that stays open while they
// sound. A sound server plays what a stream was given only while the stream lives: an output per effect
// that closes when its last sample has been handed over (as QSoundEffect's does) loses the part the
// server has not played yet, which for a short beep is most or all of it.
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QAudioSink>
#include <QCoreApplication>
#include <QFile>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <exception>
#include <map>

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

// What the output stream reads: the mix, as much as it asks for, silence included.
class MixDevice : public QIODevice {
 public:
  MixDevice(EffectMixer& mixer, QObject* parent) : QIODevice(parent), mixer_(mixer) { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
  bool isSequential() const override { return true; }
  // Samples of silence handed over since the last sound.
  qint64 SilentSamples() const { return silent_; }
  // The next `samples` handed over are silence, whatever sounds; the mix goes on after them.
  void LeadWithSilence(qint64 samples) { lead_ = samples; }

 protected:
  qint64 readData(char* data, qint64 len) override {
    const qint64 count = len / 2;
    int16_t* out = reinterpret_cast<int16_t*>(data);
    const qint64 lead = std::min(lead_, count);
    std::fill_n(out, lead, int16_t(0));
    lead_ -= lead;
    const bool sounded = lead < count && mixer_.Mix(out + lead, size_t(count - lead));
    silent_ = sounded ? 0 : silent_ + count;
    return count * 2;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  EffectMixer& mixer_;
  qint64 silent_ = 0;
  qint64 lead_ = 0;
};

// The output stream of the effects, on a thread of its own so that a busy window thread can't starve it.
// It opens when an effect is asked for and closes once it has played silence for a while: by then
// nothing but silence is left in the server's buffer to lose.
class EffectOutput : public QObject {
 public:
  // The server holds about this much of the mix ahead: the delay of an effect, and how long the thread
  // may be kept from running before the sound breaks up.
  static constexpr int kBufferMs = 100;
  // A stream that opens hands over this much silence before the mix. The server starts a new stream by
  // mixing its first samples into the part of the output it has already made ready; where part of that
  // has already gone on (to a recording of the output, say), the start of what the stream brings is
  // lost, up to about 20 ms. With the lead that loss falls on silence, and the first effect sounds whole.
  static constexpr int kLeadMs = 50;
  static constexpr int kCloseAfterSilenceMs = 3000;
  static constexpr int kSettleMs = 200;

  explicit EffectOutput(EffectMixer& mixer) : mixer_(mixer), device_(mixer, this), idle_(this) {
    idle_.setInterval(1000);
    connect(&idle_, &QTimer::timeout, this, [this] { CloseWhenSilent(); });
  }
  // The stream goes before the device it reads.
  ~EffectOutput() override { delete sink_; }

  // An effect was asked for: the stream runs (opened anew, on the output of the moment, if it had closed).
  void Wake() {
    if (sink_ && sink_->state() != QAudio::StoppedState) return;
    delete sink_;
    sink_ = nullptr;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    QAudioFormat format;
    format.setSampleRate(EffectMixer::kSampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isNull()) {
      sink_ = new QAudioSink(device, format, this);
      sink_->setBufferSize(qsizetype(EffectMixer::kSampleRate) * 2 * kBufferMs / 1000);
      device_.LeadWithSilence(qint64(EffectMixer::kSampleRate) * kLeadMs / 1000);
      sink_->start(&device_);
    }
    if (!sink_ || sink_->state() == QAudio::StoppedState) {
      // No output: what was asked for is not kept to sound later.
      mixer_.StopAll();
      if (!warned_) qWarning("sound: no audio output can be opened; the effects are silent");
      warned_ = true;
      return;
    }
    idle_.start();
  }

  // The program ends: the stream closes, and is given a moment to be gone from the server connection
  // before Qt takes that connection down (the two at once can abort the program inside the sound
  // library).
  void End() {
    idle_.stop();
    if (!sink_ || sink_->state() == QAudio::StoppedState) return;
    sink_->stop();
    QThread::msleep(kSettleMs);
  }

 private:
  void CloseWhenSilent() {
    if (!sink_ || !mixer_.Idle() || device_.SilentSamples() < qint64(EffectMixer::kSampleRate) * kCloseAfterSilenceMs / 1000)
      return;
    idle_.stop();
    sink_->stop();
  }

  EffectMixer& mixer_;
  MixDevice device_;
  QAudioSink* sink_ = nullptr;
  QTimer idle_;
  bool warned_ = false;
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
