/*
 * Supports the program tests. ScriptedDialogs records each dialog request and answers it from
 * queued answers or defaults. ProgramTest prepares temporary program and data folders, settings,
 * globals, virtual scheduler time and the dialog and audio services, and schedules actions
 * relative to the test's start. The input helpers make mouse, wheel and key events through the
 * shown window's handle and share the pointer state between calls: the input clock, the buttons
 * held and the window the pointer is in. LogRecorder sends Qt messages into one list that the
 * whole file shares.
 */
#include "tests/support/harness.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QMenu>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTimer>
#include <QTest>
#include <QPointer>
#include <QWheelEvent>
#include <QWindow>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/database.h"
#include "platform/forms.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/scheduler.h"
#include "course/database_schema.h"
#include "shell/globals.h"
#include "services/settings.h"
#include "services/web.h"

namespace morva::test {

// Records the request together with the names of the top-level windows shown at that moment, and
// notes it in the scheduler's log. A queued answer is taken first. Otherwise yes/no boxes get
// mrYes and every other button set gets mrOk. For example, an MB_YESNOCANCEL box with no queued
// answer returns mrYes.
int ScriptedDialogs::Show(const MessageRequest& request) {
  asked.push_back(request);
  QStringList windows;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible()) windows << w->objectName();
  }
  shownOver.push_back(windows);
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

// Runs the real dialog when realFileDialog is set. Otherwise it hands out queued names in order,
// and an empty queue gives an empty string.
QString ScriptedDialogs::ChooseFile(const FileRequest& request) {
  fileRequests.push_back(request);
  Scheduler::Instance().Note(QStringLiteral("file dialog: ") + request.title);
  if (realFileDialog) return RunFileDialog(request);
  if (files.empty()) return {};
  QString f = files.front();
  files.pop_front();
  return f;
}

