/*
 * Plays four short feedback effects through the shared audio player, recording in g_effects which
 * effect resources were found. The first play or forget loads that record if LoadSoundEffects has
 * not run yet, and ForgetSoundEffect can silence one effect by name. The beep file uses a separate
 * media player, which LoadBeepSound points at its file and opens.
 */
#include "services/sounds.h"

#include "platform/named_resources.h"
#include "platform/paths.h"
#include "platform/sound.h"

namespace morva {

QString MediaFilePath;

namespace {
// The effects found at start-up; a missing one stays silent.
struct Effects {
  bool loaded = false;
  bool right = false, err = false, btn = false, mybeep = false;
} g_effects;

// present names the flag to test; for example, &Effects::err makes g_effects.*present read
// g_effects.err.
void PlayEffect(bool Effects::*present, const char* name) {
  if (!g_effects.loaded) LoadSoundEffects();
  // An effect that can't be found plays nothing, but still cuts off the one playing.
  if (g_effects.*present) {
    Audio().PlayEffect(QLatin1String(name));
  } else {
    Audio().StopEffects();
  }
}
}  // namespace

void LoadSoundEffects() {
  g_effects.right = FindResource("WAV", "right");
  g_effects.err = FindResource("WAV", "err");
  g_effects.btn = FindResource("WAV", "btn");
  g_effects.mybeep = FindResource("WAV", "mybeep");
  g_effects.loaded = true;
  Audio().PreloadEffects({"right", "err", "btn", "mybeep"});
}

// Names other than the four effects change nothing.
void ForgetSoundEffect(const QString& name) {
  if (!g_effects.loaded) LoadSoundEffects();
  if (name == QLatin1String("right")) g_effects.right = false;
  if (name == QLatin1String("err")) g_effects.err = false;
  if (name == QLatin1String("btn")) g_effects.btn = false;
  if (name == QLatin1String("mybeep")) g_effects.mybeep = false;
}

void PlayRightSound() { PlayEffect(&Effects::right, "right"); }
void PlayErrorSound() { PlayEffect(&Effects::err, "err"); }
void PlayButtonSound() { PlayEffect(&Effects::btn, "btn"); }
void PlayBeepSound() { PlayEffect(&Effects::mybeep, "mybeep"); }

TMediaPlayer& MainMediaPlayer() {
  // Created on first use and kept for the rest of the run.
  static TMediaPlayer* player = new TMediaPlayer();
  return *player;
}

void LoadBeepSound() {
  MediaFilePath = ProgramDir() + QStringLiteral("sound/beep.wav");
  MainMediaPlayer().FileName = MediaFilePath;
  MainMediaPlayer().Open();
}

void PlayMediaPlayer() { MainMediaPlayer().Play(); }
void StopMediaPlayer() { MainMediaPlayer().Stop(); }

}  // namespace morva
