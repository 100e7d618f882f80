// The article library: opening the page with 5 000 and 100 000 articles (to the drawn tree), and
// exporting and importing 1 000 and 100 000 articles through .epp files; the export and the import at
// the file's limits side by side, and the export of one article too many; and importing large files
// (real articles, blank lines, minimal records); with the longest time the window went without an
// event-loop turn and the peak resident memory of each handler.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "course/course_state.h"
#include "course/database_schema.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/paths.h"
#include "platform/scheduler.h"
#include "platform/text_codec.h"
#include "reading/exchange_file.h"
#include "reading/library_page.h"
#include "reading/library_store.h"
#include "shell/globals.h"
#include "bench/support/clocks.h"
#include "bench/support/entry.h"
#include "bench/support/memory.h"
#include "bench/support/program_folder.h"

namespace {

class QuietDialogs : public morva::DialogService {
 public:
  int Show(const morva::MessageRequest& request) override {
    last = request.text;
    return morva::mrOk;
  }
  QString ChooseFile(const morva::FileRequest&) override { return file; }
  QString file;
  QString last;  // the last message shown
};

struct Library {
  explicit Library(int categories, int perCategory, int linesPerArticle = 20,
                   const QString& line = QStringLiteral("快速阅读训练的文章，每一行都有一些字。")) {
    folder.CreateDatabase();
    morva::SetDialogService(&dialogs);
    auto& db = morva::AppDb();
    morva::Transaction tx(db);
    const QString text = (line + QStringLiteral("\r\n")).repeated(linesPerArticle);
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
  morva::bench::ProgramFolder folder;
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
  state.counters["nodes"] = lib.page->findChild<morva::TTreeView*>("libraryTree")->NodeCount();
}
BENCHMARK(BM_OpenLibraryTo5000Articles)->Unit(benchmark::kMillisecond);

// The page as the learner opens it with a large library: the tree built and drawn.
void BM_OpenLibraryTo100000Articles(benchmark::State& state) {
  Library lib(100, 1000, 2);
  for (auto _ : state) {
    lib.page->LoadLibraryTree();
    benchmark::DoNotOptimize(lib.page->grab());
  }
  state.counters["nodes"] = lib.page->findChild<morva::TTreeView*>("libraryTree")->NodeCount();
}
BENCHMARK(BM_OpenLibraryTo100000Articles)->Unit(benchmark::kMillisecond);

void TickAll(morva::LibraryPage* page) {
  page->SetTreeNodeCheckedRecursive(page->findChild<morva::TTreeView*>("libraryTree")->Top(0), true);
}

void BM_Export1000Articles(benchmark::State& state) {
  Library lib(10, 100);
  lib.page->LoadLibraryTree();
  TickAll(lib.page);
  const QString file = lib.folder.dir.filePath("out.epp");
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
  lib.dialogs.file = lib.folder.dir.filePath("in.epp");
  lib.page->ExportCheckedArticles(lib.dialogs.file);
  for (auto _ : state) {
    state.PauseTiming();
    morva::AppDb().Exec("delete from list_txt");
    morva::AppDb().Exec("delete from list");
    state.ResumeTiming();
    lib.page->findChild<morva::TToolButton*>("importButton")->Click();
  }
  state.counters["articles"] = morva::AppDb().Scalar("select count(*) from list_txt").toInt();
  state.counters["file_MB"] = double(QFileInfo(lib.dialogs.file).size()) / (1024 * 1024);
}

void BM_Import1000Articles(benchmark::State& state) { ImportArticles(state, 10, 100, 20); }
BENCHMARK(BM_Import1000Articles)->Unit(benchmark::kMillisecond);

// A file of 100 000 articles of ten lines each (about 40 MB) into an empty library.
void BM_Import100000Articles(benchmark::State& state) { ImportArticles(state, 100, 1000, 10); }
BENCHMARK(BM_Import100000Articles)->Unit(benchmark::kMillisecond)->Iterations(1);

// Clicks a tool button of the page, once, and measures the handler. A timer of the program's scheduler
// ticks every millisecond while it runs: the longest time between two ticks (or from the start to the
// first, or from the last to the end) is how long the window could not answer. Also given: the whole
// time, the peak resident memory and the growth over the memory before. Counters are named with the
// prefix, so that two handlers can be set side by side.
void MeasureClick(benchmark::State& state, morva::LibraryPage* page, const char* button, const QString& prefix) {
  morva::TTimer tick;
  double last = 0, longest = 0, longestAt = 0;
  tick.SetInterval(1);
  tick.OnTimer = [&] {
    const double now = morva::bench::MonoMs();
    if (now - last > longest) longestAt = last;
    longest = std::max(longest, now - last);
    last = now;
  };
  malloc_trim(0);  // the heap that is free goes back to the system before the peak starts again
  morva::bench::ResetPeakMemory();
  const double before = morva::bench::ProcessMemoryMb("VmHWM:");
  const double start = last = morva::bench::MonoMs();
  tick.SetEnabled(true);
  page->findChild<morva::TToolButton*>(QLatin1String(button))->Click();
  const double end = morva::bench::MonoMs();
  tick.SetEnabled(false);
  if (end - last > longest) longestAt = last;
  longest = std::max(longest, end - last);
  const auto counter = [&](const char* name) -> benchmark::Counter& {
    return state.counters[(prefix + QLatin1String(name)).toStdString()];
  };
  counter("frozen_from_ms") = longestAt - start;  // where in the handler the longest wait began
  counter("frozen_ms") = longest;
  counter("total_ms") = end - start;
  const double peak = morva::bench::ProcessMemoryMb("VmHWM:");
  counter("peak_MB") = peak;
  counter("growth_MB") = peak - before;  // over the memory before the handler
}

// Imports a large file through the import button's handler into an empty library, once.
void ImportLargeFile(benchmark::State& state, const QByteArray& bytes) {
  Library lib(0, 0);
  lib.dialogs.file = lib.folder.dir.filePath("in.epp");
  {
    QFile f(lib.dialogs.file);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
  }
  for (auto _ : state) MeasureClick(state, lib.page, "importButton", QString());
  state.counters["file_MB"] = double(bytes.size()) / (1024 * 1024);
  state.counters["articles"] = morva::AppDb().Scalar("select count(*) from list_txt").toInt();
}

// A library of 100 000 articles of 300 characters (ten lines of 30), all ticked, exported through the
// export button to a file of about 61 MB, under both limits of the import; then that file imported
// through the import button into the emptied library. The two handlers side by side: export_* and
// import_*.
void BM_ExportAndImportAtTheLimits(benchmark::State& state) {
  Library lib(100, 1000, 10, QStringLiteral("快速阅读训练的文章，每一行都有一些字，眼睛一次看一行，看完再"));
  lib.page->LoadLibraryTree();
  TickAll(lib.page);
  lib.dialogs.file = lib.folder.dir.filePath("out.epp");
  for (auto _ : state) {
    MeasureClick(state, lib.page, "exportButton", QStringLiteral("export_"));
    if (lib.dialogs.last != QStringLiteral("导出文章成功!")) state.SkipWithError(qPrintable(lib.dialogs.last));
    morva::AppDb().Exec("delete from list_txt");
    morva::AppDb().Exec("delete from list");
    MeasureClick(state, lib.page, "importButton", QStringLiteral("import_"));
    if (lib.dialogs.last != QStringLiteral("导入文章成功!")) state.SkipWithError(qPrintable(lib.dialogs.last));
  }
  state.counters["file_MB"] = double(QFileInfo(lib.dialogs.file).size()) / (1024 * 1024);
  state.counters["articles"] = morva::AppDb().Scalar("select count(*) from list_txt").toInt();
}
BENCHMARK(BM_ExportAndImportAtTheLimits)->Unit(benchmark::kMillisecond)->Iterations(1);

// One article over the most a file may hold, all ticked: the export refuses it and writes nothing.
void BM_ExportOneArticleOverTheLimit(benchmark::State& state) {
  Library lib(1, morva::kMaxExchangeRecords + 1, 10, QStringLiteral("快速阅读训练的文章，每一行都有一些字，眼睛一次看一行，看完再"));
  lib.page->LoadLibraryTree();
  TickAll(lib.page);
  lib.dialogs.file = lib.folder.dir.filePath("out.epp");
  for (auto _ : state) {
    MeasureClick(state, lib.page, "exportButton", QString());
    if (!lib.dialogs.last.contains(QStringLiteral("万篇"))) state.SkipWithError(qPrintable(lib.dialogs.last));
  }
  if (QFileInfo::exists(lib.dialogs.file)) state.SkipWithError("a file was written");
}
BENCHMARK(BM_ExportOneArticleOverTheLimit)->Unit(benchmark::kMillisecond)->Iterations(1);

// 42 MB: 100 000 articles of ten lines of Chinese, as the export writes them.
void BM_ImportLargeFileOfArticles(benchmark::State& state) {
  QByteArray bytes;
  {
    Library lib(100, 1000, 10);
    lib.page->LoadLibraryTree();
    TickAll(lib.page);
    const QString file = lib.folder.dir.filePath("out.epp");
    lib.page->ExportCheckedArticles(file);
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    bytes = f.readAll();
  }
  ImportLargeFile(state, bytes);
}
BENCHMARK(BM_ImportLargeFileOfArticles)->Unit(benchmark::kMillisecond)->Iterations(1);

// 50 MB of blank lines.
void BM_ImportLargeFileOfBlankLines(benchmark::State& state) {
  ImportLargeFile(state, QByteArray("\r\n").repeated(25 * 1024 * 1024));
}
BENCHMARK(BM_ImportLargeFileOfBlankLines)->Unit(benchmark::kMillisecond)->Iterations(1);

// 64 MB of the smallest records: a category "a", an empty title, no text.
void BM_ImportLargeFileOfMinimalRecords(benchmark::State& state) {
  ImportLargeFile(state, QByteArray("a\n\n0\n").repeated(64 * 1024 * 1024 / 5));
}
BENCHMARK(BM_ImportLargeFileOfMinimalRecords)->Unit(benchmark::kMillisecond)->Iterations(1);

// 64 MB of the smallest records with a title: a category "a", a title "b", no text.
void BM_ImportLargeFileOfMinimalTitledRecords(benchmark::State& state) {
  ImportLargeFile(state, QByteArray("a\nb\n0\n").repeated(64 * 1024 * 1024 / 6));
}
BENCHMARK(BM_ImportLargeFileOfMinimalTitledRecords)->Unit(benchmark::kMillisecond)->Iterations(1);

// The import's first pass over a 64 MB file, without storing: its encoding looked for, then its lines
// and records read to the end. By the text the file holds: records of ten lines each (about 700 bytes,
// so that 64 MB stays under the most articles a file may hold).
void ReadLargeFile(benchmark::State& state, const QByteArray& record) {
  const QByteArray bytes = record.repeated(int(morva::kMaxExchangeFileBytes / record.size()));
  for (auto _ : state) {
    morva::ExchangeReader reader(bytes);
    while (reader.Step()) {
    }
    if (reader.Failed()) state.SkipWithError(qPrintable(reader.Error()));
  }
  state.counters["file_MB"] = double(bytes.size()) / (1024 * 1024);
}

QString Record(const QString& category, const QString& title, const QString& line) {
  return category + QStringLiteral("\r\n") + title + QStringLiteral("\r\n10\r\n") + (line + QStringLiteral("\r\n")).repeated(10);
}
const QString kChinese = QStringLiteral("快速阅读训练的文章，每一行都有一些字，眼睛一次看一行，看完一行再看下一行。");
const QString kEnglish = QStringLiteral("Reading fast is a skill: the eyes take in a whole line at a time.");

// GBK that is not valid UTF-8: the first piece decides.
BENCHMARK_CAPTURE(ReadLargeFile, Gbk, morva::ToGbk(Record(QStringLiteral("散文"), QStringLiteral("春"), kChinese)))
    ->Unit(benchmark::kMillisecond);
// GBK that is valid UTF-8 (short Chinese names, English texts): both readings looked through to the end.
BENCHMARK_CAPTURE(ReadLargeFile, GbkThatIsValidUtf8, morva::ToGbk(Record(QStringLiteral("小说"), QStringLiteral("校园"), kEnglish)))
    ->Unit(benchmark::kMillisecond);
// UTF-8 without a mark, as files made on Linux.
BENCHMARK_CAPTURE(ReadLargeFile, Utf8WithoutAMark, Record(QStringLiteral("散文"), QStringLiteral("春"), kChinese).toUtf8())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadLargeFile, Ascii, Record(QStringLiteral("essay"), QStringLiteral("spring"), kEnglish).toUtf8())
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return morva::bench::RunOffscreen(argc, argv); }