// fcntl record locks belong to a process, and F_GETLK never reports a process's own locks as
// conflicting. The check therefore runs in a forked child, where a lock held by this process shows
// up. The child exits with 0 for a conflicting lock, 1 for none, 2 when the file won't open and 3
// when fcntl fails. Only 0 counts as locked.
bool LockedForAnotherProcess(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  const pid_t child = fork();
  if (child == 0) {
    const int fd = ::open(name.constData(), O_RDONLY);
    if (fd < 0) _exit(2);
    struct flock probe = {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 0;
    probe.l_len = 0;  // the whole file
    if (fcntl(fd, F_GETLK, &probe) != 0) _exit(3);
    _exit(probe.l_type == F_UNLCK ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Records the font the dialog would start from. With no queued font it returns false, leaving the
// font as it was, and otherwise it hands out the next one.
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
// Appends every call to the list of the RecordingAudio that made it, by reference, so that list
// must outlive this output. AtEnd is always false and both times are 0, so playback never ends by
// itself.
class RecordingMedia : public MediaOutput {
 public:
  explicit RecordingMedia(QStringList& events) : events_(events) {}
  void SetSource(const QString& path) override {
    // Only the file name is kept, so the recorded events do not depend on the temporary folder.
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

// Each test gets its own temporary program and data folders and reset globals. The scheduler runs
// on virtual time, so timed actions run without real waiting.
void ProgramTest::SetUp() {
  ASSERT_TRUE(programDir_.isValid());
  ASSERT_TRUE(dataDir_.isValid());
  SetProgramDir(programDir_.path());
  SetDataDir(dataDir_.path());
  // The program folder has the background music that the main window plays at its first activation
  // (a name only: the recording audio service never reads it).
  QDir(programDir_.path()).mkpath(QStringLiteral("sound"));
  // An empty file is enough here, since the recording audio never reads it.
  QFile music(programDir_.filePath(QStringLiteral("sound/bgm.mp3")));
  music.open(QIODevice::WriteOnly);
  // No test reaches the real web service: the start window's update check finds nobody listening
  // unless the test starts its own double.
  WriteSetting(QStringLiteral("ServerBaseUrl"), QStringLiteral("http://127.0.0.1:9/"));
  ResetGlobals();
  Application->Reset();
  Scheduler::Instance().UseVirtualTime();
  // At and Now count from this point, so test times do not depend on what virtual time the
  // scheduler already shows.
  start_ = Scheduler::Instance().NowMs();
  SetDialogService(&dialogs);
  SetAudioService(&audio);
  // A fixed seed makes every random choice repeat from run to run.
  SetRandomSeed(20261213);
}

void ProgramTest::TearDown() {
  // Actions left over would otherwise run in the next test's scheduler.
  Scheduler::Instance().ClearActions();
  ResetGlobals();
  Application->Reset();
  SetDialogService(nullptr);
  SetAudioService(nullptr);
}

// An empty path means area.ck in the data folder. Any old file is removed first, so the schema is
// created in an empty database.
void ProgramTest::MakeFreshDatabase(const QString& path) {
  const QString target = path.isEmpty() ? DataPath("area.ck") : path;
  QFile::remove(target);
  auto db = Database::Open(target, Database::Mode::ReadWrite, true);
  CreateCourseSchema(*db);
}

void ProgramTest::UseFreshDatabase() {
  MakeFreshDatabase();
  // Points the program's database path at the fresh file.
  DbFilePath = DataPath("area.ck");
}

// Returns false when the build has no seed file, or when QFile::copy fails, for instance because
// data.mdb is already there.
bool ProgramTest::InstallSeedDatabase() {
  const QString seed = QStringLiteral(MORVA_PROGRAM_DIR) + QStringLiteral("/data.mdb");
  if (!QFile::exists(seed)) return false;
  return QFile::copy(seed, ProgramPath("data.mdb"));
}

// Copies only the *.jpg files of the shipped picture folder into the test's program folder.
void ProgramTest::InstallShippedPictures() {
  QDir().mkpath(ProgramPath("pic"));
  const QDir shipped(MORVA_SOURCE_DIR "/resources/program/pic");
  for (const QString& name : shipped.entryList({"*.jpg"})) QFile::copy(shipped.filePath(name), ProgramPath("pic/" + name));
}

// The time is relative to the test's start. For example, At(500, ...) after a SetUp at virtual
// time 1000 runs at 1500.
void ProgramTest::At(uint64_t ms, const QString& label, std::function<void()> action) {
  Scheduler::Instance().AddAction(label, start_ + ms, {}, std::move(action));
}

// Has no time and runs once the scheduler finds the condition true.
void ProgramTest::When(std::function<bool()> condition, const QString& label, std::function<void()> action) {
  Scheduler::Instance().AddAction(label, std::nullopt, std::move(condition), std::move(action));
}

uint64_t ProgramTest::Now() const { return Scheduler::Instance().NowMs() - start_; }

// The limit counts from now, not from the test's start.
bool ProgramTest::RunUntil(std::function<bool()> condition, uint64_t withinMs) {
  return Scheduler::Instance().RunUntil(condition, Scheduler::Instance().NowMs() + withinMs);
}

namespace {
// The clock of the simulated pointer: two presses count as a double-click only when a test asks for one.
int inputTime = 0;
// The buttons held down, sent with each mouse event so that moves and releases carry the right
// state.
Qt::MouseButtons buttonsDown;

// The shown top-level window of `widget` and the point of the window where pos of the widget lies;
// null (and the test fails) when the window is not shown.
QWindow* WindowPoint(QWidget* widget, QPoint pos, QPointF& at) {
  // Reports the failure here, so each caller only has to return on null.
  QWidget* top = widget->window();
  if (!top->isVisible() || !top->windowHandle()) {
    ADD_FAILURE() << "input for '" << widget->objectName().toStdString() << "' (" << widget->metaObject()->className()
                  << "): its window '" << top->objectName().toStdString() << "' is not shown";
    return nullptr;
  }
  at = QPointF(widget->mapTo(top, pos));
  return top->windowHandle();
}

// Fails the test when the point of `widget` is covered by something that is not part of it.
void ExpectReachable(QWidget* widget, QPoint pos) {
  // Passes when the point lands on the widget itself or on one of its descendants. Otherwise it
  // names whatever covers the point and that widget's chain of parents.
  QWidget* under = WidgetUnder(widget, pos);
  if (under && (under == widget || widget->isAncestorOf(under))) return;
  std::string cover = "not on any visible widget";
  if (under) {
    cover = "covered by '" + under->objectName().toStdString() + "' (" + under->metaObject()->className() + ")";
    for (QWidget* p = under->parentWidget(); p; p = p->parentWidget()) cover += " in '" + p->objectName().toStdString() + "'";
  }
  ADD_FAILURE() << "the point (" << pos.x() << ", " << pos.y() << ") of '" << widget->objectName().toStdString() << "' ("
                << widget->metaObject()->className() << ") is " << cover;
}

// The window the pointer is in. The window system tells a window first that the pointer came in
// (Qt then knows which widget it entered) and the window it left that it went out.
QPointer<QWindow> pointerWindow;

// Sends nothing when the pointer is already in this window over its top widget. Otherwise the old
// window gets Leave before the new one gets Enter, in the order the window system uses.
void EnterWindow(QWidget* top, QWindow* window, QPointF at) {
  if (pointerWindow == window && top->underMouse()) return;
  if (pointerWindow && pointerWindow != window) {
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(pointerWindow.data(), &leave);
  }
  pointerWindow = window;
  QEnterEvent enter(at, at, window->mapToGlobal(at));
  QCoreApplication::sendEvent(window, &enter);
}

// buttonsDown is updated before sending, so a press already carries its button and a release no
// longer does.
void SendMouse(QWidget* widget, QWindow* window, QPointF at, QEvent::Type type, Qt::MouseButton button) {
  EnterWindow(widget->window(), window, at);
  if (type == QEvent::MouseButtonPress) buttonsDown |= button;
  if (type == QEvent::MouseButtonRelease) buttonsDown &= ~button;
  qt_handleMouseEvent(window, at, window->mapToGlobal(at), buttonsDown, button, type, Qt::NoModifier, inputTime);
}

// Only presses are checked for cover, because the check is about where a click would land. Each
// press moves the input clock beyond the double-click interval, so two Clicks in a row are never
// taken for a double-click.
void MouseAction(QWidget* widget, QPoint pos, QEvent::Type type, Qt::MouseButton button) {
  QPointF at;
  QWindow* window = WindowPoint(widget, pos, at);
  if (!window) return;
  if (type == QEvent::MouseButtonPress) ExpectReachable(widget, pos);
  // Apart by more than the double-click time from the press before it.
  if (type == QEvent::MouseButtonPress) inputTime += QGuiApplication::styleHints()->mouseDoubleClickInterval() + 1;
  else ++inputTime;
  SendMouse(widget, window, at, type, button);
}
}  // namespace

// Shows a 200×100 window at the same corner and waits until it is active, then hides it and
// reactivates the target. Each wait allows up to 20 s.
void ActivateAgain(TForm* window) {
  // The desktop's activation arrives as an event: the test waits for it, however busy the machine is.
  constexpr int kActivationLimitMs = 20'000;
  {
    TForm other(nullptr, QStringLiteral("otherWindow"));
    other.SetBounds(window->Left(), window->Top(), 200, 100);
    other.Show();
    if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &other; }, kActivationLimitMs))
      ADD_FAILURE() << "the other window never came in front";
    other.Hide();
  }
  window->activateWindow();
  if (!QTest::qWaitFor([&] { return Application->ActiveForm == window; }, kActivationLimitMs))
    ADD_FAILURE() << "the window never became active again";
}

// Returns null for a point outside the top window's rectangle, and the top window itself when no
// child lies there.
QWidget* WidgetUnder(QWidget* widget, QPoint pos) {
  QWidget* top = widget->window();
  const QPoint at = widget->mapTo(top, pos);
  if (!top->rect().contains(at)) return nullptr;
  QWidget* under = top->childAt(at);
  return under ? under : top;
}

void PressAt(QWidget* widget, QPoint pos, Qt::MouseButton button) { MouseAction(widget, pos, QEvent::MouseButtonPress, button); }

void ReleaseAt(QWidget* widget, QPoint pos, Qt::MouseButton button) { MouseAction(widget, pos, QEvent::MouseButtonRelease, button); }

// The window is checked once here, so a hidden window gives one failure rather than one from the
// press and one from the release.
void ClickAt(QWidget* widget, QPoint pos) {
  QPointF at;
  if (!WindowPoint(widget, pos, at)) return;
  PressAt(widget, pos);
  ReleaseAt(widget, pos);
}

void Click(QWidget* widget) { ClickAt(widget, widget->rect().center()); }

// The first click's press leaves a gap, while the second press follows by only two ticks. Qt
// therefore sees the second press as a double-click.
void DoubleClickAt(QWidget* widget, QPoint pos) {
  QPointF at;
  QWindow* window = WindowPoint(widget, pos, at);
  if (!window) return;
  ClickAt(widget, pos);
  ++inputTime;  // well inside the double-click time
  SendMouse(widget, window, at, QEvent::MouseButtonPress, Qt::LeftButton);
  ++inputTime;
  SendMouse(widget, window, at, QEvent::MouseButtonRelease, Qt::LeftButton);
}

void DoubleClick(QWidget* widget) { DoubleClickAt(widget, widget->rect().center()); }

void MoveTo(QWidget* widget, QPoint pos) {
  QPointF at;
  QWindow* window = WindowPoint(widget, pos, at);
  if (!window) return;
  ++inputTime;
  SendMouse(widget, window, at, QEvent::MouseMove, Qt::NoButton);
}

// One notch of 120 per step. Positive steps send a negative angle, so Wheel(w, 2) sends two events
// of -120.
void Wheel(QWidget* widget, int steps) {
  const QPoint pos = widget->rect().center();
  QPointF at;
  QWindow* window = WindowPoint(widget, pos, at);
  if (!window) return;
  ExpectReachable(widget, pos);
  EnterWindow(widget->window(), window, at);
  const QPointF global = window->mapToGlobal(at);
  for (int i = 0; i < std::abs(steps); ++i) {
    QWheelEvent wheel(at, global, QPoint(), QPoint(0, steps > 0 ? -120 : 120), buttonsDown, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window, &wheel);
  }
}

// Falls back to (1, 1) when nothing of the widget shows.
void HoverInto(QWidget* widget) {
  // Just inside the top-left corner of the part that shows (a parent may clip the widget).
  const QRect shown = widget->visibleRegion().boundingRect();
  MoveTo(widget, shown.isEmpty() ? QPoint(1, 1) : shown.topLeft() + QPoint(1, 1));
}

namespace {
QWindow* KeyWindow(QWidget* widget) {
  QWidget* top = widget->window();
  if (!top->isVisible() || !top->windowHandle()) {
    ADD_FAILURE() << "keys for the window '" << top->objectName().toStdString() << "', which is not shown";
    return nullptr;
  }
  return top->windowHandle();
}

// Gives the text that a plain key press types. Letters and digits come out as their lower-case
// character, for example Key_A gives "a", and keys not listed give empty text.
QString KeyText(Qt::Key key) {
  switch (key) {
    case Qt::Key_Space: return QStringLiteral(" ");
    case Qt::Key_Return:
    case Qt::Key_Enter: return QStringLiteral("\r");
    case Qt::Key_Escape: return QStringLiteral("\x1b");
    case Qt::Key_Backspace: return QStringLiteral("\b");
    case Qt::Key_Tab: return QStringLiteral("\t");
    default:
      if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) return QString(QChar(key)).toLower();
      return {};
  }
}

// The press may close and destroy the window. The QPointer then turns null, and the release is
// skipped.
void SendKey(QWindow* window, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text, bool autoRepeat) {
  QPointer<QWindow> alive(window);
  qt_handleKeyEvent(window, QEvent::KeyPress, key, modifiers, text, autoRepeat);
  if (alive) qt_handleKeyEvent(window, QEvent::KeyRelease, key, modifiers, text, autoRepeat);
}
}  // namespace

// With Control held, the key carries no text, so no character is typed.
void PressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers, bool autoRepeat) {
  if (QWindow* window = KeyWindow(widget)) {
    SendKey(window, key, modifiers, modifiers & Qt::ControlModifier ? QString() : KeyText(key), autoRepeat);
  }
}

// The events are posted, not sent, so they arrive only once an event loop runs, such as one a
// modal window starts later.
void QueueKey(QWidget* widget, Qt::Key key) {
  if (QWindow* window = KeyWindow(widget)) {
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, KeyText(key)));
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, KeyText(key)));
  }
}

