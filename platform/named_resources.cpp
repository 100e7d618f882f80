/*
 * Maps a kind and a name to a path among the compiled-in resources, then checks for or reads the
 * resource there; the kind is matched regardless of case.
 */
#include "platform/named_resources.h"

#include <QFile>

namespace morva {

QString ResourcePath(const QString& kind, const QString& name) {
  const QString k = kind.toUpper();
  if (k == QLatin1String("WAV")) return QStringLiteral(":/wav/%1.wav").arg(name);
  if (k == QLatin1String("TXT")) return QStringLiteral(":/txt/%1").arg(name);
  // Any other kind becomes a folder named by the kind in lower case, so ("PIC", "a") gives
  // ":/pic/a".
  return QStringLiteral(":/%1/%2").arg(kind.toLower(), name);
}

bool FindResource(const QString& kind, const QString& name) { return QFile::exists(ResourcePath(kind, name)); }

QByteArray LoadResource(const QString& kind, const QString& name) {
  QFile file(ResourcePath(kind, name));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

}  // namespace morva
