// One running copy per database. The lock is an flock on a file in the data folder, beside the database,
// which every copy finds whatever its session's environment; the system drops it when the process
// ends, however it ends, so a crashed copy never blocks the next start.
#pragma once

#include <QString>

namespace morva {

enum class InstanceLock { Acquired, AlreadyRunning, Failed };

// Takes the lock `name` for the rest of the process. The lock file is `<name>.lock` in lockDir when
// given, else in the data folder (DataDir()). Asking again for a lock this process holds gives
// Acquired. The file descriptor is not inherited by programs this process starts, so a helper it
// leaves running does not keep the lock.
InstanceLock AcquireSingleInstance(const QString& name, const QString& lockDir = {});

// Where AcquireSingleInstance keeps the lock file.
QString SingleInstanceLockPath(const QString& name, const QString& lockDir = {});

}  // namespace morva
