// The test harness: virtual time with scripted learner actions, scripted message boxes, a recording
// sound service, and temporary program and data folders with a fresh database.
#pragma once

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <gtest/gtest.h>
#include <vector>

#include "platform/dialogs.h"
#include "platform/sound.h"

namespace morva {
class TForm;
}

namespace morva::test {

// Answers message boxes from a script and records what was asked. With the script empty, an OK box
// gets mrOk and a question gets mrYes.
class ScriptedDialogs : public DialogService {
 public:
  int Show(const MessageRequest& request) override;
  void Answer(int result) { answers.push_back(result); }
  bool Asked(const QString& text) const;
  std::vector<MessageRequest> asked;
  // For each message asked, the names of the windows on screen behind it.
  std::vector<QStringList> shownOver;
  std::deque<int> answers;
  // File dialogs: answered from `files` in order (an empty text is a cancel; none left cancels too), or
  // with realFileDialog set, the program's own dialog shows and the test gives it a name as the learner does.
  QString ChooseFile(const FileRequest& request) override;
  std::vector<FileRequest> fileRequests;
  std::deque<QString> files;
  bool realFileDialog = false;
  // Font dialogs: answered from `fonts` in order (none left cancels); the fonts they opened with.
  bool ChooseFont(QFont& font) override;
  std::vector<QFont> fontRequests;
  std::deque<QFont> fonts;
};

// Records every sound: "effect:right", "media:open:<file name>", "media:play", "media:pause".
class RecordingAudio : public AudioService {
 public:
  void PreloadEffects(const QStringList& names) override { preloaded = names; }
  void PlayEffect(const QString& name) override { events.append(QStringLiteral("effect:") + name); }
  void StopEffects() override { events.append(QStringLiteral("effect-stop")); }
  std::unique_ptr<MediaOutput> CreateMediaOutput() override;
  QStringList events;
  QStringList preloaded;
};

// Each test gets its own program and data folders, virtual time, scripted dialogs and recorded sound.
class ProgramTest : public ::testing::Test {
 public:
  QString ProgramPath(const QString& name) const { return programDir_.filePath(name); }
  QString DataPath(const QString& name) const { return dataDir_.filePath(name); }
  // A database with the program's tables and no rows, as area.ck in the data folder (or at path).
  void MakeFreshDatabase(const QString& path = {});
  // A fresh area.ck in the data folder that the program then uses, as after its start.
  void UseFreshDatabase();
  // The shipped seed beside the program (data.mdb), when the build made one; false otherwise.
  bool InstallSeedDatabase();
  // The shipped mandala pictures (pic/*.jpg) in the program folder.
  void InstallShippedPictures();

  // Scripted learner actions on the virtual clock.
  void At(uint64_t ms, const QString& label, std::function<void()> action);
  void When(std::function<bool()> condition, const QString& label, std::function<void()> action);
  uint64_t Now() const;
  // Runs the loop until the condition holds (or the virtual deadline passes); false on timeout.
  bool RunUntil(std::function<bool()> condition, uint64_t withinMs = 600'000);

  ScriptedDialogs dialogs;
  RecordingAudio audio;
  uint64_t start_ = 0;

 protected:
  void SetUp() override;
  void TearDown() override;

 private:
  QTemporaryDir programDir_;
  QTemporaryDir dataDir_;
};

// Input as the learner gives it. Every press, release, double-click, move and key goes to the top-level
// window (its QWindow) at a point in window coordinates, and Qt hands it to the widget under the pointer,
// inner Qt widgets included. A point on `widget` that something else covers, or a window that is not
// shown, fails the test: the learner could not reach the widget there.
// A click of the left button at the widget's centre (or at pos, in the widget's coordinates).
void Click(QWidget* widget);
void ClickAt(QWidget* widget, QPoint pos);
// A quick second click right after a first one: Qt makes a double-click of it.
void DoubleClick(QWidget* widget);
void DoubleClickAt(QWidget* widget, QPoint pos);
// The halves of a click, for any button (the press and the release may land on different points).
void PressAt(QWidget* widget, QPoint pos, Qt::MouseButton button = Qt::LeftButton);
void ReleaseAt(QWidget* widget, QPoint pos, Qt::MouseButton button = Qt::LeftButton);
// The pointer moves to pos of the widget (entering and leaving the widgets on its way, as Qt decides).
void MoveTo(QWidget* widget, QPoint pos);
// The pointer moves into the widget, just inside its top-left corner.
void HoverInto(QWidget* widget);
// A key press and release in the window of `widget`; Qt gives it to the widget with the focus there.
// autoRepeat: the key was held down and this is one of its repeats.
void PressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false);
// Types text (each character a key press) into the focused widget of the window of `widget`.
void TypeText(QWidget* widget, const QString& text);
// A key pressed and released while the program is busy: the two wait in the queue of the window of
// `widget`, and Qt gives them to the focused widget when the event loop next runs.
void QueueKey(QWidget* widget, Qt::Key key);
// Picks item `index` of a drop-down list as the learner does: a click opens the list, the arrow keys go
// to the item and Return takes it.
void ChooseItem(QWidget* comboBox, int index);
// A right click at pos of `widget` opens its pop-up menu, and a click on the entry captioned `caption`
// (at the entry's place in the menu that shows) picks it. The menu must open at the point clicked. Returns the captions of the menu's entries;
// a menu that does not show, or one without that entry, fails the test.
QStringList ChooseFromMenuAt(QWidget* widget, QPoint pos, const QString& caption);
// Turns the mouse wheel over the widget's centre by `steps` notches (positive: down the list).
void Wheel(QWidget* widget, int steps);
// Another window of the program comes in front of `window` and goes, and `window` is active again (its
// activation handler runs once more), as when the learner closes a window that stood over it.
void ActivateAgain(TForm* window);
// What a click at pos of `widget` reaches first: the visible widget under that point of the window.
QWidget* WidgetUnder(QWidget* widget, QPoint pos);

// True when another process finds a lock held on the file. While a database is open in write-ahead
// mode, SQLite holds a lock on the database file and a read lock in its -shm file; a process that finds
// none takes itself for the only user and may checkpoint and delete the log.
bool LockedForAnotherProcess(const QString& path);

// The control of a window or page by its role (its object name), as a test finds what it clicks and
// reads; a missing control throws, which fails the test with the role's name.
template <class T = QWidget>
T* Find(const QObject* root, const char* role) {
  T* found = root ? root->findChild<T*>(QString::fromLatin1(role)) : nullptr;
  if (!found) throw std::runtime_error(std::string("no control named ") + role);
  return found;
}

// Renders a window to a PNG under the build folder's screenshots/ and returns the image.
QImage RenderToPng(QWidget* window, const QString& fileName);

// Keeps what the program writes to Qt's log while it lives, instead of letting it through; the log
// goes back to its earlier handler when the recorder goes. One recorder at a time.
class LogRecorder {
 public:
  LogRecorder();
  ~LogRecorder();
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;
  const QStringList& Lines() const;
  void Clear();

 private:
  QtMessageHandler previous_;
};

}  // namespace morva::test