// Digits get their key codes; any other character is sent as Key_unknown with the character as its
// text. A window that isn't shown fails once and types nothing.
void TypeText(QWidget* widget, const QString& text) {
  QWindow* window = KeyWindow(widget);
  for (const QChar c : text) {
    if (!window) return;
    const Qt::Key key = c.isDigit() ? Qt::Key(Qt::Key_0 + c.digitValue()) : Qt::Key_unknown;
    SendKey(window, key, Qt::NoModifier, QString(c), false);
  }
}

// Accepts either a wrapper holding a combo box or the combo box itself. The list is opened by a
// click, then Home and index Down presses choose the entry. For example, index 2 sends Home, Down,
// Down, Return.
void ChooseItem(QWidget* comboBox, int index) {
  auto* box = comboBox->findChild<QComboBox*>();
  if (!box) box = qobject_cast<QComboBox*>(comboBox);
  if (!box) {
    ADD_FAILURE() << "'" << comboBox->objectName().toStdString() << "' holds no drop-down list";
    return;
  }
  Click(box);
  QWidget* popup = QApplication::activePopupWidget();
  if (!popup) {
    ADD_FAILURE() << "the list of '" << comboBox->objectName().toStdString() << "' did not open";
    return;
  }
  PressKey(popup, Qt::Key_Home);
  for (int i = 0; i < index; ++i) PressKey(popup, Qt::Key_Down);
  PressKey(popup, Qt::Key_Return);
}

