// Text conversions at the edges of the program: GBK files, URL parameters and numbers written as
// text. Everything inside the program is QString (UTF-16).
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>

namespace morva {

// GBK (code page 936). Characters GBK cannot hold become a substitute character; bytes that are
// not valid GBK decode to U+FFFD.
QByteArray ToGbk(const QString& text);
QString FromGbk(const QByteArray& bytes);

// A text file of unknown encoding: UTF-8 or UTF-16 (LE or BE) when it starts with the matching byte
// order mark (the mark is dropped, a second one is kept as text); else, by what the two readings hold:
// - GBK when the bytes are not valid UTF-8;
// - UTF-8 when its reading holds a Chinese character;
// - else GBK when the GBK reading holds a character beyond ASCII and all of those are Chinese
//   characters (as the program's own GBK exports with short Chinese names and an English text are);
// - else UTF-8 (ASCII reads the same either way).
// Chinese characters here are the Han characters U+3400-U+4DBF, U+4E00-U+9FFF and U+F900-U+FAFF and
// the signs of Chinese writing: U+2010-U+2027 (dashes, quotation marks, ellipsis), U+3000-U+303F and
// the full-width forms U+FF00-U+FFEF.
// Files this still misreads, since their bytes mean both:
// - UTF-8 without a mark that has no Chinese character and whose characters beyond ASCII all come out
//   Chinese in GBK: every text whose characters beyond ASCII lie in U+0080-U+07FF (accented Latin,
//   Greek, Cyrillic, Hebrew, Arabic), for their two-byte codes are GBK codes of Han characters
//   ("café" reads "caf茅"), and many of kana or Hangul alone ("ひらがな" reads "銇层倝銇屻仾");
// - GBK whose bytes are valid UTF-8 and either spell a Chinese character in UTF-8, which takes runs of
//   particular characters ("洹班啊" reads "䡰డ"), or hold a GBK character that is not Chinese.
// Bytes that spell no character become U+FFFD, whatever the encoding: ill-formed UTF-8, bytes that are
// not GBK, half a surrogate pair of UTF-16 without its other half, an odd last byte of UTF-16. So a
// reader that refuses U+FFFD refuses every file it cannot read whole.
// Every text file the program reads goes through here or through TextPieces.
QString DecodeText(const QByteArray& bytes);

// Whether the bytes begin with one of the byte-order marks DecodeText takes (UTF-8, UTF-16 LE or BE).
bool StartsWithByteOrderMark(QByteArrayView bytes);

// A text file decoded a piece at a time, for a file too large to decode in one go while a window waits:
// the encoding is chosen as DecodeText chooses it, and the pieces joined are the text DecodeText gives.
// A piece ends after a line break (a CR LF stays whole) or at the end of the file; only a line longer
// than 16 pieces is cut inside, between two characters.
class TextPieces {
 public:
  static constexpr qsizetype kPieceBytes = 64 * 1024;

  // Shares the bytes (no copy). Pieces of about `pieceBytes` (at least 2).
  explicit TextPieces(const QByteArray& bytes, qsizetype pieceBytes = kPieceBytes);
  bool AtEnd() const { return encodingKnown_ && at_ >= bytes_.size(); }
  // The next piece. A file without a byte-order mark is first looked through for its encoding, one
  // piece per call: those calls give no text.
  QString Next();
  // Bytes looked at so far and in all (the file's text twice when its encoding is looked for), for a
  // progress bar.
  qint64 Done() const { return checked_ + (at_ - textStart_); }
  qint64 Total() const { return toCheck_ + (bytes_.size() - textStart_); }
  // Back to the first piece; an encoding already found is kept.
  void Rewind() { at_ = textStart_; }

  // What the text is read as: told by the byte-order mark, else chosen by the look-through. Known once
  // a piece of text has been given.
  enum class Encoding { Utf8, Utf16LE, Utf16BE, Gbk };
  Encoding TextEncoding() const { return encoding_; }

 private:
  // What the UTF-8 and the GBK reading of a file without a mark hold, as far as it is looked at.
  struct Readings {
    bool notUtf8 = false;
    bool utf8Chinese = false;
    bool gbkBeyondAscii = false;
    bool gbkAllChinese = true;
    void Add(QByteArrayView part);
    bool Gbk() const { return notUtf8 || (!utf8Chinese && gbkBeyondAscii && gbkAllChinese); }
  };
  void LookThrough(qsizetype to);
  qsizetype Cut(qsizetype from) const;
  char16_t UnitAt(qsizetype i) const;
  QString Decode(qsizetype from, qsizetype to) const;

  QByteArray bytes_;
  qsizetype piece_;
  Encoding encoding_ = Encoding::Utf8;
  bool encodingKnown_ = true;
  Readings readings_;
  qsizetype textStart_ = 0;  // after the byte-order mark
  qsizetype at_ = 0;
  qint64 checked_ = 0;   // bytes the look-through has passed
  qsizetype judged_ = 0;  // bytes whose readings are added: up to a byte no character runs across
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
