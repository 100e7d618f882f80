// Text conversions at the edges of the program: GBK files, URL parameters and numbers written as
// text. Everything inside the program is QString (UTF-16).
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace morva {

// GBK (code page 936). Characters GBK cannot hold become a substitute character; bytes that are
// not valid GBK decode to U+FFFD.
QByteArray ToGbk(const QString& text);
QString FromGbk(const QByteArray& bytes);

// A text file of unknown encoding: UTF-8 or UTF-16 (LE or BE) when it starts with the matching byte
// order mark (the mark is dropped); else UTF-8 when every byte sequence is valid UTF-8; else GBK.
// Every text file the program reads goes through here.
QString DecodeText(const QByteArray& bytes);

// UTF-8, with every byte outside the unreserved set (A-Z a-z 0-9 - . _ ~) written as %XX.
QByteArray PercentEncode(const QString& text);

// "a=1&b=%E6%9E%97": names and values percent-encoded, in the given order.
QString BuildQuery(const QList<QPair<QString, QString>>& params);

// A number as text with "." as the decimal point whatever the locale, no exponent, at most
// `maxDecimals` decimals, trailing zeros dropped: 80 -> "80", 79.5 -> "79.5".
QString FormatFloat(double value, int maxDecimals = 6);

}  // namespace morva
