// The reader window's page view: laying out a 100 000-character article into pages, and turning a page.
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "platform/paths.h"
#include "platform/scheduler.h"
#include "reading/reader_window.h"
#include "shell/globals.h"
#include "bench/support/entry.h"

namespace {

QString LongArticle(int chars, int variant) {
  const QString paragraph = QStringLiteral("快速阅读是一种可以练成的本领，眼睛一次看清更多的字，理解也随之加快。English words wrap too.\r\n");
  // The text opens with the variant number, so variants 1 and 2 differ from their first character;
  // the paragraph is repeated until the text reaches the length, and left() then cuts it to
  // exactly that many characters, possibly inside a paragraph.
  QString text = QString::number(variant);
  while (text.size() < chars) text += paragraph;
  return text.left(chars);
}

struct Reader {
  Reader() {
    morva::ResetGlobals();
    morva::SetProgramDir(dir.path());
    morva::SetDataDir(dir.path());
    form = new morva::ReaderWindow();
    form->FillWorkArea = false;
    form->SetClientSize(1280, 800);
    form->DoCreate();
    form->Show();
  }
  // The destructor body runs before the members are destroyed, so the window is deleted while the
  // temporary folder it uses still exists.
  ~Reader() { delete form; }
  QTemporaryDir dir;
  morva::ReaderWindow* form;
};

void BM_LayOut100000Characters(benchmark::State& state) {
  Reader r;
  // The argument runs from 1, so argument 1 selects item 0 of the layout box.
  r.form->findChild<morva::TComboBox*>("pageLayoutBox")->SetItemIndex(int(state.range(0)) - 1);
  const QString texts[] = {LongArticle(100000, 1), LongArticle(100000, 2)};
  int i = 0;
  for (auto _ : state) {
    r.form->LoadText(texts[i++ % 2]);  // a new article each time: nothing is reused
  }
  // Read after the loop, so it counts the lines of the last article loaded.
  state.counters["lines"] = r.form->WrappedLines().size();
}
BENCHMARK(BM_LayOut100000Characters)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_TurnPage(benchmark::State& state) {
  Reader r;
  r.form->findChild<morva::TComboBox*>("pageLayoutBox")->SetItemIndex(int(state.range(0)) - 1);
  r.form->LoadText(LongArticle(100000, 1));
  bool forward = true;
  for (auto _ : state) {
    // When the page cannot turn further, the direction flips and the turn is made the other way,
    // so every iteration turns exactly one page, bouncing between the two ends of the article.
    if (!r.form->TurnPage(forward)) {
      forward = !forward;
      r.form->TurnPage(forward);
    }
    benchmark::DoNotOptimize(r.form->findChild<morva::TPanel*>("pageTextPanel")->grab());  // the page as it is drawn
  }
}
BENCHMARK(BM_TurnPage)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Virtual time is set before any benchmark runs, so the window's timers follow the scheduler's
  // clock rather than the real one.
  return morva::bench::RunOffscreen(argc, argv, [] { morva::Scheduler::Instance().UseVirtualTime(); });
}
