// Start-up: process start to the start window painted, and the process's memory at that moment, for the
// program (a fresh data folder each start) and, in the same run and turn about, for a bare Qt window
// showing one line of text. Both report through the same probe (platform/startup_probe.h) and wait
// while their memory is read from /proc/<pid>/smaps_rollup.
//
// Twice: on the offscreen platform the tests use, and on a real X server (Xvfb, Qt's xcb platform, as a
// learner's desktop draws) when one can be started here.
//
// Times in ms: ms is the wall time from the start of the process to the report, cpu_ms the processor
// time the process used until then (less shaken by other work on the machine). Memory in MB: rss
// (resident), private (Private_Clean + Private_Dirty) and anon (the anonymous part: heap, decoded
// pictures, backing stores, stacks, written data pages). Private_Clean holds the pages of shared
// libraries that no other process has mapped at the moment, so `private` swings with what else runs on
// the machine; `anon` is what the process itself allocated and stays the same from run to run.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <vector>

#include "bench/support/clocks.h"
#include "bench/support/entry.h"

namespace {

struct Launch {
  double ms = 0;
  double cpuMs = 0;  // processor time of the process's threads still running, user and system
  double rssMb = 0, privateMb = 0, anonMb = 0;
};

// "Name:   1234 kB" lines of smaps_rollup, in MB.
double RollupMb(const QByteArray& rollup, const char* name) {
  const QByteArray key = QByteArray(name) + ':';
  for (const QByteArray& line : rollup.split('\n')) {
    if (!line.startsWith(key)) continue;
    const QList<QByteArray> parts = line.mid(key.size()).simplified().split(' ');
    return parts.value(0).toDouble() / 1024.0;
  }
  return 0;
}

// The offscreen screen of a learner's laptop, as in the tests: 1366 x 768 at 96 dpi.
class Screen {
 public:
  Screen() : file_(QDir::tempPath() + QStringLiteral("/morva-bench-screen-XXXXXX.json")) {
    if (file_.open()) {
      file_.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1366, "height": 768,)"
                  R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
      file_.flush();
    }
  }
  QString Platform() { return QStringLiteral("offscreen:configfile=") + file_.fileName(); }

 private:
  QTemporaryFile file_;
};

// A private X server of the same size, for as long as the object lives; Display() is empty when none
// could be started (no Xvfb on the machine).
class XServer {
 public:
  XServer() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    server_.setProgram(QStringLiteral("Xvfb"));
    server_.setArguments({QStringLiteral("-displayfd"), QString::number(fds[1]), QStringLiteral("-screen"), QStringLiteral("0"),
                          QStringLiteral("1366x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    server_.setStandardOutputFile(QProcess::nullDevice());
    server_.setStandardErrorFile(QProcess::nullDevice());
    server_.setChildProcessModifier([fd = fds[0]] { ::close(fd); });
    server_.start();
    ::close(fds[1]);
    if (server_.waitForStarted(5000)) {
      // Xvfb writes its display number to the pipe once it takes connections.
      QByteArray number;
      char c = 0;
      while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
      if (!number.isEmpty()) display_ = QStringLiteral(":") + QString::fromLatin1(number);
    }
    ::close(fds[0]);
  }
  ~XServer() {
    server_.terminate();
    if (!server_.waitForFinished(5000)) server_.kill();
    server_.waitForFinished();
  }
  QString Display() const { return display_; }

 private:
  QProcess server_;
  QString display_;
};

// Processor time of every thread of the process, from the scheduler's own count (nanoseconds).
double ProcessorMs(qint64 pid) {
  double ns = 0;
  const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
  for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile stat(tasks.filePath(task) + QStringLiteral("/schedstat"));
    if (stat.open(QIODevice::ReadOnly)) ns += stat.readAll().split(' ').value(0).toDouble();
  }
  return ns / 1e6;
}

// Starts the executable, waits for its report, reads its memory, lets it go.
bool Start(const QString& executable, const QString& platform, const QString& display, Launch* out, QString* error) {
  QTemporaryDir runtime;
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", platform);
  if (!display.isEmpty()) env.insert("DISPLAY", display);
  env.insert("MORVA_PROBE_STARTUP", "1");
  env.insert("XDG_RUNTIME_DIR", runtime.path());
  p.setProcessEnvironment(env);
  p.setReadChannel(QProcess::StandardError);
  const double start = morva::bench::MonoMs();
  p.start(executable, {});
  QByteArray err;
  int at = -1;
  while ((at = err.indexOf("start-window-shown ")) < 0 || err.indexOf('\n', at) < 0) {
    if (!p.waitForReadyRead(30000)) {
      *error = QStringLiteral("%1 did not report: %2").arg(executable, QString::fromLocal8Bit(err));
      p.kill();
      p.waitForFinished();
      return false;
    }
    err += p.readAllStandardError();
  }
  QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(p.processId()));
  const QByteArray memory = rollup.open(QIODevice::ReadOnly) ? rollup.readAll() : QByteArray();
  out->cpuMs = ProcessorMs(p.processId());
  p.closeWriteChannel();
  p.waitForFinished(30000);
  const double shownNs = err.mid(at + 19, err.indexOf('\n', at) - at - 19).toDouble();
  out->ms = shownNs / 1e6 - start;
  out->rssMb = RollupMb(memory, "Rss");
  out->privateMb = RollupMb(memory, "Private_Clean") + RollupMb(memory, "Private_Dirty");
  out->anonMb = RollupMb(memory, "Anonymous");
  return true;
}

