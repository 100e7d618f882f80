/*
 * Keeps six picture lists, each loaded on first use from a fixed folder, and draws a list picture
 * on a button. It also ends a kind with a warning when its pictures or data are missing.
 * PictureListReady is the check a kind calls before it uses a list.
 */
#include "exercises/kinds/kind_controls.h"

#include <array>

#include "course/kind_table.h"
#include "exercises/exercise_window.h"
#include "platform/dialogs.h"

namespace morva {

namespace {
constexpr const char* kListFolders[6] = {"icons_plants", "icons_birds", "icons_clothes",
                                         "icons_insects", "icons_aircraft_ships", "icons_road_vehicles"};
constexpr int kPicturesPerList = 12;
}  // namespace

TImageList& PictureList(int k) {
  static std::array<TImageList, 6> lists;
  static std::array<bool, 6> loaded{};
  // An index outside 0..5 is clamped, so 9 reads list 5 and -1 reads list 0.
  const size_t i = size_t(std::clamp(k, 0, 5));
  if (!loaded[i]) {
    lists[i].LoadFolder(QString::fromLatin1(kListFolders[i]));
    // The list is marked loaded whatever the folder held, so each folder is read at most once.
    loaded[i] = true;
  }
  return lists[i];
}

QString PictureListName(int k) { return QString::fromLatin1(kListFolders[std::clamp(k, 0, 5)]); }

void ShowListPicture(TSpeedButton* button, const TImageList& list, int index) {
  button->Glyph = index >= 0 && index < list.Count() ? list.Images[size_t(index)] : TPicture();
  button->update();
}

namespace {
// Nothing is judged or recorded: the message, then the window is left.
void EndKindWithMessage(ExerciseWindow& window, const QString& text) {
  // Timers stop before the message, so no countdown runs on behind it.
  window.StopTimers();
  MessageBox(text, QStringLiteral("温馨提示"), MB_OK | MB_ICONWARNING);
  window.HideExercisePanels();
  window.LeaveExercise();
}
}  // namespace

void EndKindForMissingPicture(ExerciseWindow& window, const QString& what) {
  EndKindWithMessage(window,
                     QStringLiteral("训练图片“%1”缺失或无法读取，本项训练无法进行，请重新安装本程序！").arg(what));
}

void EndKindForMissingData(ExerciseWindow& window, const QString& what) {
  EndKindWithMessage(window, QStringLiteral("缺少%1，“%2”无法进行。").arg(what, KindInfo(window.CurrentKind()).title));
}

bool PictureListReady(ExerciseWindow& window, int k) {
  if (PictureList(k).Count() >= kPicturesPerList) return true;
  EndKindForMissingPicture(window, PictureListName(k));
  return false;
}

}  // namespace morva
