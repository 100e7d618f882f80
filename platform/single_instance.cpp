#include "platform/single_instance.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace morva {

QString SingleInstanceLockPath(const QString& name, const QString& lockDir) {
  if (!lockDir.isEmpty()) return QDir(lockDir).filePath(name + QStringLiteral(".lock"));
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QDir(runtime).exists()) return QDir(runtime).filePath(name + QStringLiteral(".lock"));
  return QDir(QDir::tempPath()).filePath(QStringLiteral("%1-%2.lock").arg(name).arg(getuid()));
}

InstanceLock AcquireSingleInstance(const QString& name, const QString& lockDir) {
  // Descriptors of the locks held, kept open (and so locked) until the process ends.
  static QHash<QString, int> held;
  const QString path = SingleInstanceLockPath(name, lockDir);
  if (held.contains(path)) return InstanceLock::Acquired;

  const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return InstanceLock::Failed;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? InstanceLock::AlreadyRunning : InstanceLock::Failed;
  }
  held.insert(path, fd);
  return InstanceLock::Acquired;
}

}  // namespace morva
