/*
 * Starts every exercise, drill, reading mode and sound that the main window's buttons offer. Most
 * launchers stop the main media player first, then set up the exercise, drill or reading window
 * through windows:: and start it. Drill launchers report their arguments to an optional listener
 * just before calling the drill window. The word-group settings and meditation tracks are read,
 * stored and played here.
 */
#include "shell/launchers.h"

#include <QFileInfo>

#include "course/progress_store.h"
#include "exercises/drill_window.h"
#include "exercises/exercise_window.h"
#include "exercises/intro_page.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/sound.h"
#include "reading/reading_window.h"
#include "shell/globals.h"
#include "shell/lessons.h"
#include "shell/main_window.h"
#include "services/settings.h"
#include "services/sounds.h"

namespace morva {

namespace {
// Shows the reading window fully transparent. With opaqueAtOnce, blending is switched off right
// after Show, so mode 4 appears at once; mode 1 stays at alpha 0 until something else raises it.
void OpenReadingWindow(int mode, bool opaqueAtOnce) {
  StopMediaPlayer();
  windows::Reading();
  windows::Reading()->BeginOpening();
  windows::Reading()->SetAlphaBlend(true);
  windows::Reading()->SetAlphaBlendValue(0);
  windows::Reading()->Show();
  if (opaqueAtOnce) windows::Reading()->SetAlphaBlend(false);
  windows::Reading()->StartMode(mode);
}

std::function<void(const DrillCall&)> g_drillListener;

// Calls the listener, if one is set, before the drill window's call. A test therefore sees the
// arguments even when that call does not return at once.
void Announce(const DrillCall& call) {
  if (g_drillListener) g_drillListener(call);
}

const char* const kSpanTitle = "视幅扩展";
const char* const kSpanText = "作用：清晰余光去扩展视幅的宽度、广度，提高眼晴对文字的敏锐性和捕捉能力！";
}  // namespace

void GiveExerciseALesson() {
  // Lesson -1 (none chosen) becomes lesson 0; any lesson already chosen stays.
  if (CurrentLesson == -1) CurrentLesson = 0;
}

void SetDrillCallListener(std::function<void(const DrillCall&)> listener) { g_drillListener = std::move(listener); }

void StartEyeQuotientStage() {
  StopMediaPlayer();
  // ValidLesson guards the index into LessonStates. Any answer other than Yes returns without
  // touching the exercise window.
  if (ValidLesson(CurrentLesson) && LessonStates[size_t(CurrentLesson)].passed != 0) {
    if (MessageBox("您已通过本项训练，如果再次进入将开始新的训练！\n\n您需要开始新的测试，重新开始训练吗？", "温馨提示",
                   MB_YESNO | MB_ICONINFORMATION) != mrYes) {
      return;
    }
  }
  // The order of a new recorded run: a fresh mandala set, recording mode, window shown, marks and
  // lesson progress cleared, uploads forgotten, then kind 1.
  windows::Exercise()->ForgetUsedMandalas();
  windows::Exercise()->SetPracticeMode(false);
  windows::Exercise()->Show();
  ClearExerciseMarks();
  ResetLessonProgress();
  windows::Exercise()->ForgetUploads();
  windows::Exercise()->StartExercise(1);
}

void StartMethodPractice() { OpenReadingWindow(1, false); }
void StartSelfUse() { OpenReadingWindow(4, true); }

void StartEyeExercise(int kind) {
  StopMediaPlayer();
  // Passes when a lesson item was clicked or when the eye-quotient menu was opened from the tool
  // bar.
  if (SelectedLessonItem == -1 && !EyeMenuOpened) {
    MessageBox("请先选择左侧的学习课程!", "温馨提示", MB_OK | MB_ICONINFORMATION);
    TheMainWindow->ShowLessonPanel();
    return;
  }
  windows::Exercise()->SetPracticeMode(true);
  windows::Exercise()->Show();
  windows::Exercise()->StartExercise(kind);
}

void StartSingleKind(int kind) {
  if (kind != 1) GiveExerciseALesson();
  if (kind == 13) {
    windows::Exercise()->SetPracticeMandalaCard(1);
    windows::Exercise()->ForgetUsedMandalas();
  }
  if (kind == 16) windows::Exercise()->ForgetUsedPictureGroups();
  ClearExerciseMarks();
  StartEyeExercise(kind);
}

void StartSchulteDrill(int cells) {
  StopMediaPlayer();
  windows::Exercise()->SetPracticeMode(true);
  windows::Exercise()->Show();
  windows::Exercise()->SetSchulteCellCount(cells);
  windows::Exercise()->StartExercise(11);
}

void StartMandalaPractice() {
  windows::Exercise()->ForgetUsedMandalas();
  windows::Exercise()->SetPracticeMode(true);
  windows::Exercise()->Show();
  windows::Exercise()->StartExercise(13);
}

void StartThreeColourCards() {
  StopMediaPlayer();
  ShowIntroPage(windows::Intro(), QStringLiteral("三色卡"), QStringLiteral("集中注意力，加强提升内视觉能力。"), 3);
  windows::Drill()->ClearStop();
  windows::Drill()->SetColourCard(0);
  Announce({DrillCall::ColourCard, 30});
  windows::Drill()->ShowColourCard(30);
}

void StartFixedPointGaze() {
  Announce({DrillCall::AfterImage, 0, 60});
  windows::Drill()->ShowAfterImage(0, 60);
}

void StartBlackWhiteCard(int picture) {
  StopMediaPlayer();
  Announce({DrillCall::AfterImage, picture, 60});
  windows::Drill()->ShowAfterImage(picture, 60);
}

void StartExpandingFigure(int shape) {
  StopMediaPlayer();
  windows::Drill()->ClearStop();
  Announce({DrillCall::ExpandingFigure, shape});
  windows::Drill()->ShowExpandingFigure(shape);
}

void StartSpanExpansion(int mode) {
  StopMediaPlayer();
  ShowIntroPage(windows::Intro(), QString::fromUtf8(kSpanTitle), QString::fromUtf8(kSpanText), 3);
  windows::Drill()->ClearStop();
  Announce({DrillCall::SpanExpansion, mode});
  windows::Drill()->ShowSpanExpansion(mode);
}

void StartWordGroupDrill(int groupIndex, int intervalMs, bool sound) {
  StopMediaPlayer();
  Announce({DrillCall::WordGroups, groupIndex, intervalMs, sound});
  windows::Drill()->ShowWordGroups(groupIndex, intervalMs, sound);
}

// For example, "300ms" has "ms" at index 3, so left(3) is "300" and gives 300. " 500 ms" trims to
// "500". "fast" has no "ms" and no number, so it gives 0.
int WordGroupIntervalMs(const QString& itemText) {
  const int end = itemText.indexOf(QStringLiteral("ms"));
  bool ok = false;
  const int ms = (end < 0 ? itemText : itemText.left(end)).trimmed().toInt(&ok);
  return ok ? ms : 0;
}

WordGroupSettings ReadWordGroupSettings() {
  WordGroupSettings s;
  // Each call passes a default and a range: interval 3 within 0-9, size 1 within 0-12. The sound
  // flag takes any integer, and only 0 turns it off.
  s.intervalIndex = ReadIntSetting(QStringLiteral("字节训练显示间隔"), 3, 0, 9);
  s.sizeIndex = ReadIntSetting(QStringLiteral("字节训练字数"), 1, 0, 12);
  s.sound = ReadIntSetting(QStringLiteral("字节训练音效"), 1, INT_MIN, INT_MAX) != 0;
  return s;
}

void StoreWordGroupSize(int index) { WriteSetting(QStringLiteral("字节训练字数"), QString::number(index)); }
void StoreWordGroupInterval(int index) { WriteSetting(QStringLiteral("字节训练显示间隔"), QString::number(index)); }
void StoreWordGroupSound(bool on) { WriteSetting(QStringLiteral("字节训练音效"), on ? QStringLiteral("1") : QStringLiteral("0")); }

const std::array<MeditationTrack, 4>& MeditationTracks() {
  static const std::array<MeditationTrack, 4> tracks{{
      {"人声引导", "mx.mp3", "sound/mx.mp3"},
      {"自然纯音", "aa.mp3", "sound/自然冥想.mp3"},
      {"河水流淌", "bb.mp3", "sound/河边冥想.mp3"},
      {"海边徘徊", "海边冥想.mp3", "sound/mx.mp3"},
  }};
  return tracks;
}

void PlayMeditationTrack(int track) {
  // at() throws std::out_of_range for a track outside 0-3, before the music is stopped.
  const MeditationTrack& t = MeditationTracks().at(size_t(track));
  StopMediaPlayer();
  MediaFilePath = ProgramDir() + QStringLiteral("sound/") + QString::fromUtf8(t.file);
  // The fallback is used whenever the file in the sound folder is not an existing regular file.
  // For example, track 1 looks for sound/aa.mp3 first.
  if (!QFileInfo(MediaFilePath).isFile()) MediaFilePath = ProgramDir() + QString::fromUtf8(t.fallback);
  TMediaPlayer& player = MainMediaPlayer();
  player.FileName = MediaFilePath;
  player.Open();
  player.Play();
}

void StartBackgroundMusic() {
  // A std::exception from building the path or from the player becomes one message, and nothing
  // plays.
  try {
    MediaFilePath = ProgramDir() + QStringLiteral("sound/bgm.mp3");
    TMediaPlayer& player = MainMediaPlayer();
    player.FileName = MediaFilePath;
    player.Open();
    player.Play();
  } catch (const std::exception&) {
    MessageBox("背景音乐读取错误，请检查路径是否正确！", "温馨提示", MB_OK | MB_ICONINFORMATION);
  }
}

}  // namespace morva
