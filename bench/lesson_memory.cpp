// Memory over a whole lesson. The learner's road of the tests (LessonRoadTest of the exercise tests: the
// start window, lesson 1 from the list, the 18 kinds of the eye-quotient stage, the three reading modes
// with their questions, free reading, the second lesson open) runs in the exercise tests' executable on
// the virtual clock, while a sampler reads its /proc/<pid>/smaps_rollup every 5 ms; the peaks of resident
// (rss) and anonymous (anon) memory are the lesson's figures, in MB, with its memory before the road and
// after it (the windows gone), read while it waits at its memory marks. The road sounds nothing (the tests' recording
// audio service), so the media player is measured apart: the real audio service playing the program's
// music for two seconds, its cost the growth of resident memory.
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>
#include <QTimer>
#include <atomic>
#include <benchmark/benchmark.h>
#include <thread>

#include "platform/sound.h"


namespace {

struct Memory {
  double rssMb = 0, anonMb = 0;
};

Memory ReadMemory(const QString& process = QStringLiteral("self")) {
  QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(process));
  Memory m;
  if (!rollup.open(QIODevice::ReadOnly)) return m;
  for (const QByteArray& line : rollup.readAll().split('\n')) {
    const double mb = line.mid(line.indexOf(':') + 1).simplified().split(' ').value(0).toDouble() / 1024.0;
    if (line.startsWith("Rss:")) m.rssMb = mb;
    if (line.startsWith("Anonymous:")) m.anonMb = mb;
  }
  return m;
}

// Keeps the highest figures seen while it lives.
class PeakSampler {
 public:
  explicit PeakSampler(qint64 pid)
      : thread_([this, pid] {
          while (!stop_) {
            const Memory m = ReadMemory(QString::number(pid));
            rss_ = std::max(rss_.load(), m.rssMb);
            anon_ = std::max(anon_.load(), m.anonMb);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
          }
        }) {}
  ~PeakSampler() { Stop(); }
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  double Rss() const { return rss_; }
  double Anon() const { return anon_; }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<double> rss_{0}, anon_{0};
  std::thread thread_;
};

// Waits for the road's next memory mark; false when the process ended or said nothing for a minute.
bool WaitForMark(QProcess& road, QByteArray& said, const QByteArray& mark) {
  while (!said.contains("memory-mark " + mark + "\n")) {
    if (!road.waitForReadyRead(60000)) return false;
    said += road.readAllStandardError();
  }
  return true;
}

void BM_WholeLesson(benchmark::State& state) {
  for (auto _ : state) {
    QProcess road;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MORVA_MEMORY_MARKS", "1");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    road.setProcessEnvironment(env);
    road.setReadChannel(QProcess::StandardError);
    road.start(QStringLiteral(MORVA_EXERCISE_TESTS), {QStringLiteral("--gtest_filter=LessonRoadTest.TheFirstLessonFromTheListToTheSecondLessonOpen")});
    QByteArray said;
    if (!road.waitForStarted() || !WaitForMark(road, said, "before")) {
      state.SkipWithError("the lesson road did not start");
      return;
    }
    const QString pid = QString::number(road.processId());
    const Memory before = ReadMemory(pid);
    PeakSampler sampler(road.processId());
    road.write("g");
    if (!WaitForMark(road, said, "after")) {
      state.SkipWithError("the lesson road did not end");
      return;
    }
    sampler.Stop();
    const Memory after = ReadMemory(pid);
    road.write("g");
    road.waitForFinished(60000);
    if (road.exitCode() != 0) {
      state.SkipWithError("the lesson road failed");
      return;
    }
    state.counters["rss_before"] = before.rssMb;
    state.counters["peak_rss"] = sampler.Rss();
    state.counters["peak_anon"] = sampler.Anon();
    state.counters["rss_after"] = after.rssMb;  // the windows gone
  }
}
BENCHMARK(BM_WholeLesson)->Iterations(1)->Unit(benchmark::kSecond);

void BM_MediaPlayerPlaysMusic(benchmark::State& state) {
  const QString music = QStringLiteral(MORVA_PROGRAM_DIR) + QStringLiteral("/sound/aa.mp3");
  for (auto _ : state) {
    const Memory before = ReadMemory();
    {
      morva::TMediaPlayer player;
      player.FileName = music;
      player.Open();
      player.Play();
      QEventLoop loop;
      QTimer::singleShot(2000, &loop, &QEventLoop::quit);
      loop.exec();
      state.counters["rss_playing"] = ReadMemory().rssMb - before.rssMb;
      state.counters["anon_playing"] = ReadMemory().anonMb - before.anonMb;
      player.Close();
    }
  }
}
BENCHMARK(BM_MediaPlayerPlaysMusic)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  // The tests' screen: 1366 x 768 at 96 dpi, offscreen.
  QTemporaryFile screen(QDir::tempPath() + QStringLiteral("/morva-bench-screen-XXXXXX.json"));
  if (screen.open() &&
      screen.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1366, "height": 768,)"
                   R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") > 0 &&
      screen.flush()) {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screen.fileName().toLocal8Bit());
  }
  QApplication app(argc, argv);
  morva::SetAudioModulePath(QStringLiteral(MORVA_AUDIO_MODULE_PATH));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
