// One running copy per user. The lock is an flock on a file in the user's runtime folder; the system
// drops it when the process ends, however it ends, so a crashed copy never blocks the next start.
#pragma once

#include <QString>

namespace morva {

enum class InstanceLock { Acquired, AlreadyRunning, Failed };

// Takes the lock `name` for the rest of the process. The lock file is `<name>.lock` in lockDir when
// given, else in $XDG_RUNTIME_DIR, else `<name>-<uid>.lock` in the temporary folder. Asking again for
// a lock this process holds gives Acquired. The file descriptor is not inherited by programs this
// process starts, so a helper it leaves running does not keep the lock.
InstanceLock AcquireSingleInstance(const QString& name, const QString& lockDir = {});

// Where AcquireSingleInstance keeps the lock file.
QString SingleInstanceLockPath(const QString& name, const QString& lockDir = {});

}  // namespace morva
