// Course content: installing downloaded courseware (three editions, 60 articles, 600 questions) from
// the finished download to the committed tables, the largest courseware the check lets through, and
// importing a course text file of 100 articles.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <sodium.h>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "content/course_text_parser.h"
#include "content/courseware.h"
#include "content/lesson_import.h"
#include "content/self_update.h"
#include "course/database_schema.h"
#include "platform/database.h"
#include "platform/text_codec.h"
#include "support/courseware_fixture.h"
#include "bench/support/clocks.h"
#include "bench/support/entry.h"
#include "bench/support/memory.h"

namespace {

struct LocalDb {
  LocalDb() {
    db = morva::Database::Open(dir.filePath("area.ck"), morva::Database::Mode::ReadWrite, true);
    morva::CreateCourseSchema(*db);
    db->UseWriteAheadLog();
  }
  QTemporaryDir dir;
  std::unique_ptr<morva::Database> db;
};

// From the saved download to the installed lessons: the checks of the file, then the installation.
void BM_InstallCourseware(benchmark::State& state) {
  LocalDb local;
  const QString file = local.dir.filePath("tmp.dat");
  morva::test::WriteCourseware(file, 20, 0, 10);  // 3 x 20 articles, 600 questions
  const int edition = int(state.range(0));
  morva::InstallCourseware(*local.db, file, (edition + 1) % 3);  // tables full of another edition
  for (auto _ : state) {
    if (!morva::ValidateCourseware(file, edition).isEmpty()) state.SkipWithError("file refused");
    morva::InstallCourseware(*local.db, file, edition);
  }
  state.counters["articles"] = local.db->Scalar("select count(*) from lession").toDouble();
}
BENCHMARK(BM_InstallCourseware)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The largest courseware the check lets through: the most articles (60 of the editions, the rest
// shared) with ten questions each, which is the most questions, and texts that fill it to just under
// the download's cap. The check and the installation of 成人版 into tables full of another edition, and
// the longest stretch between two of their steps, where the window lets its event loop run.
void BM_CheckAndInstallLargestCourseware(benchmark::State& state) {
  LocalDb local;
  const QString file = local.dir.filePath("tmp.dat");
  const int questions = morva::kMostCoursewareQuestions / morva::kMostCoursewareArticles;
  morva::test::WriteCourseware(file, 20, morva::kMostCoursewareArticles - 60, questions, 1850);
  const qint64 size = QFileInfo(file).size();
  if (size > morva::kLargestCourseware) state.SkipWithError("the file is past the download's cap");
  morva::InstallCourseware(*local.db, file, 0);
  double longest = 0;
  for (auto _ : state) {
    double last = morva::bench::MonoMs();
    auto step = [&] {
      const double now = morva::bench::MonoMs();
      longest = std::max(longest, now - last);
      last = now;
    };
    if (!morva::ValidateCourseware(file, 2, [&](int, int) { step(); }).isEmpty()) state.SkipWithError("file refused");
    step();
    morva::InstallCourseware(*local.db, file, 2, [&](int) { step(); }, step);
  }
  state.counters["file MB"] = double(size) / (1 << 20);
  state.counters["articles"] = local.db->Scalar("select count(*) from lession").toDouble();
  state.counters["longest step ms"] = longest;
}
BENCHMARK(BM_CheckAndInstallLargestCourseware)->Unit(benchmark::kMillisecond)->Iterations(3);

QByteArray CourseText(int articles, int questions, int bodyLines = 15) {
  QString text;
  for (int n = 1; n <= articles; ++n) {
    text += QStringLiteral("%1、第%1篇文章的标题\r\n1500字\r\n").arg(n);
    for (int line = 0; line < bodyLines; ++line) text += QString(100, QChar(0x6587)) + QStringLiteral("\r\n");
    for (int k = 1; k <= questions; ++k) {
      text += QStringLiteral("%1：第%2篇文章的问题%1？\r\n甲 <乙> 丙 丁\r\n").arg(k).arg(n);
    }
  }
  return morva::ToGbk(text);
}

void BM_ImportCourseText(benchmark::State& state) {
  LocalDb local;
  const QByteArray bytes = CourseText(100, 10);
  for (auto _ : state) {
    state.PauseTiming();
    local.db->Exec("delete from answer");
    local.db->Exec("delete from lession");
    state.ResumeTiming();
    const auto result = morva::ImportCourseText(*local.db, bytes, 1, 1);
    if (result.articleIds.size() != 100) state.SkipWithError("articles missing");
  }
}
BENCHMARK(BM_ImportCourseText)->Unit(benchmark::kMillisecond);

// Files of many articles (two body lines and two questions each; 8 000 articles are 4 MB, more than
// the maintenance page takes): the grammar alone, and the whole import into empty tables.
void BM_ParseManyArticles(benchmark::State& state) {
  const int articles = int(state.range(0));
  const QByteArray bytes = CourseText(articles, 2, 2);
  for (auto _ : state) {
    if (morva::ParseCourseText(bytes).articles.size() != articles) state.SkipWithError("articles missing");
  }
  state.counters["MB"] = double(bytes.size()) / (1 << 20);
}
BENCHMARK(BM_ParseManyArticles)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond);

// Imports the file into emptied lesson tables once per iteration; only the import is timed.
void ImportEachIteration(benchmark::State& state, LocalDb& local, const QByteArray& bytes, int articles) {
  for (auto _ : state) {
    state.PauseTiming();
    local.db->Exec("delete from answer");
    local.db->Exec("delete from lession");
    state.ResumeTiming();
    if (morva::ImportCourseText(*local.db, bytes, 1, 1).articleIds.size() != articles) state.SkipWithError("articles missing");
  }
}

void BM_ImportManyArticles(benchmark::State& state) {
  LocalDb local;
  const int articles = int(state.range(0));
  const QByteArray bytes = CourseText(articles, 2, 2);
  ImportEachIteration(state, local, bytes, articles);
}
BENCHMARK(BM_ImportManyArticles)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The most articles a file the page takes can hold: one-line articles with one question each, up to
// the size cap.
void BM_ImportFullFileOfTinyArticles(benchmark::State& state) {
  LocalDb local;
  QByteArray bytes;
  int articles = 0;
  for (int n = 1;; ++n) {
    const QByteArray article = morva::ToGbk(QStringLiteral("%1、t%1\r\n1字\r\nb\r\n1：q\r\na\r\n").arg(n));
    if (bytes.size() + article.size() > morva::kLargestCourseFile) break;
    bytes += article;
    articles = n;
  }
  ImportEachIteration(state, local, bytes, articles);
  state.counters["articles"] = articles;
}
BENCHMARK(BM_ImportFullFileOfTinyArticles)->Unit(benchmark::kMillisecond)->Iterations(1);

// The self-update's check of a downloaded program (300 MB, more than the download's cap allows) against
// its detached signature: the time, and the most memory the process held during the check above what
// it held before (the peak is reset first).
void BM_VerifyProgramSignature(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath("tmp.rar");
  const qint64 size = state.range(0) << 20;
  QByteArray publicKey(crypto_sign_PUBLICKEYBYTES, 0), secretKey(crypto_sign_SECRETKEYBYTES, 0);
  QByteArray signature(crypto_sign_BYTES, 0);
  crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()), reinterpret_cast<unsigned char*>(secretKey.data()));
  {
    QFile file(path);
    file.open(QIODevice::ReadWrite);
    QByteArray piece(1 << 20, Qt::Uninitialized);
    for (qint64 done = 0; done < size; done += piece.size()) {
      randombytes_buf(piece.data(), size_t(piece.size()));
      file.write(piece);
    }
    file.flush();
    // Signed through a mapping that is let go afterwards, so the file never stays in this process.
    uchar* mapped = file.map(0, size);
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr, mapped, quint64(size),
                         reinterpret_cast<const unsigned char*>(secretKey.constData()));
    file.unmap(mapped);
  }
  double peakAbove = 0;
  for (auto _ : state) {
    morva::bench::ResetPeakMemory();
    const double before = morva::bench::ProcessMemoryMb("VmRSS:");
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    if (!morva::VerifyDetachedSignature(file, signature, publicKey)) state.SkipWithError("the signature did not verify");
    peakAbove = std::max(peakAbove, morva::bench::ProcessMemoryMb("VmHWM:") - before);
  }
  state.counters["peak MB above"] = peakAbove;
}
BENCHMARK(BM_VerifyProgramSignature)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return morva::bench::RunOffscreen(argc, argv); }
