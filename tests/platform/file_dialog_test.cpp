// The file dialog: it starts outside the data folder in the folder last used, and listing the data
// folder leaves SQLite's locks on the database in place (seen from another process).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/database.h"
#include "platform/file_dialog.h"
#include "platform/paths.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

// Gives each test a home folder of its own through HOME and XDG_CONFIG_HOME. The base ProgramTest
// setup runs first and its teardown runs last, and it supplies DataPath and DataDir.
class FileDialogTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // The learner's home is a folder of the test's own.
    savedHome_ = qgetenv("HOME");
    savedConfig_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(".config").toUtf8());
  }
  void TearDown() override {
    qputenv("HOME", savedHome_);
    // An empty saved value is taken as unset: the variable is removed rather than left set to an
    // empty string.
    if (savedConfig_.isEmpty()) {
      qunsetenv("XDG_CONFIG_HOME");
    } else {
      qputenv("XDG_CONFIG_HOME", savedConfig_);
    }
    ProgramTest::TearDown();
  }
  // Opening the file for writing creates it empty. A failed ASSERT here returns only from this
  // helper, not from the test.
  static void Touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  QTemporaryDir home;

 private:
  QByteArray savedHome_;
  QByteArray savedConfig_;
};

TEST_F(FileDialogTest, ListingTheDataFolderKeepsTheDatabaseLocked) {
  // The third argument lets Open create the file; a missing file is refused without it.
  auto db = Database::Open(DataPath("area.ck"), Database::Mode::ReadWrite, true);
  db->UseWriteAheadLog();
  db->Exec("create table t (x)");
  db->Exec("insert into t values (1)");
  // With the write-ahead log on and a connection open, SQLite holds its locks on this
  // shared-memory file beside the database.
  const QString shm = DataPath("area.ck-shm");
  ASSERT_TRUE(LockedForAnotherProcess(shm)) << "the probe sees SQLite's lock";
  Touch(DataPath("old.epp"));

  // The program's working folder is often its data folder.
  const QString savedCurrent = QDir::currentPath();
  // The working folder is set to the data folder, so the dialog must avoid that folder even when
  // it is the current one.
  QDir::setCurrent(DataDir());
  const auto dialog = MakeFileDialog({"导入文章", "EPP格式|*.epp", "epp", "*.epp"});
  EXPECT_NE(QDir(dialog->directory()), QDir(DataDir())) << "the dialog starts outside the data folder";
  auto* model = dialog->findChild<QFileSystemModel*>();
  ASSERT_NE(model, nullptr);
  bool loaded = false;
  // directoryLoaded fires for every folder the model lists; only the data folder's own listing
  // ends the wait.
  QObject::connect(model, &QFileSystemModel::directoryLoaded, [&](const QString& path) { loaded |= QDir(path) == QDir(DataDir()); });
  dialog->setDirectory(DataDir());
  dialog->show();
  // This waits up to 1000 rounds of 5 ms, about five seconds, for the listing.
  for (int i = 0; i < 1000 && !loaded; ++i) {
    QCoreApplication::processEvents();
    QThread::msleep(5);
  }
  ASSERT_TRUE(loaded);
  // What the list shows: only the file of the filter, with its icon and type.
  const QModelIndex folder = model->index(DataDir());
  QStringList listed;
  // Asking for each entry's icon (DecorationRole) and its type (column 2) makes the model gather
  // them, as a visible list would; the locks must still hold afterwards.
  for (int row = 0; row < model->rowCount(folder); ++row) {
    const QModelIndex entry = model->index(row, 0, folder);
    listed << entry.data().toString();
    model->data(entry, Qt::DecorationRole);
    model->data(entry.siblingAtColumn(2));
  }
  dialog->grab();
  QCoreApplication::processEvents();
  QDir::setCurrent(savedCurrent);
  // The *.epp filter hides area.ck and its -wal and -shm files.
  EXPECT_EQ(listed, QStringList{"old.epp"});
  EXPECT_TRUE(LockedForAnotherProcess(shm)) << "the dialog opened and closed a database file";
}

TEST_F(FileDialogTest, StartsInTheFolderLastUsedButNeverInTheDataFolder) {
  QTemporaryDir elsewhere;
  Touch(elsewhere.filePath("a.epp"));
  Touch(DataPath("b.epp"));
  // The zero-delay timer fires once the modal dialog's own loop runs. It selects the file and
  // accepts, and RunFileDialog returns that path; when no modal file dialog is active, nothing
  // happens.
  auto choose = [](const QString& file) {
    QTimer::singleShot(0, [file] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      dialog->selectFile(file);
      static_cast<QDialog*>(dialog)->accept();
    });
    return RunFileDialog({"导入文章", "EPP格式|*.epp", "epp", "*.epp"});
  };
  // With nothing chosen yet, the start folder is the home folder, and becomes Documents once that
  // folder exists.
  EXPECT_EQ(QDir(FileDialogFolder()), QDir(home.path())) << "no documents folder: the home folder";
  QDir(home.path()).mkdir("Documents");
  EXPECT_EQ(QDir(FileDialogFolder()), QDir(home.filePath("Documents")));

  EXPECT_EQ(choose(elsewhere.filePath("a.epp")), elsewhere.filePath("a.epp"));
  EXPECT_EQ(QDir(FileDialogFolder()), QDir(elsewhere.path()));
  // A file picked in the data folder is still returned, but the remembered folder stays where it
  // was.
  EXPECT_EQ(choose(DataPath("b.epp")), DataPath("b.epp"));
  EXPECT_EQ(QDir(FileDialogFolder()), QDir(elsewhere.path())) << "the data folder is not remembered";
}

}  // namespace
}  // namespace morva::test
