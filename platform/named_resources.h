// Resources compiled into the program, found by kind and name as the window code asks for them:
// ("WAV", "right") is ":/wav/right.wav", ("TXT", "TXT3") is ":/txt/TXT3".
#pragma once

#include <QByteArray>
#include <QString>

namespace morva {

QString ResourcePath(const QString& kind, const QString& name);
bool FindResource(const QString& kind, const QString& name);
// The resource's bytes; empty when it does not exist.
QByteArray LoadResource(const QString& kind, const QString& name);

}  // namespace morva
