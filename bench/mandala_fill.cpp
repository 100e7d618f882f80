// The mandala card's colouring: the fill of one region of a decoded 273 x 273 card (target: 2 ms or
// less), the colouring of a whole card, and the time from a click on the learner's picture to the
// coloured picture drawn, through the exercise window's own handler.
#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>

#include "exercises/exercise_window.h"
#include "exercises/kinds/mandala_card.h"
#include "exercises/kinds/logic/mandala_fill.h"
#include "platform/image_codec.h"
#include "platform/paths.h"
#include "platform/scheduler.h"
#include "shell/globals.h"

namespace morva {
namespace {

QImage Card(int n, char kind) {
  return LoadPicture(QStringLiteral(MORVA_PROGRAM_DIR "/pic/%1%2.jpg").arg(n, 2, 10, QLatin1Char('0')).arg(QLatin1Char(kind)));
}

// The seed point whose region is the largest of the card.
QPoint LargestRegion(int n, const QImage& blank) {
  QPoint best;
  int most = -1;
  for (const QPoint& p : MandalaSeedPoints(n)) {
    QImage copy = blank;
    const int filled = FloodFillWhite(&copy, p, kMandalaGreen);
    if (filled > most) {
      most = filled;
      best = p;
    }
  }
  return best;
}

void BM_FillLargestRegion(benchmark::State& state) {
  const int n = int(state.range(0));
  QImage blank = Card(n, 'n');
  WhitenOutlinePicture(&blank);
  const QPoint at = LargestRegion(n, blank);
  int filled = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QImage picture = blank;
    picture.detach();
    state.ResumeTiming();
    filled = FloodFillWhite(&picture, at, kMandalaGreen);
    benchmark::DoNotOptimize(picture.constBits());
  }
  state.counters["pixels"] = filled;
}
BENCHMARK(BM_FillLargestRegion)->DenseRange(1, 10)->Unit(benchmark::kMicrosecond);

// Every seed point filled and the card checked, as a learner who colours it all.
void BM_ColourWholeCard(benchmark::State& state) {
  const int n = int(state.range(0));
  const QImage model = Card(n, 's');
  QImage blank = Card(n, 'n');
  WhitenOutlinePicture(&blank);
  for (auto _ : state) {
    state.PauseTiming();
    QImage picture = blank;
    picture.detach();
    state.ResumeTiming();
    for (const QPoint& p : MandalaSeedPoints(n)) {
      FloodFillWhite(&picture, p, kMandalaGreen);
      benchmark::DoNotOptimize(CheckMandalaRegions(n, model, picture));
    }
  }
}
BENCHMARK(BM_ColourWholeCard)->Arg(1)->Arg(5)->Arg(10)->Unit(benchmark::kMicrosecond);

// A click on the learner's picture in the running exercise window: fill, check, and the picture
// painted again (synchronously, as the screen shows it). Each click goes to a fresh start of the card,
// made and drawn while the clock is paused, as the learner sees the card before clicking it.
void BM_ClickToColouredPictureDrawn(benchmark::State& state) {
  SetProgramDir(QStringLiteral(MORVA_PROGRAM_DIR));
  Scheduler::Instance().UseVirtualTime();
  auto* window = new ExerciseWindow();
  TheExerciseWindow = window;
  window->SetShowIntro(false);
  window->SetPracticeMode(true);
  window->Show();
  const int card = int(state.range(0));
  auto startCard = [window, card] {
    window->SetPracticeMandalaCard(card);
    window->StartExercise(13);
    return dynamic_cast<MandalaCardKind*>(window->Runner());
  };
  if (!startCard()) {
    state.SkipWithError("the card did not start");
    return;
  }
  auto* learnerImage = window->findChild<TImage*>(QStringLiteral("learnerImage"));
  auto* greenSwatch = window->findChild<TLabel*>(QStringLiteral("greenSwatch"));
  const QPoint at = LargestRegion(card, learnerImage->Picture());
  for (auto _ : state) {
    state.PauseTiming();
    MandalaCardKind* kind = startCard();
    kind->ChooseSwatch(greenSwatch);
    learnerImage->repaint();
    state.ResumeTiming();
    kind->FillRegionAt(at.x(), at.y());
    learnerImage->repaint();
  }
  window->LeaveExercise();
  TheExerciseWindow = nullptr;
  delete window;
  Scheduler::Instance().UseRealTime();
}
BENCHMARK(BM_ClickToColouredPictureDrawn)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace morva

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The offscreen platform's notes on window opacity and raising say nothing about the figures.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtWarningMsg || !text.startsWith(QLatin1String("This plugin does not support")))
      fprintf(stderr, "%s\n", qPrintable(text));
  });
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
