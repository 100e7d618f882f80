// Makes the effects' output run dry at will, for the sound-server test. The back end's own output
// (platform/audio/effect_output.h) plays the mix on the sound server of the environment, on a thread of
// its own as in the back end; once it has played for a while, the mix's next read is held until Qt has
// answered the underflow that follows (its sink leaves the active state), or for 20 s. Then the read goes
// on, and the output is stopped and deleted at once, as the back end ends it; the process lives on for a
// moment in which a late answer of the server would still reach the sink. It prints
//   underflow <state> <error>   the sink's state and error while the read was held
//   stopped <state>             the sink's state right after the stop
// and ends with 0 when it got that far.
#include <QAudioSink>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QMediaDevices>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <future>

#include "platform/audio/effect_output.h"
#include "platform/effect_mixer.h"
#include "platform/process_end.h"

namespace {

template <typename T>
QByteArray Name(T value) {
  QString text;
  QDebug(&text).noquote().nospace() << value;
  return text.section("::", -1).toUtf8();
}

// Runs `work` on the output's thread and waits for it.
template <typename Work>
void OnOutputThread(morva::EffectOutput* output, Work work) {
  QMetaObject::invokeMethod(output, work, Qt::BlockingQueuedConnection);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QMediaDevices::defaultAudioOutput();  // the server connection on this thread, as the back end makes it

  // About 400 ms of the stream (the reads come every 20 ms) before the read that is held.
  constexpr int kHeldRead = 25;
  morva::EffectMixer mixer;
  QThread thread;
  auto* output = new morva::EffectOutput(mixer);
  std::atomic<int> reads = 0;
  std::promise<QByteArray> underflow;
  mixer.SetMixHook([&] {
    if (++reads != kHeldRead) return;
    QAudioSink* sink = output->findChild<QAudioSink*>();
    const QDeadlineTimer deadline(20'000);
    while (sink->state() == QAudio::ActiveState && !deadline.hasExpired()) QThread::msleep(5);
    underflow.set_value(Name(sink->state()) + ' ' + Name(sink->error()));
  });
  output->moveToThread(&thread);
  thread.start();

  bool opened = false;
  OnOutputThread(output, [&] {
    output->Wake();
    opened = output->findChild<QAudioSink*>() && output->findChild<QAudioSink*>()->state() != QAudio::StoppedState;
  });
  if (!opened) {
    std::fprintf(stderr, "underflow_probe: no output could be opened\n");
    morva::EndProcess(3);
  }
  std::future<QByteArray> answer = underflow.get_future();
  if (answer.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
    std::fprintf(stderr, "underflow_probe: the output did not read %d times within 60 s\n", kHeldRead);
    morva::EndProcess(4);
  }
  std::printf("underflow %s\n", answer.get().constData());
  std::fflush(stdout);

  QByteArray stopped;
  OnOutputThread(output, [&] {
    QAudioSink* sink = output->findChild<QAudioSink*>();
    output->End();
    stopped = Name(sink->state());
    delete output;
  });
  std::printf("stopped %s\n", stopped.constData());
  thread.quit();
  thread.wait();
  QThread::msleep(500);
  morva::EndProcess(0);
}
