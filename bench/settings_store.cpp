// The settings file: one change written into a file that a person or another program filled with
// repeats of the same name, up to the largest file the store reads (1 MiB: about 130 000 lines).
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "platform/settings_store.h"
#include "bench/support/entry.h"

namespace {

void BM_WriteOverDuplicateNames(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath("settings.ini");
  QByteArray file = "[Software\\lumorena]\n";
  while (file.size() + 8 <= morva::SettingsStore::kLargestFile) file += "usr=abc\n";
  const qint64 lines = file.count('\n');
  morva::SettingsStore store(path);
  for (auto _ : state) {
    state.PauseTiming();
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(file);
    f.close();
    state.ResumeTiming();
    store.Write("usr", "new");
  }
  if (store.Read("usr") != "new") state.SkipWithError("the value was not written");
  state.counters["lines"] = double(lines);
}
BENCHMARK(BM_WriteOverDuplicateNames)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return morva::bench::RunWithCoreApplication(argc, argv); }
