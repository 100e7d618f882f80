#include "platform/single_instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QFile>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/paths.h"

namespace morva {
namespace {

constexpr char kChildTest[] = "SingleInstanceChild.Run";
constexpr int kExitBase = 10;  // a "try" child exits with kExitBase + the InstanceLock it got

// What this test executable does when a test below starts it as a second process:
//   MORVA_LOCK_CHILD=try   takes the lock and exits with the result;
//   MORVA_LOCK_CHILD=hold  takes the lock, starts a detached `sleep` that outlives it, prints
//                          "held <sleep pid>" and waits to be killed.
// MORVA_LOCK_DATA_DIR, when set, is the child's data folder.
TEST(SingleInstanceChild, Run) {
  const QByteArray mode = qgetenv("MORVA_LOCK_CHILD");
  if (mode.isEmpty()) GTEST_SKIP() << "runs only as the second process of the SingleInstance tests";
  if (qEnvironmentVariableIsSet("MORVA_LOCK_DATA_DIR")) SetDataDir(qEnvironmentVariable("MORVA_LOCK_DATA_DIR"));
  const QString name = qEnvironmentVariable("MORVA_LOCK_NAME");
  const QString dir = qEnvironmentVariable("MORVA_LOCK_DIR");
  const InstanceLock result = AcquireSingleInstance(name, dir);
  if (mode == "try") std::_Exit(kExitBase + int(result));
  if (result != InstanceLock::Acquired) std::_Exit(1);

  QProcess helper;
  helper.setProgram(QStringLiteral("sleep"));
  helper.setArguments({QStringLiteral("30")});
  helper.setStandardOutputFile(QProcess::nullDevice());
  qint64 helperPid = 0;
  if (!helper.startDetached(&helperPid)) std::_Exit(2);
  std::printf("held %lld\n", static_cast<long long>(helperPid));
  std::fflush(stdout);
  std::this_thread::sleep_for(std::chrono::seconds(30));  // killed long before
  std::_Exit(3);
}

// Variables of the child's environment: a value to set, or nullopt to leave it unset.
using EnvChanges = std::vector<std::pair<QString, std::optional<QString>>>;

class SingleInstanceTest : public ::testing::Test {
 protected:
  std::unique_ptr<QProcess> StartChild(const char* mode, const EnvChanges& changes = {}) {
    auto child = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MORVA_LOCK_CHILD", mode);
    env.insert("MORVA_LOCK_NAME", kName);
    env.insert("MORVA_LOCK_DIR", dir_.path());
    for (const auto& [variable, value] : changes) {
      if (value) {
        env.insert(variable, *value);
      } else {
        env.remove(variable);
      }
    }
    child->setProcessEnvironment(env);
    child->setProgram(QCoreApplication::applicationFilePath());
    child->setArguments({QStringLiteral("--gtest_filter=") + kChildTest});
    child->start();
    return child;
  }

  // Runs a second process that tries the lock; gives what it got.
  int TryInOtherProcess(const EnvChanges& changes = {}) {
    auto child = StartChild("try", changes);
    if (!child->waitForFinished(20000)) return -1;
    return child->exitCode() - kExitBase;
  }