// The right click starts the menu's own loop, and the zero-time timer fires inside that loop. The
// timer checks that the menu opened at the clicked point, collects every caption and clicks the
// named entry, or closes the menu when there is no such entry. The captions are returned either
// way.
QStringList ChooseFromMenuAt(QWidget* widget, QPoint pos, const QString& caption) {
  QStringList captions;
  bool shown = false;
  QObject waiting;  // the click below is dropped with it when the menu never ran
  // The menu runs its own loop while it shows: the click on its entry is waiting there for it.
  QTimer::singleShot(0, &waiting, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    shown = true;
    if (menu->pos() != widget->mapToGlobal(pos)) {
      ADD_FAILURE() << "the menu of '" << widget->objectName().toStdString() << "' opened at (" << menu->pos().x() << ","
                    << menu->pos().y() << "), not where the learner clicked";
    }
    QAction* entry = nullptr;
    for (QAction* action : menu->actions()) {
      captions << action->text();
      if (action->text() == caption) entry = action;
    }
    if (entry) {
      ClickAt(menu, menu->actionGeometry(entry).center());
    } else {
      ADD_FAILURE() << "the menu of '" << widget->objectName().toStdString() << "' has no entry " << caption.toStdString();
      menu->close();
    }
  });
  PressAt(widget, pos, Qt::RightButton);
  ReleaseAt(widget, pos, Qt::RightButton);
  if (!shown) ADD_FAILURE() << "a right click on '" << widget->objectName().toStdString() << "' showed no menu";
  return captions;
}

// Filled with black first, so the parts the window leaves unpainted save as black. The file goes
// to the build folder's screenshots directory.
QImage RenderToPng(QWidget* window, const QString& fileName) {
  const QString dir = QStringLiteral(MORVA_BUILD_DIR) + QStringLiteral("/screenshots");
  QDir().mkpath(dir);
  QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::black);
  window->render(&image);
  image.save(dir + QLatin1Char('/') + fileName);
  return image;
}

namespace {
// One list shared by every recorder. Each new recorder clears it, and its lines remain after the
// recorder ends until the next recorder or Clear.
QStringList g_recordedLog;
void RecordLogLine(QtMsgType, const QMessageLogContext&, const QString& text) { g_recordedLog.append(text); }
}  // namespace

// Keeps the handler that was installed before, and the destructor puts it back.
LogRecorder::LogRecorder() : previous_(qInstallMessageHandler(RecordLogLine)) { g_recordedLog.clear(); }
LogRecorder::~LogRecorder() { qInstallMessageHandler(previous_); }
const QStringList& LogRecorder::Lines() const { return g_recordedLog; }
void LogRecorder::Clear() { g_recordedLog.clear(); }

}  // namespace morva::test
