#include "platform/text_codec.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace morva {

namespace {

// The converters come from ICU; a Qt built without it cannot read the program's word lists, and
// that must show at once rather than as empty text.
void RequireValid(const QStringConverter& converter) {
  if (!converter.isValid()) throw std::runtime_error("GBK text conversion is not available in this Qt build");
}

bool StartsWith(const QByteArray& bytes, std::initializer_list<unsigned char> mark) {
  if (bytes.size() < qsizetype(mark.size())) return false;
  qsizetype i = 0;
  for (unsigned char b : mark) {
    if (static_cast<unsigned char>(bytes[i++]) != b) return false;
  }
  return true;
}

}  // namespace

QByteArray ToGbk(const QString& text) {
  QStringEncoder encoder("GBK");
  RequireValid(encoder);
  return encoder.encode(text);
}

// True when the bytes end in the first byte of a two-byte character: the decoder would keep it
// waiting for more input and drop it.
bool EndsInLeadByte(const QByteArray& bytes) {
  const auto at = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
  qsizetype i = 0;
  while (i < bytes.size()) {
    const bool lead = at(i) >= 0x81 && at(i) <= 0xFE;
    if (lead && i + 1 == bytes.size()) return true;
    const bool pair = lead && at(i + 1) >= 0x40 && at(i + 1) <= 0xFE && at(i + 1) != 0x7F;
    i += pair ? 2 : 1;
  }
  return false;
}

QString FromGbk(const QByteArray& bytes) {
  QStringDecoder decoder("GBK");
  RequireValid(decoder);
  QString text = decoder.decode(bytes);
  if (EndsInLeadByte(bytes)) text += QChar(QChar::ReplacementCharacter);
  return text;
}

QString DecodeText(const QByteArray& bytes) {
  if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) return QString::fromUtf8(bytes.mid(3));
  if (StartsWith(bytes, {0xFF, 0xFE})) {
    QStringDecoder decoder(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes.mid(2));
  }
  if (StartsWith(bytes, {0xFE, 0xFF})) {
    QStringDecoder decoder(QStringConverter::Utf16BE, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes.mid(2));
  }
  // GBK text is almost never valid UTF-8 (its two-byte characters don't have UTF-8's shape), so a file
  // that decodes without a fault is taken as UTF-8.
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (!utf8.hasError()) return text;
  return FromGbk(bytes);
}

TextPieces::TextPieces(const QByteArray& bytes) : bytes_(bytes) {
  if (StartsWith(bytes_, {0xEF, 0xBB, 0xBF})) {
    textStart_ = 3;
  } else if (StartsWith(bytes_, {0xFF, 0xFE})) {
    encoding_ = Encoding::Utf16LE;
    textStart_ = 2;
  } else if (StartsWith(bytes_, {0xFE, 0xFF})) {
    encoding_ = Encoding::Utf16BE;
    textStart_ = 2;
  } else {
    encodingKnown_ = false;  // UTF-8 if all of it is valid UTF-8, else GBK
    toCheck_ = bytes_.size();
  }
  at_ = textStart_;
}

char16_t TextPieces::UnitAt(qsizetype i) const {
  const auto byte = [&](qsizetype k) { return char16_t(static_cast<unsigned char>(bytes_[k])); };
  switch (encoding_) {
    case Encoding::Utf16LE: return char16_t(byte(i) | byte(i + 1) << 8);
    case Encoding::Utf16BE: return char16_t(byte(i) << 8 | byte(i + 1));
    default: return byte(i);
  }
}

// Where the piece that starts at `from` ends. CR and LF bytes are never part of a UTF-8 or GBK
// character, so a cut after one is a cut between characters; UTF-16 is cut between code units.
qsizetype TextPieces::Cut(qsizetype from) const {
  const qsizetype n = bytes_.size();
  if (n - from <= kPieceBytes) return n;
  const bool wide = encoding_ == Encoding::Utf16LE || encoding_ == Encoding::Utf16BE;
  const qsizetype unit = wide ? 2 : 1;
  const auto isBreak = [&](qsizetype i) { return UnitAt(i) == u'\r' || UnitAt(i) == u'\n'; };
  const auto after = [&](qsizetype i) {
    const qsizetype next = i + unit;
    return UnitAt(i) == u'\r' && next + unit <= n && UnitAt(next) == u'\n' ? next + unit : next;
  };
  const qsizetype target = from + kPieceBytes;
  for (qsizetype i = target - unit; i >= from; i -= unit) {
    if (isBreak(i)) return after(i);
  }
  const qsizetype far = std::min(n, from + kLongestPieceBytes);
  for (qsizetype i = target; i + unit <= far; i += unit) {
    if (isBreak(i)) return after(i);
  }
  if (far == n) return n;
  // A line longer than any a reader takes: cut it, between characters where that is easy to see.
  qsizetype cut = far;
  if (wide && QChar::isHighSurrogate(UnitAt(cut - 2))) cut -= 2;
  if (encoding_ == Encoding::Utf8) {
    while (cut > from + 1 && (static_cast<unsigned char>(bytes_[cut]) & 0xC0) == 0x80) --cut;
  }
  return cut;
}

QString TextPieces::Decode(qsizetype from, qsizetype to) const {
  const QByteArray piece = QByteArray::fromRawData(bytes_.constData() + from, to - from);
  switch (encoding_) {
    case Encoding::Utf8: return QString::fromUtf8(piece);
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
      QStringDecoder decoder(encoding_ == Encoding::Utf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                             QStringConverter::Flag::Stateless);
      return decoder.decode(piece);
    }
    case Encoding::Gbk: return FromGbk(piece);
  }
  return {};
}

QString TextPieces::Next() {
  if (!encodingKnown_) {
    // Looking for invalid UTF-8, cut where the text pass would cut as if it were UTF-8.
    const qsizetype to = Cut(checked_);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString decoded = utf8.decode(QByteArray::fromRawData(bytes_.constData() + checked_, to - checked_));
    checked_ = to;
    if (utf8.hasError()) {
      encoding_ = Encoding::Gbk;
      checked_ = toCheck_;
    }
    encodingKnown_ = checked_ >= toCheck_;
    return {};
  }
  if (at_ >= bytes_.size()) return {};
  const qsizetype from = at_;
  at_ = Cut(from);
  return Decode(from, at_);
}

QByteArray PercentEncode(const QString& text) {
  // Qt's default exclusion set is exactly the unreserved characters of RFC 3986.
  return text.toUtf8().toPercentEncoding();
}

QString BuildQuery(const QList<QPair<QString, QString>>& params) {
  QByteArray out;
  for (const auto& [name, value] : params) {
    if (!out.isEmpty()) out += '&';
    out += PercentEncode(name);
    out += '=';
    out += PercentEncode(value);
  }
  return QString::fromLatin1(out);
}

QString FormatFloat(double value, int maxDecimals) {
  if (!std::isfinite(value)) return QString::number(value);
  // QString::number always uses the C locale, so the point is "." whatever the user's settings.
  QString text = QString::number(value, 'f', qBound(0, maxDecimals, 17));
  if (text.contains(u'.')) {
    qsizetype end = text.size();
    while (text[end - 1] == u'0') --end;
    if (text[end - 1] == u'.') --end;
    text.truncate(end);
  }
  if (text == QLatin1String("-0")) text = QStringLiteral("0");
  return text;
}

}  // namespace morva