  const QString kName = QStringLiteral("MyAPP");
  QTemporaryDir dir_;
};

TEST_F(SingleInstanceTest, SecondProcessIsRefusedAndAKilledHolderFreesTheLock) {
  auto holder = StartChild("hold");
  QByteArray out;
  while (!out.contains("held ") || !out.endsWith('\n')) {
    ASSERT_TRUE(holder->waitForReadyRead(20000)) << "holder did not take the lock: " << out.toStdString();
    out += holder->readAllStandardOutput();
  }
  const pid_t sleeper = pid_t(out.mid(out.indexOf("held ") + 5).trimmed().toLongLong());
  ASSERT_GT(sleeper, 0);

  EXPECT_EQ(TryInOtherProcess(), int(InstanceLock::AlreadyRunning));
  EXPECT_EQ(AcquireSingleInstance(kName, dir_.path()), InstanceLock::AlreadyRunning);

  holder->kill();  // SIGKILL: no clean-up runs in the holder
  ASSERT_TRUE(holder->waitForFinished(10000));
  // The holder's `sleep` still runs: it must not have inherited the lock.
  EXPECT_EQ(AcquireSingleInstance(kName, dir_.path()), InstanceLock::Acquired);
  ::kill(sleeper, SIGKILL);

  EXPECT_EQ(AcquireSingleInstance(kName, dir_.path()), InstanceLock::Acquired) << "asking twice in one process";
  EXPECT_EQ(TryInOtherProcess(), int(InstanceLock::AlreadyRunning));
}

TEST_F(SingleInstanceTest, LockPlaceThatCannotBeUsedFails) {
  EXPECT_EQ(AcquireSingleInstance(kName, dir_.filePath("no/such/folder")), InstanceLock::Failed);
}

// Another learner's account left the lock file behind, readable but not writable for this one: the
// lock is still taken, not refused as a failure to start.
TEST_F(SingleInstanceTest, ALockFileThatCannotBeWrittenStillLocks) {
  QFile left(dir_.filePath(kName + ".lock"));
  ASSERT_TRUE(left.open(QIODevice::WriteOnly));
  left.close();
  ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFile::Permissions(0x7777)));
  ASSERT_TRUE(left.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  // Permissions do not bind root: the try is made by another account.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(1);
    _exit(kExitBase + int(AcquireSingleInstance(kName, dir_.path())));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status) - kExitBase, int(InstanceLock::Acquired));
}

// Keeps this process's data folder and runtime folder as they were.
class SingleInstanceDataDirTest : public SingleInstanceTest {
 protected:
  void SetUp() override {
    oldDataDir_ = DataDir();
    oldRuntime_ = qgetenv("XDG_RUNTIME_DIR");
    hadRuntime_ = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    SetDataDir(data_.path());
  }
  void TearDown() override {
    SetDataDir(oldDataDir_);
    if (hadRuntime_) {
      qputenv("XDG_RUNTIME_DIR", oldRuntime_);
    } else {
      qunsetenv("XDG_RUNTIME_DIR");
    }
  }
  QTemporaryDir data_;
  QString oldDataDir_;
  QByteArray oldRuntime_;
  bool hadRuntime_ = false;
};

// The lock lies beside the database, which every copy finds whatever its session gives it: a copy
// started without a runtime folder, or with another one, is still turned away.
TEST_F(SingleInstanceDataDirTest, CopiesWithDifferentRuntimeFoldersExcludeEachOther) {
  QTemporaryDir runtimeA, runtimeB;
  qputenv("XDG_RUNTIME_DIR", runtimeA.path().toUtf8());
  ASSERT_EQ(AcquireSingleInstance(kName), InstanceLock::Acquired);
  const struct {
    const char* name;
    std::optional<QString> runtime;
  } cases[] = {{"no runtime folder", std::nullopt}, {"another runtime folder", runtimeB.path()}};
  for (const auto& c : cases) {
    EXPECT_EQ(TryInOtherProcess({{"MORVA_LOCK_DIR", std::nullopt},
                                 {"MORVA_LOCK_DATA_DIR", data_.path()},
                                 {"XDG_RUNTIME_DIR", c.runtime}}),
              int(InstanceLock::AlreadyRunning))
        << c.name;
  }
  // A copy with a data folder of its own has a database of its own, and runs.
  QTemporaryDir otherData;
  EXPECT_EQ(TryInOtherProcess({{"MORVA_LOCK_DIR", std::nullopt}, {"MORVA_LOCK_DATA_DIR", otherData.path()}}),
            int(InstanceLock::Acquired));
}

TEST_F(SingleInstanceDataDirTest, LockPathIsInTheDataFolderUnlessAFolderIsGiven) {
  for (const bool runtimeSet : {true, false}) {
    QTemporaryDir runtime;
    if (runtimeSet) {
      qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    } else {
      qunsetenv("XDG_RUNTIME_DIR");
    }
    EXPECT_EQ(SingleInstanceLockPath("MyAPP"), QDir(data_.path()).filePath("MyAPP.lock")) << runtimeSet;
  }
  EXPECT_EQ(SingleInstanceLockPath("MyAPP", "/x"), QStringLiteral("/x/MyAPP.lock"));
}

}  // namespace
}  // namespace morva
