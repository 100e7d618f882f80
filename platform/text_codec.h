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

// A text file decoded a piece at a time, for a file too large to decode in one go while a window waits:
// the encoding is chosen as DecodeText chooses it, and the pieces joined are the text DecodeText gives.
// A piece ends after a line break (a CR LF stays whole) or at the end of the file; only a line longer
// than kLongestPieceBytes is cut inside, where a character may be cut too (no reader takes such lines).
class TextPieces {
 public:
  static constexpr qsizetype kPieceBytes = 64 * 1024;
  static constexpr qsizetype kLongestPieceBytes = 1024 * 1024;

  // Shares the bytes (no copy).
  explicit TextPieces(const QByteArray& bytes);
  bool AtEnd() const { return encodingKnown_ && at_ >= bytes_.size(); }
  // The next piece. A file without a byte-order mark is first looked through for invalid UTF-8, one
  // piece per call: those calls give no text.
  QString Next();
  // Bytes looked at so far and in all (the file's text twice when its encoding is looked for), for a
  // progress bar.
  qint64 Done() const { return checked_ + (at_ - textStart_); }
  qint64 Total() const { return toCheck_ + (bytes_.size() - textStart_); }
  // Back to the first piece; an encoding already found is kept.
  void Rewind() { at_ = textStart_; }

 private:
  enum class Encoding { Utf8, Utf16LE, Utf16BE, Gbk };
  qsizetype Cut(qsizetype from) const;
  char16_t UnitAt(qsizetype i) const;
  QString Decode(qsizetype from, qsizetype to) const;

  QByteArray bytes_;
  Encoding encoding_ = Encoding::Utf8;
  bool encodingKnown_ = true;
  qsizetype textStart_ = 0;  // after the byte-order mark
  qsizetype at_ = 0;
  qint64 checked_ = 0;
  qint64 toCheck_ = 0;
};

// UTF-8, with every byte outside the unreserved set (A-Z a-z 0-9 - . _ ~) written as %XX.
QByteArray PercentEncode(const QString& text);

// "a=1&b=%E6%9E%97": names and values percent-encoded, in the given order.
QString BuildQuery(const QList<QPair<QString, QString>>& params);

// A number as text with "." as the decimal point whatever the locale, no exponent, at most
// `maxDecimals` decimals, trailing zeros dropped: 80 -> "80", 79.5 -> "79.5".
QString FormatFloat(double value, int maxDecimals = 6);

}  // namespace morva
