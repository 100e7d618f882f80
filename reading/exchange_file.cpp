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

ExchangeWrite EncodeExchangeFile(const std::vector<ExchangeRecord>& records, const ExchangeLimits& limits) {
  ExchangeWrite out;
  if (records.size() > size_t(limits.records)) {
    out.fileFault = ExchangeWrite::FileFault::TooManyRecords;
    return out;
  }
  QString all;
  for (size_t i = 0; i < records.size(); ++i) {
    const ExchangeRecord& r = records[i];
    if (const ArticleCheck check = CheckArticle(r); check.fault != ArticleFault::None) {
      out.refused = int(i);
      out.fault = check;
      return out;
    }
    const QStringList lines = TextLines(r.text);
    all += r.category + QStringLiteral("\r\n") + r.title + QStringLiteral("\r\n") + QString::number(lines.size()) +
           QStringLiteral("\r\n");
    for (const auto& line : lines) all += line + QStringLiteral("\r\n");
    if (all.size() > limits.fileBytes) {  // every character takes a byte at least
      out.fileFault = ExchangeWrite::FileFault::TooManyBytes;
      return out;
    }
  }
  QByteArray bytes = ToGbk(all);
  if (bytes.size() > limits.fileBytes) {
    out.fileFault = ExchangeWrite::FileFault::TooManyBytes;
    return out;
  }
  if (StartsWithByteOrderMark(bytes)) {
    out.fileFault = ExchangeWrite::FileFault::StartsAsMark;
    return out;
  }
  out.bytes = std::move(bytes);
  out.ok = true;
  return out;
}

namespace {
// A line of a file that is not text: control characters (C0, DEL and C1) other than tab, or bytes that
// decode to nothing.
bool IsText(QStringView line) {
  for (QChar c : line) {
    const char16_t u = c.unicode();
    if (u == 0xFFFD || (u < 0x20 && u != u'\t') || (u >= 0x7F && u <= 0x9F)) return false;
  }
  return true;
}

bool IsBlank(QStringView line) { return line.trimmed().isEmpty(); }

QString TooLongName(const char* what) { return QString::fromUtf8(what).arg(kMaxNameCharacters); }

// The file carries the characters back: GBK holds them and the import takes them as text.
bool Writable(QStringView s) { return IsText(s) && FitsGbk(s.toString()); }
}  // namespace

qsizetype TextLength(QStringView text) {
  qsizetype length = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (!(text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))) ++length;  // CR LF is one
  }
  if (!text.isEmpty() && (text.back() == QLatin1Char('\r') || text.back() == QLatin1Char('\n'))) --length;
  return length;
}

ArticleFault NameFault(ArticlePart part, QStringView name) {
  if (part == ArticlePart::Category ? IsBlank(name) : name.isEmpty()) return ArticleFault::Empty;
  if (name.size() > kMaxNameCharacters) return ArticleFault::TooLong;
  return Writable(name) ? ArticleFault::None : ArticleFault::Unwritable;
}

ArticleFault TextFault(QStringView text) {
  if (TextLength(text) > kMaxArticleCharacters) return ArticleFault::TooLong;
  for (qsizetype i = 0, from = 0; i <= text.size(); ++i) {  // each line is text
    if (i < text.size() && text[i] != QLatin1Char('\r') && text[i] != QLatin1Char('\n')) continue;
    if (!IsText(text.mid(from, i - from))) return ArticleFault::Unwritable;
    from = i + 1;
  }
  return FitsGbk(text.toString()) ? ArticleFault::None : ArticleFault::Unwritable;
}

ArticleCheck CheckArticle(const ExchangeRecord& record) {
  if (const ArticleFault f = NameFault(ArticlePart::Category, record.category); f != ArticleFault::None) return {ArticlePart::Category, f};
  if (const ArticleFault f = NameFault(ArticlePart::Title, record.title); f != ArticleFault::None) return {ArticlePart::Title, f};
  return {ArticlePart::Text, TextFault(record.text)};
}

