// Process start to the start window shown (its fade-in excluded): the program is started as a new
// process with an empty data folder and reports the moment its start window is up.
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {
long long NowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString program = QStringLiteral(MORVA_PROGRAM_DIR) + QStringLiteral("/morva");
  const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    QTemporaryDir lock;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("MORVA_PROBE_STARTUP", "1");
    env.insert("XDG_RUNTIME_DIR", lock.path());
    p.setProcessEnvironment(env);
    const long long start = NowNs();
    p.start(program, {});
    if (!p.waitForFinished(30000)) {
      std::fprintf(stderr, "the program did not come up\n");
      return 1;
    }
    const QByteArray err = p.readAllStandardError();
    const int at = err.indexOf("start-window-shown ");
    if (at < 0) {
      std::fprintf(stderr, "no report from the program:\n%s\n", err.constData());
      return 1;
    }
    const long long shown = err.mid(at + 19).split('\n').front().toLongLong();
    ms.push_back((shown - start) / 1e6);
  }
  std::sort(ms.begin(), ms.end());
  std::printf("process start to start window shown, %d runs: median %.1f ms, min %.1f ms, max %.1f ms\n", runs,
              ms[ms.size() / 2], ms.front(), ms.back());
  return 0;
}
