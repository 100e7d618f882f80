// Teardowns of the sound service after effects, on a busy machine: how often ending the service takes
// the process down. The sound test's playing program (tests/support/sound_probe) makes and ends the
// service 50 times in a row, each time after 1 to 4 effects and at a random moment (effects may still
// sound), on a sound server of its own (that of the sound test). It runs at nice 19 on two processors
// where six busy loops run, so that its output's thread often misses its turn for longer than the
// server holds of the mix ahead, as on a learner's machine that is busy with other work.
//
// Figures: teardowns (services ended), failures (playing programs that died, hung or failed; one that
// dies ends its series), load_start and load_end (the machine's load average over the last minute).
// MORVA_TEARDOWN_PROCESSES (default 20 programs of 50 teardowns) and MORVA_BUSY_LOOPS (default 6) set
// the size of the run, MORVA_TEARDOWN_MODULE another audio module to play with (an older one, to
// compare); each failure is described on standard error. The two processors are the first two the
// benchmark may use (taskset -c 2-7 bench_sound_teardown: processors 2 and 3).
#include <QFile>
#include <QProcess>
#include <atomic>
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <thread>
#include <vector>

#include "bench/support/entry.h"
#include "tests/support/sound_server.h"

namespace {

constexpr int kRounds = 50;

int Setting(const char* name, int fallback) {
  bool ok = false;
  const int value = qEnvironmentVariableIntValue(name, &ok);
  return ok && value > 0 ? value : fallback;
}

double LoadAverage() {
  QFile file(QStringLiteral("/proc/loadavg"));
  return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').value(0).toDouble() : 0;
}

// The first two processors this process may use.
cpu_set_t TwoProcessors() {
  cpu_set_t allowed, two;
  CPU_ZERO(&two);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return two;
  for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
    if (CPU_ISSET(cpu, &allowed)) CPU_SET(cpu, &two), ++taken;
  return two;
}

// Loops that keep the processors busy for as long as they live.
class BusyLoops {
 public:
  BusyLoops(int count, cpu_set_t processors) {
    for (int i = 0; i < count; ++i) {
      threads_.emplace_back([this] {
        while (!stop_.load(std::memory_order_relaxed)) {
        }
      });
      pthread_setaffinity_np(threads_.back().native_handle(), sizeof processors, &processors);
    }
  }
  ~BusyLoops() {
    stop_ = true;
    for (std::thread& t : threads_) t.join();
  }

 private:
  std::atomic<bool> stop_ = false;
  std::vector<std::thread> threads_;
};

void BM_TeardownsAfterEffects(benchmark::State& state) {
  morva::test::SoundServer server;
  if (!server.Error().isEmpty()) {
    state.SkipWithError(qPrintable(server.Error()));
    return;
  }
  const int processes = Setting("MORVA_TEARDOWN_PROCESSES", 20);
  const QString module = qEnvironmentVariable("MORVA_TEARDOWN_MODULE", QStringLiteral(MORVA_AUDIO_MODULE_PATH));
  const cpu_set_t processors = TwoProcessors();
  int teardowns = 0, failures = 0;
  double loadStart = 0;
  for (auto _ : state) {
    BusyLoops busy(Setting("MORVA_BUSY_LOOPS", 6), processors);
    loadStart = LoadAverage();
    for (int p = 1; p <= processes; ++p) {
      QProcess program;
      program.setProcessEnvironment(server.ClientEnvironment());
      program.setChildProcessModifier([processors] {
        setpriority(PRIO_PROCESS, 0, 19);
        sched_setaffinity(0, sizeof processors, &processors);
      });
      program.start(QStringLiteral(MORVA_SOUND_PROBE),
                    {module, QStringLiteral("--teardowns"), QString::number(kRounds), QString::number(p)});
      const bool ended = program.waitForFinished(30 * 60 * 1000);
      if (!ended) program.kill(), program.waitForFinished();
      const int done = int(program.readAllStandardOutput().count("teardown "));
      teardowns += done;
      if (ended && program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0 && done == kRounds) continue;
      ++failures;
      const QString how = !ended ? QStringLiteral("hung") : program.exitStatus() == QProcess::CrashExit ? QStringLiteral("died")
                                                                   : QStringLiteral("exit code %1").arg(program.exitCode());
      std::fprintf(stderr, "program %d (seed %d): %s after %d teardowns\n%s\n", p, p, qPrintable(how), done,
                   program.readAllStandardError().right(600).constData());
    }
  }
  state.counters["teardowns"] = teardowns;
  state.counters["failures"] = failures;
  state.counters["load_start"] = loadStart;
  state.counters["load_end"] = LoadAverage();
}
BENCHMARK(BM_TeardownsAfterEffects)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return morva::bench::RunWithCoreApplication(argc, argv); }
