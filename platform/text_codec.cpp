#include "platform/text_codec.h"

#include <QStringDecoder>
#include <QStringEncoder>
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
