// The test harness: virtual time with scripted learner actions, scripted message boxes, a recording
// sound service, and temporary program and data folders with a fresh database.
#pragma once

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "platform/dialogs.h"
#include "platform/sound.h"

namespace morva::test {

// Answers message boxes from a script and records what was asked. With the script empty, an OK box
// gets mrOk and a question gets mrYes.
class ScriptedDialogs : public DialogService {
 public:
  int Show(const MessageRequest& request) override;
  void Answer(int result) { answers.push_back(result); }
  bool Asked(const QString& text) const;
  std::vector<MessageRequest> asked;
  std::deque<int> answers;
  // File dialogs: answered from `files` in order (an empty text is a cancel; none left cancels too).
  QString ChooseFile(const FileRequest& request) override;
  std::vector<FileRequest> fileRequests;
  std::deque<QString> files;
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

// A click as the learner does it: press and release of the left button at the widget's centre (or at pos).
void Click(QWidget* widget);
void ClickAt(QWidget* widget, QPoint pos);
void HoverInto(QWidget* widget);
// Input as the window system delivers it: to the shown top-level window at the point where `widget`
// lies (its centre, or pos inside it), so Qt finds the widget under the pointer itself.
void ClickInWindow(QWidget* widget);
void ClickInWindow(QWidget* widget, QPoint pos);
// Turns the mouse wheel over the widget's centre by `steps` notches (positive: down the list).
void WheelInWindow(QWidget* widget, int steps);
// Renders a window to a PNG under the build folder's screenshots/ and returns the image.
QImage RenderToPng(QWidget* window, const QString& fileName);

}  // namespace morva::test
