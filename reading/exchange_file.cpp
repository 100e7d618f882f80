#include "reading/exchange_file.h"

#include "platform/text_codec.h"

namespace morva {

QStringList TextLines(const QString& text) {
  QStringList lines;
  const int n = int(text.size());
  int from = 0;
  while (from < n) {
    int end = from;
    while (end < n && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n')) ++end;
    lines << text.mid(from, end - from);
    if (end >= n) break;
    from = end + ((text[end] == QLatin1Char('\r') && end + 1 < n && text[end + 1] == QLatin1Char('\n')) ? 2 : 1);
  }
  return lines;
}

namespace {
// GBK holds the text when it comes back unchanged.
bool FitsGbk(const QString& s) { return FromGbk(ToGbk(s)) == s; }
}  // namespace

ExchangeWrite EncodeExchangeFile(const std::vector<ExchangeRecord>& records) {
  ExchangeWrite out;
  QString all;
  for (const auto& r : records) {
    QString record;
    const QStringList lines = TextLines(r.text);
    record += r.category + QStringLiteral("\r\n") + r.title + QStringLiteral("\r\n") + QString::number(lines.size()) +
              QStringLiteral("\r\n");
    for (const auto& line : lines) record += line + QStringLiteral("\r\n");
    if (!FitsGbk(record)) {
      out.unencodableTitle = r.title;
      return out;
    }
    all += record;
  }
  out.bytes = ToGbk(all);
  return out;
}

ExchangeRead DecodeExchangeFile(const QByteArray& bytes) {
  ExchangeRead in;
  const QString text = DecodeText(bytes);
  const QStringList lines = TextLines(text);
  // A file that is not text: control characters other than tab, or bytes that decode to nothing.
  for (int i = 0; i < lines.size(); ++i) {
    for (QChar c : lines[i]) {
      if (c == QChar(0xFFFD) || (c.unicode() < 0x20 && c != QLatin1Char('\t'))) {
        in.errorLine = i + 1;
        in.error = QStringLiteral("不是文本");
        break;
      }
    }
    if (in.errorLine) break;
  }
  const bool textFault = in.errorLine != 0;
  const int usable = textFault ? in.errorLine - 1 : int(lines.size());
  auto fail = [&](int line, const QString& what) {
    in.errorLine = line;
    in.error = what;
  };
  int i = 0;
  while (i < usable) {
    bool restEmpty = true;
    for (int k = i; k < usable && restEmpty; ++k) restEmpty = lines[k].trimmed().isEmpty();
    if (restEmpty && !textFault) break;  // blank lines after the last record
    if (i + 2 >= usable) {
      if (!textFault) fail(i + 1, QStringLiteral("记录不完整"));
      break;
    }
    bool ok = false;
    const qlonglong n = lines[i + 2].trimmed().toLongLong(&ok);
    if (!ok) {
      fail(i + 3, QStringLiteral("行数不是数字"));
      break;
    }
    if (n < 0) {
      fail(i + 3, QStringLiteral("行数为负数"));
      break;
    }
    if (n > usable - (i + 3)) {
      if (!textFault) fail(i + 3, QStringLiteral("行数超出文件末尾"));
      break;
    }
    ExchangeRecord r{lines[i], lines[i + 1], {}};
    for (int k = 0; k < n; ++k) r.text += lines[i + 3 + int(k)] + QStringLiteral("\r\n");
    in.records.push_back(std::move(r));
    i += 3 + int(n);
  }
  return in;
}

}  // namespace morva
