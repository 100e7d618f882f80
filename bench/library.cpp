// The article library: opening the page with 5 000 and 100 000 articles (to the drawn tree), and
// exporting and importing 1 000 and 100 000 articles through .epp files.
#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "course/course_state.h"
#include "course/database_schema.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/paths.h"
#include "reading/library_page.h"
#include "reading/library_store.h"
#include "shell/globals.h"

namespace {

class QuietDialogs : public morva::DialogService {
 public:
  int Show(const morva::MessageRequest&) override { return morva::mrOk; }
  QString ChooseFile(const morva::FileRequest&) override { return file; }
  QString file;
};

struct Library {
  explicit Library(int categories, int perCategory, int linesPerArticle = 20) {
    morva::ResetGlobals();
    morva::SetProgramDir(dir.path());
    morva::SetDataDir(dir.path());
    morva::DbFilePath = dir.filePath("area.ck");
    {
      auto db = morva::Database::Open(morva::DbFilePath, morva::Database::Mode::ReadWrite, true);
      morva::CreateCourseSchema(*db);
    }
    morva::SetDialogService(&dialogs);
    auto& db = morva::AppDb();
    morva::Transaction tx(db);
    const QString text = QStringLiteral("快速阅读训练的文章，每一行都有一些字。\r\n").repeated(linesPerArticle);
    for (int c = 0; c < categories; ++c) {
      for (int a = 0; a < perCategory; ++a) {
        morva::AddArticleRow(db, QStringLiteral("类别%1").arg(c), QStringLiteral("文章%1-%2").arg(c).arg(a), text);
      }
    }
    tx.Commit();
    host.SetClientSize(864, 405);
    page = new morva::LibraryPage(&host);
  }
  ~Library() {
    morva::SetDialogService(nullptr);
    morva::CloseAppDb();
  }
  QTemporaryDir dir;
  QuietDialogs dialogs;
  morva::TForm host;
  morva::LibraryPage* page;
};

void BM_OpenLibraryTo5000Articles(benchmark::State& state) {
  Library lib(50, 100);
  for (auto _ : state) {
    lib.page->LoadLibraryTree();
    benchmark::DoNotOptimize(lib.page->grab());
  }
  state.counters["nodes"] = lib.page->libraryTree->NodeCount();
}
BENCHMARK(BM_OpenLibraryTo5000Articles)->Unit(benchmark::kMillisecond);

// The page as the learner opens it with a large library: the tree built and drawn.
void BM_OpenLibraryTo100000Articles(benchmark::State& state) {
  Library lib(100, 1000, 2);
  for (auto _ : state) {
    lib.page->LoadLibraryTree();
    benchmark::DoNotOptimize(lib.page->grab());
  }
  state.counters["nodes"] = lib.page->libraryTree->NodeCount();
}
BENCHMARK(BM_OpenLibraryTo100000Articles)->Unit(benchmark::kMillisecond);

void TickAll(morva::LibraryPage* page) {
  page->SetTreeNodeCheckedRecursive(page->libraryTree->Top(0), true);
}

void BM_Export1000Articles(benchmark::State& state) {
  Library lib(10, 100);
  lib.page->LoadLibraryTree();
  TickAll(lib.page);
  const QString file = lib.dir.filePath("out.epp");
  for (auto _ : state) {
    if (lib.page->ExportCheckedArticles(file) != morva::LibraryPage::ExportResult::Written) state.SkipWithError("export failed");
  }
}
BENCHMARK(BM_Export1000Articles)->Unit(benchmark::kMillisecond);

// Exports a library of the given shape to a file, then times importing that file into an emptied
// library through the import button's handler: read, decode, check and store.
void ImportArticles(benchmark::State& state, int categories, int perCategory, int linesPerArticle) {
  Library lib(categories, perCategory, linesPerArticle);
  lib.page->LoadLibraryTree();
  TickAll(lib.page);
  lib.dialogs.file = lib.dir.filePath("in.epp");
  lib.page->ExportCheckedArticles(lib.dialogs.file);
  for (auto _ : state) {
    state.PauseTiming();
    morva::AppDb().Exec("delete from list_txt");
    morva::AppDb().Exec("delete from list");
    state.ResumeTiming();
    lib.page->ImportFromFile();
  }
  state.counters["articles"] = morva::AppDb().Scalar("select count(*) from list_txt").toInt();
  state.counters["file_MB"] = double(QFileInfo(lib.dialogs.file).size()) / (1024 * 1024);
}

void BM_Import1000Articles(benchmark::State& state) { ImportArticles(state, 10, 100, 20); }
BENCHMARK(BM_Import1000Articles)->Unit(benchmark::kMillisecond);

// A file of 100 000 articles of ten lines each (about 40 MB) into an empty library.
void BM_Import100000Articles(benchmark::State& state) { ImportArticles(state, 100, 1000, 10); }
BENCHMARK(BM_Import100000Articles)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  morva::ResetGlobals();
  return 0;
}
