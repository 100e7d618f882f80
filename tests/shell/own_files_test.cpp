// No file dialog hands the program's own files to a reader or writer: each one, however its name is
// spelt, given to the real dialog of the library page's 导出文章 and 导入文章 and the maintenance page's
// 导入, is refused with a message while the dialog stays open, and the database keeps its locks and bytes.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QClipboard>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

#include "content/maintenance_page.h"
#include "course/course_state.h"
#include "platform/single_instance.h"
#include "reading/library_page.h"
#include "reading/library_store.h"
#include "shell/globals.h"
#include "shell/main_window.h"
#include "services/sounds.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

const QString kRefused = "不能选择培训系统自己的文件，请另选一个文件！";

// Gives a name to the program's file dialog once it shows, as the learner does: select all, paste the
// name, Return (again when nothing answered it: the first may only close the list of matching names);
// a dialog still open after an answer is left with Escape. Boxes of Qt's own that the dialog opens (a
// replace question, "file not found") are noted and closed.
class NamingInFileDialog {
 public:
  // name: what to paste, given the folder the dialog shows; the program's message boxes are counted.
  NamingInFileDialog(std::function<QString(const QString& folder)> name, const ScriptedDialogs& boxes)
      : name_(std::move(name)), boxes_(boxes) {
    QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
    poll_.start(5);
    clock_.start();
  }
  bool named = false;
  bool stayedOpen = false;
  QStringList dialogsOwnBoxes;

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      dialogsOwnBoxes << box->text();
      box->reject();
      return;
    }
    QPointer<QFileDialog> dialog = qobject_cast<QFileDialog*>(modal);
    if (!dialog || !dialog->isVisible() || keyOnItsWay_) return;
    if (clock_.elapsed() > 20'000) {  // never for a working dialog: fail instead of hanging
      ADD_FAILURE() << "the file dialog did not close";
      dialog->reject();
      return;
    }
    if (!named) {
      named = true;
      QGuiApplication::clipboard()->setText(name_(dialog->directory().absolutePath()));
      PressKey(dialog, Qt::Key_A, Qt::ControlModifier);
      PressKey(dialog, Qt::Key_V, Qt::ControlModifier);
      return;
    }
    if (answered_) stayedOpen = true;
    const Qt::Key key = answered_ ? Qt::Key_Escape : Qt::Key_Return;
    // From a timer of its own: a box the key opens runs its loop while this one goes on polling.
    keyOnItsWay_ = true;
    QTimer::singleShot(0, dialog, [this, dialog, key] {
      const size_t asked = boxes_.asked.size();
      PressKey(dialog, key);
      keyOnItsWay_ = false;
      if (key == Qt::Key_Return) {
        answered_ = boxes_.asked.size() > asked || !dialogsOwnBoxes.isEmpty() || ++returns_ == 3;
      }
    });
  }
  std::function<QString(const QString&)> name_;
  QTimer poll_;
  QElapsedTimer clock_;
  const ScriptedDialogs& boxes_;
  bool answered_ = false;
  bool keyOnItsWay_ = false;
  int returns_ = 0;
};

class OwnFilesTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    UseFreshDatabase();
    AddArticleRow(AppDb(), "散文", "春", "春天来了。");  // the database open as the program has it, in WAL mode
    ASSERT_EQ(AcquireSingleInstance("MyAPP"), InstanceLock::Acquired);
    QFile seed(ProgramPath("data.mdb"));
    ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
    LoadSoundEffects();
    TheMainWindow = new MainWindow();
    TheMainWindow->SetAlphaBlendValue(255);
    TheMainWindow->Show();
  }
  void TearDown() override {
    delete TheMainWindow;
    CloseAppDb();
    ProgramTest::TearDown();
  }
  void ShowLibrary() { Click(Find<TToolButton>(TheMainWindow, "readingButton")); }
  // The copy and the comparison are made by other processes: a descriptor of the database opened and
  // closed here would drop the locks the test checks.
  static bool CopyFile(const QString& from, const QString& to) { return QProcess::execute("cp", {from, to}) == 0; }
  static bool SameBytes(const QString& a, const QString& b) { return QProcess::execute("cmp", {"-s", a, b}) == 0; }
};

