// Replies that never end: the update check's reply and a download without an announced length, served
// by the loopback double as fast as it can write. Reports how much the process's peak memory grew
// (peak_rss_growth_kb); the requests stop at their caps, so it stays near zero.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "content/update_check.h"
#include "platform/http_client.h"
#include "support/web_double.h"
#include "bench/support/entry.h"

namespace {

long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void BM_EndlessUpdateReply(benchmark::State& state) {
  morva::test::WebDouble web;
  web.Flood("/updateinfo.asp");
  morva::HttpClient http;
  http.SetPumping(false);
  const long before = PeakRssKb();
  for (auto _ : state) {
    const morva::UpdateInfo info = morva::FetchUpdateInfo(http, web.BaseUrl(), 0);
    if (info.answered) state.SkipWithError("an endless reply was taken for an answer");
  }
  state.counters["peak_rss_growth_kb"] = double(PeakRssKb() - before);
}
BENCHMARK(BM_EndlessUpdateReply)->Unit(benchmark::kMillisecond);

void BM_EndlessDownload(benchmark::State& state) {
  morva::test::WebDouble web;
  web.Flood("/lumorena1.mdb");
  QTemporaryDir dir;
  morva::HttpClient http;
  http.SetPumping(false);
  http.SetMaxDownloadBytes(64 * 1024 * 1024);
  const long before = PeakRssKb();
  for (auto _ : state) {
    const morva::HttpResult r = http.Download(web.BaseUrl() + "lumorena1.mdb", dir.filePath("tmp.dat"));
    if (r.failure != morva::HttpFailure::TooLarge) state.SkipWithError("the download did not stop at its cap");
  }
  state.counters["peak_rss_growth_kb"] = double(PeakRssKb() - before);
}
BENCHMARK(BM_EndlessDownload)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return morva::bench::RunWithCoreApplication(argc, argv); }
