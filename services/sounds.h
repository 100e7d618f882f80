// The sounds every window shares: the four effects and the main media player (music, the beep, the
// meditation and relaxation tracks).
#pragma once

#include <QString>

namespace morva {

class TMediaPlayer;

// Loads the four effects into memory once; each play then returns at once. The first play loads them.
void LoadSoundEffects();
// Makes an effect count as missing until the next LoadSoundEffects (an installation that lacks it).
void ForgetSoundEffect(const QString& name);
void PlayRightSound();
void PlayErrorSound();
void PlayButtonSound();
void PlayBeepSound();

// The program's one media player.
TMediaPlayer& MainMediaPlayer();
// Path of the media file last loaded into it.
extern QString MediaFilePath;
void LoadBeepSound();
void PlayMediaPlayer();
void StopMediaPlayer();

}  // namespace morva