TEST_F(OwnFilesTest, EveryOwnFileGivenToTheDialogIsRefusedWhileItStaysOpen) {
  QTemporaryDir elsewhere;
  ASSERT_TRUE(QFile::link(DataPath("area.ck"), elsewhere.filePath("link.epp")));
  const QByteArray hardLink = QFile::encodeName(elsewhere.filePath("hard.epp"));
  ASSERT_EQ(::link(QFile::encodeName(DataPath("area.ck")).constData(), hardLink.constData()), 0);
  ASSERT_TRUE(QFile::link(DataPath("area.ck-journal"), elsewhere.filePath("journal.txt"))) << "a link to a file not made yet";
  ASSERT_TRUE(QFile::link(QCoreApplication::applicationFilePath(), elsewhere.filePath("program.epp")));
  ASSERT_TRUE(QDir(DataPath("")).mkdir("sub"));
  ASSERT_TRUE(QFile::exists(DataPath("area.ck-wal")) && QFile::exists(DataPath("settings.ini")));
  const QString dataDir = QDir(DataPath("")).absolutePath();
  const struct Case {
    const char* what;
    std::function<QString(const QString& folder)> name;
  } cases[] = {
      {"the database", [&](auto&) { return DataPath("area.ck"); }},
      {"its write-ahead log", [&](auto&) { return DataPath("area.ck-wal"); }},
      {"its shared memory", [&](auto&) { return DataPath("area.ck-shm"); }},
      {"its journal, not made yet", [&](auto&) { return DataPath("area.ck-journal"); }},
      {"the shipped database", [&](auto&) { return ProgramPath("data.mdb"); }},
      {"the settings", [&](auto&) { return DataPath("settings.ini"); }},
      {"the single-instance lock", [&](auto&) { return DataPath("MyAPP.lock"); }},
      // A name without a suffix gets the dialog's (".epp", ".txt"): the executable is reached by a link.
      {"a link to the executable", [&](auto&) { return elsewhere.filePath("program.epp"); }},
      {"the sound module", [](auto&) { return QStringLiteral(MORVA_AUDIO_MODULE_PATH); }},
      {"the chart module", [](auto&) { return QStringLiteral(MORVA_CHART_MODULE_PATH); }},
      {"a symbolic link", [&](auto&) { return elsewhere.filePath("link.epp"); }},
      {"a hard link", [&](auto&) { return elsewhere.filePath("hard.epp"); }},
      {"a link to the journal", [&](auto&) { return elsewhere.filePath("journal.txt"); }},
      {"a spelling with ..", [&](auto&) { return dataDir + "/sub/../area.ck"; }},
      {"a spelling with //", [&](auto&) { return dataDir + "//area.ck"; }},
      {"a name relative to the dialog's folder",
       [&](const QString& folder) { return QDir(folder).relativeFilePath(dataDir + "/area.ck"); }},
  };
  ASSERT_TRUE(CopyFile(DataPath("area.ck"), elsewhere.filePath("before.ck")));
  ASSERT_TRUE(LockedForAnotherProcess(DataPath("area.ck"))) << "the probe sees SQLite's lock";

  ShowLibrary();
  LibraryPage* library = TheMainWindow->Library();
  TTreeNode* article = TTreeView::Child(TTreeView::Child(Find<TTreeView>(library, "libraryTree")->Top(0), 0), 0);
  library->SetTreeNodeChecked(article, true);  // an export would write
  auto* maintenance = Find<TTabSheet>(TheMainWindow, "maintenancePage")->findChild<MaintenancePage*>();
  ASSERT_NE(maintenance, nullptr);
  const struct Door {
    const char* what;
    std::function<void()> show;
    QWidget* button;
  } doors[] = {
      {"导出文章", [] {}, Find<TToolButton>(library, "exportButton")},
      {"导入文章", [] {}, Find<TToolButton>(library, "importButton")},
      {"the maintenance page's 导入",
       [] {
         TheMainWindow->activateWindow();  // the keyboard back in the main window, as a click gives it
         if (!QTest::qWaitFor([] { return QApplication::activeWindow() == TheMainWindow; }, 20'000))
           ADD_FAILURE() << "the main window never became active again";
         PressKey(TheMainWindow, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
       },
       Find<TButton>(maintenance, "importButton")},
  };
  dialogs.realFileDialog = true;
  for (const Door& door : doors) {
    door.show();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(door.what) + ": " + c.what);
      const size_t asked = dialogs.asked.size();
      NamingInFileDialog learner(c.name, dialogs);
      Click(door.button);
      ASSERT_TRUE(learner.named) << "the dialog showed";
      EXPECT_TRUE(learner.stayedOpen);
      EXPECT_TRUE(learner.dialogsOwnBoxes.isEmpty()) << learner.dialogsOwnBoxes.join(" | ").toStdString();
      ASSERT_LE(dialogs.asked.size(), asked + 1) << dialogs.asked.back().text.toStdString();
      const MessageRequest said = dialogs.asked.size() > asked ? dialogs.asked.back() : MessageRequest{};
      EXPECT_EQ(said.text, kRefused);
      EXPECT_EQ(said.Icon(), MB_ICONWARNING);
    }
  }
  EXPECT_TRUE(LockedForAnotherProcess(DataPath("area.ck")));
  EXPECT_TRUE(LockedForAnotherProcess(DataPath("area.ck-shm")));
  EXPECT_TRUE(SameBytes(DataPath("area.ck"), elsewhere.filePath("before.ck")));
  EXPECT_FALSE(QFile::exists(DataPath("area.ck-journal")));
}

TEST_F(OwnFilesTest, WhateverAnswersTheDialogTheDatabaseIsNeverRead) {
  ShowLibrary();
  dialogs.files = {DataPath("area.ck")};
  Click(Find<TToolButton>(TheMainWindow->Library(), "importButton"));
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].text, kRefused);
  EXPECT_TRUE(LockedForAnotherProcess(DataPath("area.ck")));
}

}  // namespace
}  // namespace morva::test
