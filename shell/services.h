// Small services every window shares: the settings store, the sound effects, the main window's media
// player helpers and the request to the web service that only tells success or failure.
#pragma once

#include <QString>

namespace morva {

class HttpClient;
class TMediaPlayer;

// Settings: string values; a missing value reads as empty.
QString ReadRegString(const QString& name);
void WriteRegString(const QString& name, const QString& value);
// A number setting: missing, not a number or out of range gives def.
int ReadRegInt(const QString& name, int def, int min, int max);
// From now on a settings file that can't be read or kept is reported to the learner, once.
void ReportSettingsProblems();
// The learner's name sent with every result upload ("usr").
QString GetLearnerName();

// Loads the four effects into memory once (start-up); each play then returns at once.
void LoadSoundEffects();
// Makes an effect count as missing until the next LoadSoundEffects (an installation that lacks it).
void ForgetSoundEffect(const QString& name);
void PlayRightSound();
void PlayErrorSound();
void PlayButtonSound();
void PlayBeepSound();

// The main window's media player.
TMediaPlayer& MainMediaPlayer();
void LoadBeepSound();
void PlayMediaPlayer();
void StopMediaPlayer();

// The main window's HTTP client.
HttpClient& MainHttpClient();
// GET of ServerBaseUrl() + path: true unless the reply contains "error" or the request fails.
bool HttpGetSucceeded(const QString& path);

}  // namespace morva
