// What the buttons of the main window start, by name, so the buttons and the tests call the same code.
#pragma once

#include <QString>
#include <array>
#include <functional>

namespace morva {

// 眼商训练: the eye-quotient stage of the lesson in hand, its kinds in order with results recorded. A
// passed lesson asks first whether to start anew. Returns when the stage ended or was left.
void StartEyeQuotientStage();
// 方法实战 and 自主运用: the reading window in mode 1 (line reading first) or mode 4 (free reading).
void StartMethodPractice();
void StartSelfUse();

// The exercises' lesson: the first one while none is chosen (the menu pages' drills need one).
void GiveExerciseALesson();
// One eye-quotient exercise on its own, in practice mode (nothing recorded). Without a lesson chosen
// and outside the eye-quotient menu it asks for a lesson and shows the course panel instead.
void StartEyeExercise(int kind);
// A training-item label of kind 1-18: gives the exercise a lesson (kind 1 leaves it as it is), clears
// the marks and starts the kind with StartEyeExercise. Kind 13 restarts the mandala cycle at picture
// 1; kind 16 lets every picture group be shown again.
void StartSingleKind(int kind);
// 舒尔特表 of the Schulte page: a table of `cells` cells in practice mode.
void StartSchulteDrill(int cells);
// 曼陀罗卡 of the mandala page: the next card of the practice cycle.
void StartMandalaPractice();
// 三色卡: the intro page for 3 seconds, then the colour cards from the first one for 30 seconds each.
void StartThreeColourCards();
// 固点凝视 (picture 0, music left playing) and the black-and-white cards (pictures 1-4, music
// stopped): the after-image gaze of 60 seconds.
void StartFixedPointGaze();
void StartBlackWhiteCard(int picture);
// 圆形/方形/菱形视幅: the expanding figure 0 circle, 1 square, 2 diamond.
void StartExpandingFigure(int shape);
// 上下左右 (mode 0) and 四周来回 (mode 1): the intro page for 3 seconds, then the moving text.
void StartSpanExpansion(int mode);
// The word-group flash: group index 0-12 (3 to 15 characters), interval in ms, sound on or off.
void StartWordGroupDrill(int groupIndex, int intervalMs, bool sound);

// What a drill launcher hands to the drill window, just before the call.
struct DrillCall {
  enum Kind { WordGroups, AfterImage, ColourCard, ExpandingFigure, SpanExpansion } kind;
  int first = 0;       // group index, picture, seconds of a card, shape or mode
  int second = 0;      // interval in ms, seconds of a gaze
  bool sound = false;  // word groups
};
// Listens to the drill launchers' calls (tests); the calls run as before. nullptr: nobody listens.
void SetDrillCallListener(std::function<void(const DrillCall&)> listener);

// The interval of an item of the interval list: its number before "ms" ("300ms" gives 300); 0 when
// the text has no number there.
int WordGroupIntervalMs(const QString& itemText);
// The word-group settings as stored: the item indexes and the sound flag, as decimal text.
struct WordGroupSettings {
  int sizeIndex = 1;      // 4字训练
  int intervalIndex = 3;  // 300ms
  bool sound = true;
};
WordGroupSettings ReadWordGroupSettings();
void StoreWordGroupSize(int index);
void StoreWordGroupInterval(int index);
void StoreWordGroupSound(bool on);

// Meditation tracks: the file in the program's sound folder and the path tried when it is missing.
struct MeditationTrack {
  const char* name;
  const char* file;
  const char* fallback;
};
const std::array<MeditationTrack, 4>& MeditationTracks();
// Stops the music and plays track 0-3 on the main media player. With the file and its fallback both
// missing, the player's error (naming the file) reaches the caller and nothing plays.
void PlayMeditationTrack(int track);
// The background music of the first activation; a file that can't be played gives its message once.
void StartBackgroundMusic();

}  // namespace morva
