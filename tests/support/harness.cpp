#include "tests/support/harness.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>

#include "platform/database.h"
#include "platform/forms.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/scheduler.h"
#include "course/database_schema.h"
#include "shell/globals.h"
#include "shell/services.h"

namespace morva::test {

int ScriptedDialogs::Show(const MessageRequest& request) {
  asked.push_back(request);
  Scheduler::Instance().Note(QStringLiteral("message box: ") + request.text);
  if (!answers.empty()) {
    const int a = answers.front();
    answers.pop_front();
    return a;
  }
  switch (request.ButtonSet()) {
    case MB_YESNO:
    case MB_YESNOCANCEL: return mrYes;
    default: return mrOk;
  }
}

QString ScriptedDialogs::ChooseFile(const FileRequest& request) {
  fileRequests.push_back(request);
  Scheduler::Instance().Note(QStringLiteral("file dialog: ") + request.title);
  if (files.empty()) return {};
  QString f = files.front();
  files.pop_front();
  return f;
}

bool ScriptedDialogs::ChooseFont(QFont& font) {
  fontRequests.push_back(font);
  Scheduler::Instance().Note(QStringLiteral("font dialog"));
  if (fonts.empty()) return false;
  font = fonts.front();
  fonts.pop_front();
  return true;
}

bool ScriptedDialogs::Asked(const QString& text) const {
  for (const auto& r : asked) {
    if (r.text == text) return true;
  }
  return false;
}

namespace {
class RecordingMedia : public MediaOutput {
 public:
  explicit RecordingMedia(QStringList& events) : events_(events) {}
  void SetSource(const QString& path) override {
    events_.append(path.isEmpty() ? QStringLiteral("media:close") : QStringLiteral("media:open:") + QFileInfo(path).fileName());
  }
  void Play() override { events_.append(QStringLiteral("media:play")); }
  void Pause() override { events_.append(QStringLiteral("media:pause")); }
  void Rewind() override { events_.append(QStringLiteral("media:rewind")); }
  bool AtEnd() const override { return false; }
  qint64 PositionMs() const override { return 0; }
  qint64 LengthMs() const override { return 0; }

 private:
  QStringList& events_;
};
}  // namespace

std::unique_ptr<MediaOutput> RecordingAudio::CreateMediaOutput() { return std::make_unique<RecordingMedia>(events); }

void ProgramTest::SetUp() {
  ASSERT_TRUE(programDir_.isValid());
  ASSERT_TRUE(dataDir_.isValid());
  SetProgramDir(programDir_.path());
  SetDataDir(dataDir_.path());
  // The program folder has the background music that the main window plays at its first activation
  // (a name only: the recording audio service never reads it).
  QDir(programDir_.path()).mkpath(QStringLiteral("sound"));
  QFile music(programDir_.filePath(QStringLiteral("sound/bgm.mp3")));
  music.open(QIODevice::WriteOnly);
  // No test reaches the real web service: the start window's update check finds nobody listening
  // unless the test starts its own double.
  WriteRegString(QStringLiteral("ServerBaseUrl"), QStringLiteral("http://127.0.0.1:9/"));
  ResetGlobals();
  Application->Reset();
  Scheduler::Instance().UseVirtualTime();
  start_ = Scheduler::Instance().NowMs();
  SetDialogService(&dialogs);
  SetAudioService(&audio);
  SetRandomSeed(20261213);
}

void ProgramTest::TearDown() {
  Scheduler::Instance().ClearActions();
  ResetGlobals();
  Application->Reset();
  SetDialogService(nullptr);
  SetAudioService(nullptr);
}

void ProgramTest::MakeFreshDatabase(const QString& path) {
  const QString target = path.isEmpty() ? DataPath("area.ck") : path;
  QFile::remove(target);
  auto db = Database::Open(target, Database::Mode::ReadWrite, true);
  CreateCourseSchema(*db);
}

bool ProgramTest::InstallSeedDatabase() {
  const QString seed = QStringLiteral(MORVA_PROGRAM_DIR) + QStringLiteral("/data.mdb");
  if (!QFile::exists(seed)) return false;
  return QFile::copy(seed, ProgramPath("data.mdb"));
}

void ProgramTest::InstallShippedPictures() {
  QDir().mkpath(ProgramPath("pic"));
  const QDir shipped(MORVA_SOURCE_DIR "/resources/program/pic");
  for (const QString& name : shipped.entryList({"*.jpg"})) QFile::copy(shipped.filePath(name), ProgramPath("pic/" + name));
}

void ProgramTest::At(uint64_t ms, const QString& label, std::function<void()> action) {
  Scheduler::Instance().AddAction(label, start_ + ms, {}, std::move(action));
}

void ProgramTest::When(std::function<bool()> condition, const QString& label, std::function<void()> action) {
  Scheduler::Instance().AddAction(label, std::nullopt, std::move(condition), std::move(action));
}

uint64_t ProgramTest::Now() const { return Scheduler::Instance().NowMs() - start_; }

bool ProgramTest::RunUntil(std::function<bool()> condition, uint64_t withinMs) {
  return Scheduler::Instance().RunUntil(condition, Scheduler::Instance().NowMs() + withinMs);
}

void ClickAt(QWidget* widget, QPoint pos) {
  const QPointF local(pos);
  const QPointF global(widget->mapToGlobal(pos));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

void Click(QWidget* widget) { ClickAt(widget, widget->rect().center()); }

namespace {
// The window that takes the input and the point in it where the widget's pos lies.
std::pair<QWindow*, QPointF> WindowPoint(QWidget* widget, QPoint pos) {
  QWidget* top = widget->window();
  QWindow* window = top->windowHandle();
  EXPECT_TRUE(window && top->isVisible()) << "input needs the window shown: " << top->objectName().toStdString();
  const QPoint at = widget->mapTo(top, pos);
  EXPECT_EQ(top->childAt(at), widget->childAt(pos) ? widget->childAt(pos) : widget)
      << "something else lies over " << widget->objectName().toStdString();
  return {window, QPointF(at)};
}
}  // namespace

void ClickInWindow(QWidget* widget, QPoint pos) {
  const auto [window, at] = WindowPoint(widget, pos);
  if (!window) return;
  const QPointF global = window->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(window, &release);
}

void ClickInWindow(QWidget* widget) { ClickInWindow(widget, widget->rect().center()); }

void WheelInWindow(QWidget* widget, int steps) {
  const auto [window, at] = WindowPoint(widget, widget->rect().center());
  if (!window) return;
  const QPointF global = window->mapToGlobal(at);
  for (int i = 0; i < std::abs(steps); ++i) {
    QWheelEvent wheel(at, global, QPoint(), QPoint(0, steps > 0 ? -120 : 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(window, &wheel);
  }
}

void HoverInto(QWidget* widget) {
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), widget->mapToGlobal(QPointF(1, 1)));
  QApplication::sendEvent(widget, &enter);
}

QImage RenderToPng(QWidget* window, const QString& fileName) {
  const QString dir = QStringLiteral(MORVA_BUILD_DIR) + QStringLiteral("/screenshots");
  QDir().mkpath(dir);
  QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::black);
  window->render(&image);
  image.save(dir + QLatin1Char('/') + fileName);
  return image;
}

}  // namespace morva::test
