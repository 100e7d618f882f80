// What the kinds share inside the exercise window: their controls, made on the kind's panel the first
// time the kind runs and found again by name by the next runner; the picture lists of 72 x 72
// pictures; the end of a kind whose pictures or word lists are missing; a runner's life watched
// across a wait (a new start may replace the runner while one of its waits runs).
#pragma once

#include <QString>
#include <memory>

#include "platform/controls.h"

namespace morva {

class ExerciseWindow;

// The child of `parent` with that name, made (hidden) when it does not exist yet.
template <class T>
T* KindControl(QWidget* parent, const QString& name) {
  if (auto* existing = parent->findChild<T*>(name, Qt::FindDirectChildrenOnly)) return existing;
  auto* made = new T(parent, name);
  made->SetVisible(false);
  return made;
}

// The same, set up by `make` when it is made.
template <class T, class Make>
T* KindControl(QWidget* parent, const QString& name, Make make) {
  if (auto* found = parent->findChild<T*>(name, Qt::FindDirectChildrenOnly)) return found;
  auto* control = new T(parent, name);
  make(control);
  return control;
}

// The six lists of twelve pictures: 0 plants, 1 birds, 2 clothes, 3 small creatures, 4 craft and
// cycles, 5 road vehicles. Loaded once.
TImageList& PictureList(int k);
QString PictureListName(int k);
// Shows picture `index` of the list on the button; -1 (or a picture the list lacks) leaves it blank.
void ShowListPicture(TSpeedButton* button, const TImageList& list, int index);

// When list k lacks pictures: tells the learner which, ends the kind without a result and leaves the
// window. False then.
bool PictureListReady(ExerciseWindow& window, int k);
// Tells the learner that a picture file is missing or unreadable and ends the kind the same way.
void EndKindForMissingPicture(ExerciseWindow& window, const QString& what);
// Tells the learner that `what` (a picture set, the phrase list) is missing and ends the kind the same way.
void EndKindForMissingData(ExerciseWindow& window, const QString& what);

// The state of a kind that outlives its runner: a handler that is waiting when the kind is started
// anew finds `retired` set when its wait returns, and goes no further.
// Watch() gives a token that expires with the runner that holds the RunnerLife.
struct RunnerLife {
  bool retired = false;
  int question = 0;  // counts the questions set up, so that a wait can tell a later one has begun
  std::weak_ptr<void> Watch() const { return token; }
  std::shared_ptr<char> token = std::make_shared<char>();
};

}  // namespace morva
