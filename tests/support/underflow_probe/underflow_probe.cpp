// Makes the effects' output run dry at will, for the sound-server test. The back end's own output
// (platform/audio/effect_output.h) plays the mix on the sound server of the environment, on a thread of
// its own as in the back end; once it has played for a while, the mix's next read is held until Qt has
// reported an underflow (its sink left the active state at some time in the run), or for 20 s. Then the
// read goes on, and the output is stopped and deleted at once, as the back end ends it; the process lives
// on for a moment in which a late answer of the server would still reach the sink. It prints
//   change <state> <error>   the sink's state and error as found once it opened, then every change of
//                            either as Qt makes it, up to the sink's delete
//   stopped <state>          the sink's state right after the stop
// and ends with 0 when it got that far.
#include <QAudioSink>
#include <QCoreApplication>
#include <QDebug>
#include <QMediaDevices>
#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <future>
#include <mutex>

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

// The changes of the sink's state and error as Qt's own sink (the platform's object behind QAudioSink, a
// child of the output) makes them, on the thread that makes them. QAudioSink passes on a change made on
// the server's thread later, on its own thread, after changes made since (or, in some Qt versions, not
// at all).
class SinkChanges : public QObject {
  Q_OBJECT
 public:
  // Follows the platform's sink among the output's children; false when there is none.
  bool Follow(QObject* output, const QAudioSink& sink) {
    for (QObject* child : output->children()) {
      if (child == &sink || child->metaObject()->indexOfSignal("errorChanged(QAudio::Error)") < 0) continue;
      const auto direct = Qt::DirectConnection;
      connect(child, SIGNAL(stateChanged(QAudio::State)), this, SLOT(StateChanged(QAudio::State)), direct);
      connect(child, SIGNAL(errorChanged(QAudio::Error)), this, SLOT(ErrorChanged(QAudio::Error)), direct);
      std::lock_guard lock(mutex_);
      state_ = sink.state();
      error_ = sink.error();
      Print();
      return true;
    }
    return false;
  }

  // Waits until the sink has left the active state at some time, or `timeout` has passed.
  void AwaitLeftActive(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, timeout, [this] { return leftActive_; });
  }

 private slots:
  void StateChanged(QAudio::State state) {
    std::lock_guard lock(mutex_);
    state_ = state;
    leftActive_ = leftActive_ || state != QAudio::ActiveState;
    Print();
    changed_.notify_all();
  }
  void ErrorChanged(QAudio::Error error) {
    std::lock_guard lock(mutex_);
    error_ = error;
    Print();
  }

 private:
  void Print() {
    std::printf("change %s %s\n", Name(state_).constData(), Name(error_).constData());
    std::fflush(stdout);
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  QAudio::State state_ = QAudio::StoppedState;
  QAudio::Error error_ = QAudio::NoError;
  bool leftActive_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QMediaDevices::defaultAudioOutput();  // the server connection on this thread, as the back end makes it

  // About 400 ms of the stream (the reads come every 20 ms) before the read that is held.
  constexpr int kHeldRead = 25;
  morva::EffectMixer mixer;
  QThread thread;
  auto* output = new morva::EffectOutput(mixer);
  SinkChanges changes;
  std::atomic<int> reads = 0;
  std::promise<void> held;
  mixer.SetMixHook([&] {
    if (++reads != kHeldRead) return;
    changes.AwaitLeftActive(std::chrono::seconds(20));
    held.set_value();
  });
  output->moveToThread(&thread);
  thread.start();

  bool opened = false, followed = false;
  OnOutputThread(output, [&] {
    output->Wake();
    const QAudioSink* sink = output->findChild<QAudioSink*>();
    opened = sink && sink->state() != QAudio::StoppedState;
    followed = opened && changes.Follow(output, *sink);
  });
  if (!opened || !followed) {
    std::fprintf(stderr, "underflow_probe: %s\n", opened ? "Qt's own sink is not among the output's children"
                                                         : "no output could be opened");
    morva::EndProcess(3);
  }
  if (held.get_future().wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
    std::fprintf(stderr, "underflow_probe: the output did not read %d times within 60 s\n", kHeldRead);
    morva::EndProcess(4);
  }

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

#include "underflow_probe.moc"
