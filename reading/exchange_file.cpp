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
  for (size_t i = 0; i < records.size(); ++i) {
    const ExchangeRecord& r = records[i];
    QString record;
    const QStringList lines = TextLines(r.text);
    record += r.category + QStringLiteral("\r\n") + r.title + QStringLiteral("\r\n") + QString::number(lines.size()) +
              QStringLiteral("\r\n");
    for (const auto& line : lines) record += line + QStringLiteral("\r\n");
    if (!FitsGbk(record)) {
      out.unencodable = int(i);
      return out;
    }
    all += record;
  }
  out.bytes = ToGbk(all);
  out.ok = true;
  return out;
}

namespace {
// Walks the lines of a text without copying them all: the file may hold millions of lines.
class LineCursor {
 public:
  explicit LineCursor(const QString& text) : text_(text) {}
  bool AtEnd() const { return from_ >= text_.size(); }
  int Number() const { return number_; }  // 1-based number of the line Next() gives
  QStringView Next() {
    const qsizetype n = text_.size();
    qsizetype end = from_;
    while (end < n && text_[end] != QLatin1Char('\r') && text_[end] != QLatin1Char('\n')) ++end;
    const QStringView line = QStringView(text_).mid(from_, end - from_);
    from_ = end >= n ? n : end + ((text_[end] == QLatin1Char('\r') && end + 1 < n && text_[end + 1] == QLatin1Char('\n')) ? 2 : 1);
    ++number_;
    return line;
  }

 private:
  const QString& text_;
  qsizetype from_ = 0;
  int number_ = 1;
};

// A line of a file that is not text: control characters other than tab, or bytes that decode to nothing.
bool IsText(QStringView line) {
  for (QChar c : line) {
    if (c == QChar(0xFFFD) || (c.unicode() < 0x20 && c != QLatin1Char('\t'))) return false;
  }
  return true;
}

bool IsBlank(QStringView line) { return line.trimmed().isEmpty(); }
}  // namespace

ExchangeRead DecodeExchangeFile(const QByteArray& bytes) {
  ExchangeRead in;
  const QString text = DecodeText(bytes);
  LineCursor lines(text);
  auto fail = [&](int line, const QString& what) {
    in.records.clear();
    in.errorLine = line;
    in.error = what;
    return in;
  };
  const QString notText = QStringLiteral("不是文本");
  const QString cut = QStringLiteral("记录不完整");
  QStringView line;
  int lineNumber = 0;
  enum class Took { Line, End, NotText };
  auto take = [&] {
    if (lines.AtEnd()) return Took::End;
    lineNumber = lines.Number();
    line = lines.Next();
    return IsText(line) ? Took::Line : Took::NotText;
  };
  while (!lines.AtEnd()) {
    if (take() == Took::NotText) return fail(lineNumber, notText);
    const int first = lineNumber;
    if (IsBlank(line)) {
      // Blank lines may follow the last record; a record after them has no category.
      for (Took t = take(); t != Took::End; t = take()) {
        if (t == Took::NotText) return fail(lineNumber, notText);
        if (!IsBlank(line)) return fail(first, QStringLiteral("类别为空"));
      }
      break;
    }
    ExchangeRecord r{line.toString(), {}, {}};
    switch (take()) {
      case Took::End: return fail(first, cut);
      case Took::NotText: return fail(lineNumber, notText);
      case Took::Line: r.title = line.toString();
    }
    switch (take()) {
      case Took::End: return fail(first, cut);
      case Took::NotText: return fail(lineNumber, notText);
      case Took::Line: break;
    }
    const int countLine = lineNumber;
    bool ok = false;
    const qlonglong n = line.trimmed().toLongLong(&ok);
    if (!ok) return fail(countLine, QStringLiteral("行数不是数字"));
    if (n < 0) return fail(countLine, QStringLiteral("行数为负数"));
    qsizetype size = r.category.size() + r.title.size();
    for (qlonglong k = 0; k < n; ++k) {
      switch (take()) {
        case Took::End: return fail(countLine, QStringLiteral("行数超出文件末尾"));
        case Took::NotText: return fail(lineNumber, notText);
        case Took::Line: break;
      }
      size += line.size() + 2;
      if (size > kMaxArticleCharacters) {
        return fail(countLine, QStringLiteral("文章超过%1万字").arg(kMaxArticleCharacters / 10000));
      }
      r.text += line;
      r.text += QStringLiteral("\r\n");
    }
    in.records.push_back(std::move(r));
  }
  return in;
}

}  // namespace morva