bool ExchangeReader::Step(std::vector<ExchangeRecord>* out) {
  if (done_) return false;
  out_ = out;
  const QString text = pieces_.Next();
  const qsizetype n = text.size();
  qsizetype from = 0;
  if (afterCr_ && n > 0) {
    if (text[0] == QLatin1Char('\n')) from = 1;
    afterCr_ = false;
  }
  while (from < n && !Failed()) {
    qsizetype end = from;
    while (end < n && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n')) ++end;
    const QStringView rest = QStringView(text).mid(from, end - from);
    if (end == n) {
      Hold(rest);  // the line goes on in the next piece
      break;
    }
    if (partialLength_ == 0) {
      Take(rest, rest.size());
    } else {
      Hold(rest);
      TakeHeld();
    }
    from = end + 1;
    if (text[end] == QLatin1Char('\r')) {
      if (from == n) afterCr_ = true;
      else if (text[from] == QLatin1Char('\n')) ++from;
    }
  }
  if (!Failed() && pieces_.AtEnd()) End();
  out_ = nullptr;
  done_ = Failed() || pieces_.AtEnd();
  return !done_;
}

// Keeps what decides the fate of a line that goes on in the next piece; its characters only as long as
// its place may take them, so that a line of any length holds little.
void ExchangeReader::Hold(QStringView part) {
  partialLength_ += part.size();
  partialBlank_ = partialBlank_ && IsBlank(part);
  partialText_ = partialText_ && IsText(part);
  if (LengthFault(partialLength_).isEmpty()) {
    partial_ += part;
  } else {
    partial_.clear();
  }
}

void ExchangeReader::TakeHeld() {
  if (LengthFault(partialLength_).isEmpty()) {
    Take(partial_, partialLength_);
  } else {
    // Too long for its place: a line that is blank, or not text, as the line was.
    const QString like = partialBlank_ ? (partialText_ ? QString() : QStringLiteral("\v"))
                                       : (partialText_ ? QStringLiteral("x") : QStringLiteral("\x01"));
    Take(like, partialLength_);
  }
  partial_.clear();
  partialLength_ = 0;
  partialBlank_ = partialText_ = true;
}

QString ExchangeReader::LengthFault(qsizetype length) const {
  switch (expect_) {
    case Expect::Category:
    case Expect::BlankTail: return length > kMaxNameCharacters ? TooLongName("类别名称超过%1字") : QString();
    case Expect::Title: return length > kMaxNameCharacters ? TooLongName("标题超过%1字") : QString();
    case Expect::Count: return length > kMaxNameCharacters ? QStringLiteral("行数不是数字") : QString();
    case Expect::Text:
      return size_ + length > kMaxArticleCharacters ? QStringLiteral("文章超过%1万字").arg(kMaxArticleCharacters / 10000)
                                                     : QString();
  }
  return {};
}

void ExchangeReader::Take(QStringView line, qsizetype length) {
  ++line_;
  // Blank lines may follow the last record; a record after them has no category.
  if (expect_ == Expect::BlankTail) {
    if (!IsBlank(line)) Fail(blankFrom_, QStringLiteral("类别为空"));
    return;
  }
  if (expect_ == Expect::Category && IsBlank(line)) {
    if (records_ == 0) return Fail(line_, QStringLiteral("类别为空"));
    blankFrom_ = line_;
    expect_ = Expect::BlankTail;
    return;
  }
  if (!IsText(line)) return Fail(line_, QStringLiteral("不是文本"));
  if (const QString fault = LengthFault(length); !fault.isEmpty()) return Fail(expect_ == Expect::Text ? countLine_ : line_, fault);
  switch (expect_) {
    case Expect::Category:
      if (records_ >= kMaxExchangeRecords) return Fail(line_, QStringLiteral("文章超过%1万篇").arg(kMaxExchangeRecords / 10000));
      record_ = {line.toString(), {}, {}};
      recordLine_ = line_;
      expect_ = Expect::Title;
      return;
    case Expect::Title:
      if (line.isEmpty()) return Fail(line_, QStringLiteral("标题为空"));
      record_.title = line.toString();
      expect_ = Expect::Count;
      return;
    case Expect::Count: {
      bool ok = false;
      linesLeft_ = line.trimmed().toLongLong(&ok);
      if (!ok) return Fail(line_, QStringLiteral("行数不是数字"));
      if (linesLeft_ < 0) return Fail(line_, QStringLiteral("行数为负数"));
      countLine_ = line_;
      size_ = 0;
      expect_ = Expect::Text;
      break;
    }
    case Expect::Text:
      size_ += line.size() + 1;  // the text's length as TextLength counts it: each break one, the last none
      if (out_) {
        record_.text += line;
        record_.text += QStringLiteral("\r\n");
      }
      --linesLeft_;
      break;
    case Expect::BlankTail: return;
  }
  if (linesLeft_ == 0) {
    ++records_;
    if (out_) out_->push_back(std::move(record_));
    record_ = {};
    expect_ = Expect::Category;
  }
}

void ExchangeReader::Fail(int line, const QString& what) {
  errorLine_ = line;
  error_ = what;
}

void ExchangeReader::End() {
  if (partialLength_ > 0) TakeHeld();  // the last line has no line break
  if (Failed()) return;
  switch (expect_) {
    case Expect::Title:
    case Expect::Count: return Fail(recordLine_, QStringLiteral("记录不完整"));
    case Expect::Text: return Fail(countLine_, QStringLiteral("行数超出文件末尾"));
    default: return;
  }
}

void ExchangeReader::Rewind() {
  TextPieces pieces = pieces_;  // keeps the encoding it found
  pieces.Rewind();
  *this = ExchangeReader(QByteArray());
  pieces_ = pieces;
}

}  // namespace morva
