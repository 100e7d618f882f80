#include "platform/text_codec.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace morva {

namespace {

// The converters come from ICU; a Qt built without it cannot read the program's word lists, and
// that must show at once rather than as empty text.
void RequireValid(const QStringConverter& converter) {
  if (!converter.isValid()) throw std::runtime_error("GBK text conversion is not available in this Qt build");
}

// The byte-order marks a text file may begin with, each with the encoding it tells.
struct ByteOrderMark {
  QByteArrayView bytes;
  TextPieces::Encoding encoding;
};
constexpr ByteOrderMark kByteOrderMarks[] = {
    {QByteArrayView("\xEF\xBB\xBF", 3), TextPieces::Encoding::Utf8},
    {QByteArrayView("\xFF\xFE", 2), TextPieces::Encoding::Utf16LE},
    {QByteArrayView("\xFE\xFF", 2), TextPieces::Encoding::Utf16BE},
};

const ByteOrderMark* MarkAtStart(QByteArrayView bytes) {
  for (const ByteOrderMark& mark : kByteOrderMarks) {
    if (bytes.startsWith(mark.bytes)) return &mark;
  }
  return nullptr;
}

}  // namespace

bool StartsWithByteOrderMark(QByteArrayView bytes) { return MarkAtStart(bytes) != nullptr; }

QByteArray ToGbk(const QString& text) {
  QStringEncoder encoder("GBK");
  RequireValid(encoder);
  return encoder.encode(text);
}

// True when the bytes end in the first byte of a two-byte character: the decoder would keep it
// waiting for more input and drop it.
bool EndsInLeadByte(const QByteArray& bytes) {
  const auto at = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
  if (bytes.isEmpty() || at(bytes.size() - 1) < 0x81) return false;  // as a piece that ends a line does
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

namespace {

// Han characters and the signs of Chinese writing (see DecodeText).
bool IsChinese(char16_t c) {
  return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0x2010 && c <= 0x2027) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Where valid UTF-8 has characters beyond ASCII: none, only two-byte ones (U+0080-U+07FF), or others.
enum class BeyondAscii { None, TwoBytes, Longer };
BeyondAscii FindBeyondAscii(QByteArrayView utf8) {
  BeyondAscii found = BeyondAscii::None;
  const qsizetype n = utf8.size();
  for (qsizetype i = 0; i < n;) {
    quint64 eight;
    if (i + 8 <= n && (std::memcpy(&eight, utf8.data() + i, 8), (eight & 0x8080808080808080ULL) == 0)) {
      i += 8;  // eight ASCII bytes
      continue;
    }
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      ++i;
    } else if (b < 0xE0) {
      found = BeyondAscii::TwoBytes;
      i += 2;
    } else {
      return BeyondAscii::Longer;
    }
  }
  return found;
}

// A byte below 0x40 is a character of its own in UTF-8 and in GBK, where it is never the second byte
// of a pair: the text splits after it into parts that read the same apart as together.
bool EndsACharacterInBoth(char b) { return static_cast<unsigned char>(b) < 0x40; }

}  // namespace

QString DecodeText(const QByteArray& bytes) {
  TextPieces whole(bytes, bytes.size() + 2);  // one piece
  QString text;
  while (!whole.AtEnd()) text += whole.Next();
  return text;
}

void TextPieces::Readings::Add(QByteArrayView part) {
  if (notUtf8) return;
  if (!part.isValidUtf8()) {
    notUtf8 = true;
    return;
  }
  if (utf8Chinese || !gbkAllChinese) return;  // UTF-8 unless a later byte is not
  switch (FindBeyondAscii(part)) {
    case BeyondAscii::None: return;
    case BeyondAscii::TwoBytes:
      // No Chinese in UTF-8; in GBK the same byte pairs are the codes of Han characters, every one of
      // them, so there is no need to decode.
      gbkBeyondAscii = true;
      return;
    case BeyondAscii::Longer: break;
  }
  const QString utf8 = QString::fromUtf8(part);
  utf8Chinese = std::any_of(utf8.begin(), utf8.end(), [](QChar c) { return IsChinese(c.unicode()); });
  if (utf8Chinese) return;
  for (QChar c : FromGbk(QByteArray::fromRawData(part.data(), part.size()))) {
    if (c.unicode() < 0x80) continue;
    gbkBeyondAscii = true;
    if (!IsChinese(c.unicode())) {
      gbkAllChinese = false;
      return;
    }
  }
}

