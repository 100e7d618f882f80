// Plays the program's sound effects as the program does (the audio module beside the program, loaded
// by the program's own sound layer), on the real clock, for the sound-server test. Arguments: the path
// of the audio module, then the plays as <effect>@<ms from start> in time order (effect: right, err,
// btn or mybeep), then the time in ms to go on running after the last play. For each play it prints,
// as soon as it is asked for, "<effect> <ms> <monotonic ms>": the real time it was asked for, from the
// start and on the monotonic clock (that of QElapsedTimer, shared with the test).
//
// With the arguments MODULE --teardowns ROUNDS SEED (the teardown stress, bench/sound_teardown.cpp) it
// makes and ends the sound service ROUNDS times in a row: each time the service is made as the program
// makes it, plays 1 to 4 effects at random moments and is ended at a random moment after the last, when
// effects may still sound; "teardown <n>" follows each end. SEED makes the moments of a run again.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>
#include <map>
#include <random>

#include "platform/process_end.h"
#include "platform/scheduler.h"
#include "platform/sound.h"
#include "services/sounds.h"

namespace {

const std::map<QString, void (*)()> kEffects = {{"right", morva::PlayRightSound},
                                                {"err", morva::PlayErrorSound},
                                                {"btn", morva::PlayButtonSound},
                                                {"mybeep", morva::PlayBeepSound}};

void TearDownAfterEffects(const QString& module, int rounds, unsigned seed) {
  std::mt19937 random(seed);
  const auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  auto& clock = morva::Scheduler::Instance();
  morva::SetAudioModulePath(module);
  for (int round = 1; round <= rounds; ++round) {
    // The first effect makes the service.
    for (int plays = between(1, 4); plays > 0; --plays) {
      clock.Wait(uint32_t(between(0, 400)));
      std::next(kEffects.begin(), between(0, int(kEffects.size()) - 1))->second();
    }
    clock.Wait(uint32_t(between(0, 600)));
    morva::SetAudioModulePath(module);  // the service ends
    std::printf("teardown %d\n", round);
    std::fflush(stdout);
  }
}

int Play(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() == 5 && args[2] == "--teardowns") {
    TearDownAfterEffects(args[1], args[3].toInt(), args[4].toUInt());
    return 0;
  }
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: sound_probe MODULE [EFFECT@MS ...] TAIL_MS\n"
                         "       sound_probe MODULE --teardowns ROUNDS SEED\n");
    return 2;
  }
  morva::SetAudioModulePath(args[1]);
  morva::LoadSoundEffects();
  auto& clock = morva::Scheduler::Instance();
  const uint64_t start = clock.NowMs();
  for (int i = 2; i + 1 < args.size(); ++i) {
    const QStringList play = args[i].split('@');
    const auto effect = kEffects.find(play.value(0));
    if (play.size() != 2 || effect == kEffects.end()) {
      std::fprintf(stderr, "sound_probe: not a play: %s\n", qPrintable(args[i]));
      return 2;
    }
    const uint64_t at = start + play[1].toULongLong();
    if (at > clock.NowMs()) clock.Wait(uint32_t(at - clock.NowMs()));
    QElapsedTimer asked;
    asked.start();
    effect->second();
    std::printf("%s %llu %lld\n", qPrintable(play[0]), static_cast<unsigned long long>(clock.NowMs() - start),
                static_cast<long long>(asked.msecsSinceReference()));
    std::fflush(stdout);
  }
  clock.Wait(args.last().toUInt());
  return 0;
}

}  // namespace

// Ends as the program does (shell/main_entry.cpp), before the libraries' static destructors.
int main(int argc, char** argv) { morva::EndProcess(Play(argc, argv)); }
