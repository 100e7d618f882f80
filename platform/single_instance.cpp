#include "platform/single_instance.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/paths.h"

namespace morva {

QString SingleInstanceLockPath(const QString& name, const QString& lockDir) {
  return QDir(lockDir.isEmpty() ? DataDir() : lockDir).filePath(name + QStringLiteral(".lock"));
}

InstanceLock AcquireSingleInstance(const QString& name, const QString& lockDir) {
  // Descriptors of the locks held, kept open (and so locked) until the process ends.
  static QHash<QString, int> held;
  const QString path = SingleInstanceLockPath(name, lockDir);
  if (held.contains(path)) return InstanceLock::Acquired;

  // Readable by all: a learner whose account may use the database but not write the lock file still
  // takes the lock through a read-only descriptor.
  const QByteArray file = QFile::encodeName(path);
  int fd = ::open(file.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0 && errno == EACCES) fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return InstanceLock::Failed;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? InstanceLock::AlreadyRunning : InstanceLock::Failed;
  }
  held.insert(path, fd);
  NoteHeldFile(path);  // no file dialog may hand it to a reader or writer
  return InstanceLock::Acquired;
}

}  // namespace morva
