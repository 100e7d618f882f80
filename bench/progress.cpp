// Saving and loading the progress of one lesson (one state row and 25 item rows) on a database file.
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "platform/database.h"
#include "course/database_schema.h"
#include "shell/globals.h"
#include "course/progress_store.h"
#include "bench/support/entry.h"
#include "bench/support/program_folder.h"

namespace {

// Members are built before the constructor body runs, so the folder exists when CreateDatabase is
// called; the one save at the end gives each benchmark rows of lesson 3 already on file, so loads
// read real rows and every timed save follows an earlier save.
struct Db {
  Db() {
    folder.CreateDatabase();
    morva::CurrentLesson = 3;
    // Each item gets its index as its score (item 0 scores 0, item 4 scores 4), so the saved rows
    // differ from one another.
    for (int k = 0; k < morva::kItemCount; ++k) morva::ExerciseResults[size_t(k)].score = float(k);
    morva::SaveLessonProgress(3);
  }
  morva::bench::ProgramFolder folder;
};

void BM_SaveLessonProgress(benchmark::State& state) {
  Db db;
  for (auto _ : state) morva::SaveLessonProgress(3);
}
BENCHMARK(BM_SaveLessonProgress)->Unit(benchmark::kMicrosecond);

void BM_LoadLessonProgress(benchmark::State& state) {
  Db db;
  for (auto _ : state) morva::LoadLessonProgress(3);
}
BENCHMARK(BM_LoadLessonProgress)->Unit(benchmark::kMicrosecond);

void BM_SaveThenLoad(benchmark::State& state) {
  Db db;
  for (auto _ : state) {
    morva::SaveLessonProgress(3);
    morva::LoadLessonProgress(3);
  }
}
BENCHMARK(BM_SaveThenLoad)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return morva::bench::RunOffscreen(argc, argv); }
