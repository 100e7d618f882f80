// The memory of this process as the kernel tells it (/proc/self), in MB.
#pragma once

#include <QByteArray>
#include <QFile>

namespace morva::bench {

// A figure of /proc/self/status, named with its colon ("VmRSS:", "VmHWM:"), in MB; 0 when it can't be
// read.
inline double ProcessMemoryMb(const QByteArray& field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith(field)) return line.mid(field.size()).simplified().split(' ').value(0).toDouble() / 1024.0;
  }
  return 0;
}

// The peak resident memory (VmHWM) starts again from the present figure.
inline void ResetPeakMemory() {
  QFile refs(QStringLiteral("/proc/self/clear_refs"));
  if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

}  // namespace morva::bench
