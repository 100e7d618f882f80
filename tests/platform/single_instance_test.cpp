#include "platform/single_instance.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace morva {
namespace {

constexpr char kChildTest[] = "SingleInstanceChild.Run";
constexpr int kExitBase = 10;  // a "try" child exits with kExitBase + the InstanceLock it got

// What this test executable does when a test below starts it as a second process:
//   MORVA_LOCK_CHILD=try   takes the lock and exits with the result;
//   MORVA_LOCK_CHILD=hold  takes the lock, starts a detached `sleep` that outlives it, prints
//                          "held <sleep pid>" and waits to be killed.
TEST(SingleInstanceChild, Run) {
  const QByteArray mode = qgetenv("MORVA_LOCK_CHILD");
  if (mode.isEmpty()) GTEST_SKIP() << "runs only as the second process of the SingleInstance tests";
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

class SingleInstanceTest : public ::testing::Test {
 protected:
  std::unique_ptr<QProcess> StartChild(const char* mode) {
    auto child = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MORVA_LOCK_CHILD", mode);
    env.insert("MORVA_LOCK_NAME", kName);
    env.insert("MORVA_LOCK_DIR", dir_.path());
    child->setProcessEnvironment(env);
    child->setProgram(QCoreApplication::applicationFilePath());
    child->setArguments({QStringLiteral("--gtest_filter=") + kChildTest});
    child->start();
    return child;
  }

  // Runs a second process that tries the lock; gives what it got.
  int TryInOtherProcess() {
    auto child = StartChild("try");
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

TEST(SingleInstanceLockPath, IsPerUser) {
  const QByteArray old = qgetenv("XDG_RUNTIME_DIR");
  QTemporaryDir runtime;
  qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
  EXPECT_EQ(SingleInstanceLockPath("MyAPP"), runtime.filePath("MyAPP.lock"));
  qunsetenv("XDG_RUNTIME_DIR");
  EXPECT_TRUE(SingleInstanceLockPath("MyAPP").endsWith(QStringLiteral("/MyAPP-%1.lock").arg(getuid())));
  EXPECT_EQ(SingleInstanceLockPath("MyAPP", "/x"), QStringLiteral("/x/MyAPP.lock"));
  if (!old.isEmpty()) qputenv("XDG_RUNTIME_DIR", old);
}

}  // namespace
}  // namespace morva
