#include "platform/audio/effect_output.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <utility>

namespace morva {
namespace {
Q_LOGGING_CATEGORY(lcSound, "morva.sound", QtInfoMsg)
}  // namespace

EffectOutput::EffectOutput(EffectMixer& mixer) : mixer_(mixer), device_(mixer, this), idle_(this) {
  idle_.setInterval(1000);
  connect(&idle_, &QTimer::timeout, this, [this] { CloseWhenSilent(); });
}

EffectOutput::~EffectOutput() { delete sink_; }

void EffectOutput::Wake() {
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
    // Qt's sink goes idle when the server runs dry and active again with the next write. The change to
    // idle is made on the server's thread and reaches this one late, after that write (or, in some Qt
    // versions, not at all); the change back is made here, as it happens. So every change to active after
    // the first ends an underrun.
    connect(sink_, &QAudioSink::stateChanged, this, [this, started = false](QAudio::State state) mutable {
      if (state == QAudio::ActiveState && std::exchange(started, true)) NoteUnderrun();
    });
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

void EffectOutput::End() {
  idle_.stop();
  if (!sink_ || sink_->state() == QAudio::StoppedState) return;
  sink_->stop();
}

void EffectOutput::NoteUnderrun() {
  QElapsedTimer now;
  now.start();
  qCDebug(lcSound, "the effects' output ran dry and plays on at %lld ms", now.msecsSinceReference());
}

void EffectOutput::CloseWhenSilent() {
  if (!sink_ || !mixer_.Idle() || device_.SilentSamples() < qint64(EffectMixer::kSampleRate) * kCloseAfterSilenceMs / 1000)
    return;
  idle_.stop();
  sink_->stop();
}

}  // namespace morva