TextPieces::TextPieces(const QByteArray& bytes, qsizetype pieceBytes)
    : bytes_(bytes), piece_(std::max<qsizetype>(pieceBytes, 2) & ~qsizetype(1)) {
  if (const ByteOrderMark* mark = MarkAtStart(bytes_)) {
    encoding_ = mark->encoding;
    textStart_ = mark->bytes.size();
  } else {
    encodingKnown_ = false;  // chosen by what its readings hold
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
  if (n - from <= piece_) return n;
  const bool wide = encoding_ == Encoding::Utf16LE || encoding_ == Encoding::Utf16BE;
  const qsizetype unit = wide ? 2 : 1;
  const auto isBreak = [&](qsizetype i) { return UnitAt(i) == u'\r' || UnitAt(i) == u'\n'; };
  const auto after = [&](qsizetype i) {
    const qsizetype next = i + unit;
    return UnitAt(i) == u'\r' && next + unit <= n && UnitAt(next) == u'\n' ? next + unit : next;
  };
  const qsizetype target = from + piece_;
  for (qsizetype i = target - unit; i >= from; i -= unit) {
    if (isBreak(i)) return after(i);
  }
  const qsizetype far = std::min(n, from + 16 * piece_);
  for (qsizetype i = target; i + unit <= far; i += unit) {
    if (isBreak(i)) return after(i);
  }
  if (far == n) return n;
  // A line longer than any a reader takes: cut it between two characters.
  const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes_[i]); };
  qsizetype cut = far;
  switch (encoding_) {
    case Encoding::Utf16LE:
    case Encoding::Utf16BE:
      if (QChar::isHighSurrogate(UnitAt(cut - 2))) cut -= 2;
      break;
    case Encoding::Utf8:
      // Back to the first byte of a character that runs past `far`. Bytes of no character decode one
      // by one, so a cut among them is a cut between characters.
      for (qsizetype k = 1; k <= 3 && (byte(far) & 0xC0) == 0x80; ++k) {
        const unsigned char first = byte(far - k);
        if ((first & 0xC0) == 0x80) continue;
        const qsizetype length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : 2;
        if (length > k && far - k + length <= n && QByteArrayView(bytes_.constData() + far - k, length).isValidUtf8()) cut = far - k;
        break;
      }
      break;
    case Encoding::Gbk: {
      // Pairs are read from the start of the piece, as the decoder reads them.
      cut = from;
      while (true) {
        const bool pair = byte(cut) >= 0x81 && byte(cut) <= 0xFE && cut + 1 < n && byte(cut + 1) >= 0x40 &&
                          byte(cut + 1) <= 0xFE && byte(cut + 1) != 0x7F;
        if (cut + (pair ? 2 : 1) > far) break;
        cut += pair ? 2 : 1;
      }
      break;
    }
  }
  return cut;
}

namespace {
// Half a surrogate pair without its other half spells no character: it becomes U+FFFD, as bytes of no
// character in UTF-8 do. A piece never ends between the halves of a pair (see Cut), so the pieces of
// a file give what the whole file gives.
void ReplaceUnpairedSurrogates(QString& text) {
  const qsizetype n = text.size();
  const QChar* units = text.constData();
  for (qsizetype i = 0; i < n; ++i) {
    if (!units[i].isSurrogate()) continue;
    if (units[i].isHighSurrogate() && i + 1 < n && units[i + 1].isLowSurrogate()) {
      ++i;
      continue;
    }
    text[i] = QChar(QChar::ReplacementCharacter);
    units = text.constData();
  }
}
}  // namespace

// A U+FEFF at the start of a piece is text: the file's byte-order mark is cut off before.
QString TextPieces::Decode(qsizetype from, qsizetype to) const {
  const QByteArray piece = QByteArray::fromRawData(bytes_.constData() + from, to - from);
  switch (encoding_) {
    case Encoding::Utf8: {
      QString text = QString::fromUtf8(piece);  // faster than a decoder of its own, but drops the mark
      if (piece.startsWith("\xEF\xBB\xBF")) text.prepend(QChar(0xFEFF));
      return text;
    }
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
      QStringDecoder decoder(encoding_ == Encoding::Utf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                             QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
      // An odd last byte is a character cut off; alone, the decoder would give nothing for it.
      QString text = decoder.decode(QByteArrayView(piece).first(piece.size() & ~qsizetype(1)));
      ReplaceUnpairedSurrogates(text);
      if (piece.size() % 2 != 0) text += QChar(QChar::ReplacementCharacter);
      return text;
    }
    case Encoding::Gbk: return FromGbk(piece);
  }
  return {};
}

// Adds the readings of the bytes up to `to`, or up to the last byte before it after which both
// readings split; the rest waits for the next call. A file's bytes are added once, in order.
void TextPieces::LookThrough(qsizetype to) {
  qsizetype end = to;
  if (to < bytes_.size()) {
    end = judged_;  // no such byte since the last call
    for (qsizetype i = to; i > std::max<qsizetype>(judged_, checked_); --i) {
      if (EndsACharacterInBoth(bytes_.constData()[i - 1])) {
        end = i;
        break;
      }
    }
  }
  readings_.Add(QByteArrayView(bytes_.constData() + judged_, end - judged_));
  judged_ = end;
}

QString TextPieces::Next() {
  if (!encodingKnown_) {
    // Looking the file through, cut where the text pass would cut as if it were UTF-8.
    const qsizetype to = Cut(checked_);
    LookThrough(to);
    checked_ = readings_.notUtf8 ? toCheck_ : to;  // GBK, whatever follows
    encodingKnown_ = checked_ >= toCheck_;
    if (encodingKnown_) encoding_ = readings_.Gbk() ? Encoding::Gbk : Encoding::Utf8;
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