// A copy of the program folder whose data folder (the same folder) is emptied before each start.
class ProgramCopy {
 public:
  ProgramCopy() : dir_(QStringLiteral(MORVA_PROGRAM_DIR) + QStringLiteral("/../bench-program-XXXXXX")) {
    const QDir from(QStringLiteral(MORVA_PROGRAM_DIR));
    const QDir to(dir_.path());
    // The executable must be a file of its own: the program finds its folder through it.
    ok_ = ::link(QFile::encodeName(from.filePath("morva")).constData(), QFile::encodeName(to.filePath("morva")).constData()) == 0 ||
          QFile::copy(from.filePath("morva"), to.filePath("morva"));
    for (const char* shipped : {"data.mdb", "pic", "sound", MORVA_AUDIO_MODULE, MORVA_CHART_MODULE})
      ok_ = ok_ && QFile::link(from.filePath(shipped), to.filePath(shipped));
  }
  bool Ok() const { return ok_ && dir_.isValid(); }
  QString Executable() const { return QDir(dir_.path()).filePath("morva"); }
  void Empty() {
    QDir dir(dir_.path());
    for (const QString& name : dir.entryList({"area.ck*", "settings.ini*", "*.lock"}, QDir::Files)) dir.remove(name);
  }

 private:
  QTemporaryDir dir_;
  bool ok_ = false;
};

double Median(std::vector<Launch> runs, double Launch::*field) {
  std::sort(runs.begin(), runs.end(), [field](const Launch& a, const Launch& b) { return a.*field < b.*field; });
  return runs[runs.size() / 2].*field;
}

// Each iteration starts the bare window, then the program; the time column is the program's.
void StartWindowAgainstBareWindow(benchmark::State& state, const QString& platform, const QString& display) {
  ProgramCopy program;
  if (!program.Ok()) {
    state.SkipWithError("could not copy the program folder");
    return;
  }
  std::vector<Launch> bare, morva;
  for (auto _ : state) {
    Launch b, m;
    QString error;
    program.Empty();
    if (!Start(QStringLiteral(MORVA_BARE_WINDOW), platform, display, &b, &error) ||
        !Start(program.Executable(), platform, display, &m, &error)) {
      state.SkipWithError(error.toLocal8Bit().constData());
      return;
    }
    bare.push_back(b);
    morva.push_back(m);
    state.SetIterationTime(m.ms / 1e3);
  }
  state.counters["bare_ms"] = Median(bare, &Launch::ms);
  state.counters["ms"] = Median(morva, &Launch::ms);
  state.counters["ratio"] = Median(morva, &Launch::ms) / Median(bare, &Launch::ms);
  state.counters["bare_cpu_ms"] = Median(bare, &Launch::cpuMs);
  state.counters["cpu_ms"] = Median(morva, &Launch::cpuMs);
  state.counters["bare_rss"] = Median(bare, &Launch::rssMb);
  state.counters["rss"] = Median(morva, &Launch::rssMb);
  state.counters["bare_private"] = Median(bare, &Launch::privateMb);
  state.counters["private"] = Median(morva, &Launch::privateMb);
  state.counters["bare_anon"] = Median(bare, &Launch::anonMb);
  state.counters["anon"] = Median(morva, &Launch::anonMb);
}

void BM_StartWindowAgainstBareWindow(benchmark::State& state) {
  Screen screen;
  StartWindowAgainstBareWindow(state, screen.Platform(), QString());
}
BENCHMARK(BM_StartWindowAgainstBareWindow)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

void BM_StartWindowAgainstBareWindowOnX(benchmark::State& state) {
  XServer x;
  if (x.Display().isEmpty()) {
    state.SkipWithError("no X server could be started (Xvfb)");
    return;
  }
  StartWindowAgainstBareWindow(state, QStringLiteral("xcb"), x.Display());
}
BENCHMARK(BM_StartWindowAgainstBareWindowOnX)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return morva::bench::RunWithCoreApplication(argc, argv); }
