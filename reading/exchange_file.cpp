#include "reading/exchange_file.h"

#include <stdexcept>

#include "platform/text_codec.h"

namespace morva {

namespace {
// Calls line(from, length) for each line of the text as TextLines splits it.
template <typename Line>
void ForEachTextLine(QStringView text, Line line) {
  const qsizetype n = text.size();
  qsizetype from = 0;
  while (from < n) {
    qsizetype end = from;
    while (end < n && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n')) ++end;
    line(from, end - from);
    if (end >= n) break;
    from = end + ((text[end] == QLatin1Char('\r') && end + 1 < n && text[end + 1] == QLatin1Char('\n')) ? 2 : 1);
  }
}

const QString kCrLf = QStringLiteral("\r\n");

// Whether `read` is the text as the file carries it: each of its lines followed by CR LF.
bool CarriedAs(QStringView text, QStringView read) {
  qsizetype at = 0;
  bool same = true;
  ForEachTextLine(text, [&](qsizetype from, qsizetype length) {
    same = same && read.size() - at >= length + 2 && read.sliced(at, length) == text.sliced(from, length) &&
           read.sliced(at + length, 2) == kCrLf;
    at += length + 2;
  });
  return same && at == read.size();
}

// GBK holds the text when it comes back unchanged.
bool FitsGbk(const QString& s) { return FromGbk(ToGbk(s)) == s; }
}  // namespace

QStringList TextLines(const QString& text) {
  QStringList lines;
  ForEachTextLine(text, [&](qsizetype from, qsizetype length) { lines << text.mid(from, length); });
  return lines;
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

// The file carries the characters back: the import takes them as text and, when asked, GBK holds them.
bool Writable(QStringView s, bool gbk) { return IsText(s) && (!gbk || FitsGbk(s.toString())); }

ArticleFault NameFault(ArticlePart part, QStringView name, bool gbk) {
  if (part == ArticlePart::Category ? IsBlank(name) : name.isEmpty()) return ArticleFault::Empty;
  if (name.size() > kMaxNameCharacters) return ArticleFault::TooLong;
  return Writable(name, gbk) ? ArticleFault::None : ArticleFault::Unwritable;
}

ArticleFault TextFault(QStringView text, bool gbk) {
  if (TextLength(text) > kMaxArticleCharacters) return ArticleFault::TooLong;
  for (qsizetype i = 0, from = 0; i <= text.size(); ++i) {  // each line is text
    if (i < text.size() && text[i] != QLatin1Char('\r') && text[i] != QLatin1Char('\n')) continue;
    if (!IsText(text.mid(from, i - from))) return ArticleFault::Unwritable;
    from = i + 1;
  }
  return !gbk || FitsGbk(text.toString()) ? ArticleFault::None : ArticleFault::Unwritable;
}

// Without gbk, what the file's layout needs of the record, as the writer checks it before encoding:
// whether GBK holds each character shows when the file is read back.
ArticleCheck CheckArticle(const ExchangeRecord& record, bool gbk) {
  if (const ArticleFault f = NameFault(ArticlePart::Category, record.category, gbk); f != ArticleFault::None) return {ArticlePart::Category, f};
  if (const ArticleFault f = NameFault(ArticlePart::Title, record.title, gbk); f != ArticleFault::None) return {ArticlePart::Title, f};
  return {ArticlePart::Text, TextFault(record.text, gbk)};
}
}  // namespace

qsizetype TextLength(QStringView text) {
  qsizetype length = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (!(text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))) ++length;  // CR LF is one
  }
  if (!text.isEmpty() && (text.back() == QLatin1Char('\r') || text.back() == QLatin1Char('\n'))) --length;
  return length;
}

ArticleFault NameFault(ArticlePart part, QStringView name) { return NameFault(part, name, true); }
ArticleFault TextFault(QStringView text) { return TextFault(text, true); }
ArticleCheck CheckArticle(const ExchangeRecord& record) { return CheckArticle(record, true); }

bool ExchangeReader::Step(std::vector<ExchangeRecord>* out) {
  if (done_) return false;
  out_ = out;
  const QString text = pieces_.Next();
  const qsizetype n = text.size();
  const bool unicode = pieces_.TextEncoding() != TextPieces::Encoding::Gbk;
  qsizetype from = 0;
  if (afterCr_ && n > 0) {
    if (text[0] == QLatin1Char('\n')) from = 1;
    afterCr_ = false;
  }
  while (from < n && !Failed()) {
    qsizetype end = from;
    while (end < n && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n')) ++end;
    QStringView rest = QStringView(text).mid(from, end - from);
    if (partialLength_ == 0 && unicode) {
      // Files saved with a byte-order mark and joined into one carry a mark where each began: it is
      // not part of the line, so a name that follows it is the name without it.
      while (!rest.isEmpty() && rest.front() == QChar(0xFEFF)) rest = rest.sliced(1);
    }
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

ExchangeWriter::ExchangeWriter(const ExchangeLimits& limits) : limits_(limits), encoder_("GBK") {
  if (!encoder_.isValid()) throw std::runtime_error("GBK text conversion is not available in this Qt build");
}

bool ExchangeWriter::Fail(ExchangeWrite::FileFault fault, int record) {
  result_.fileFault = fault;
  result_.refused = record;
  done_ = true;
  bytes_.clear();
  written_.clear();
  return false;
}

bool ExchangeWriter::Add(const ExchangeRecord& r) {
  if (done_ || reader_) return false;
  if (Records() >= limits_.records) return Fail(ExchangeWrite::FileFault::TooManyRecords);
  if (const ArticleCheck check = CheckArticle(r, false); check.fault != ArticleFault::None) {
    result_.fault = check;
    return Fail(ExchangeWrite::FileFault::None, Records());
  }
  record_.resize(0);  // keeps its room for the next record
  qsizetype lines = 0;
  ForEachTextLine(r.text, [&](qsizetype, qsizetype) { ++lines; });
  record_.append(r.category).append(kCrLf).append(r.title).append(kCrLf).append(QString::number(lines)).append(kCrLf);
  ForEachTextLine(r.text, [&](qsizetype from, qsizetype length) {
    record_.append(QStringView(r.text).sliced(from, length)).append(kCrLf);
  });
  // Every character takes a byte at least: a record far over the limit is not encoded.
  if (bytes_.size() + record_.size() > limits_.fileBytes) return Fail(ExchangeWrite::FileFault::TooManyBytes);
  const qsizetype at = bytes_.size();
  bytes_.resize(at + encoder_.requiredSpace(record_.size()));
  char* end = encoder_.appendToBuffer(bytes_.data() + at, record_);
  bytes_.resize(end - bytes_.constData());
  if (bytes_.size() > limits_.fileBytes) return Fail(ExchangeWrite::FileFault::TooManyBytes);
  written_.push_back(r);
  return true;
}

bool ExchangeWriter::ReadBack() {
  if (done_) return false;
  if (!reader_) {
    if (StartsWithByteOrderMark(bytes_)) return Fail(ExchangeWrite::FileFault::StartsAsMark, 0);
    bytes_.squeeze();
    reader_.emplace(bytes_);
  }
  std::vector<ExchangeRecord> read;
  const bool more = reader_->Step(&read);
  for (const ExchangeRecord& r : read) {
    const size_t i = compared_;
    if (i >= written_.size() || r.category != written_[i].category || r.title != written_[i].title ||
        !CarriedAs(written_[i].text, r.text)) {
      return Changed(i);
    }
    written_[compared_++] = {};  // its text is let go as soon as it has come back
  }
  if (more) return true;
  // Read to its end, or stopped at a fault inside the next record.
  if (reader_->Failed() || compared_ < written_.size()) return Changed(compared_);
  done_ = true;
  result_.ok = true;
  return false;
}

// The record came back otherwise than written, or not at all: a character GBK does not hold, named as
// the record's own fault, or the file read as a whole otherwise.
bool ExchangeWriter::Changed(size_t record) {
  record = std::min(record, written_.empty() ? 0 : written_.size() - 1);
  if (record < written_.size()) {
    if (const ArticleCheck check = CheckArticle(written_[record]); check.fault != ArticleFault::None) {
      result_.fault = check;
      return Fail(ExchangeWrite::FileFault::None, int(record));
    }
  }
  return Fail(ExchangeWrite::FileFault::ReadsBackChanged, int(record));
}

qint64 ExchangeWriter::ReadBackDone() const { return reader_ ? reader_->Done() : 0; }
qint64 ExchangeWriter::ReadBackTotal() const { return reader_ ? reader_->Total() : bytes_.size(); }

ExchangeWrite ExchangeWriter::Result() {
  ExchangeWrite out = std::move(result_);
  if (out.ok) {
    reader_.reset();  // shares the bytes
    out.bytes = std::move(bytes_);
  }
  result_ = {};
  return out;
}

ExchangeWrite EncodeExchangeFile(const std::vector<ExchangeRecord>& records, const ExchangeLimits& limits) {
  ExchangeWriter writer(limits);
  if (records.size() > size_t(limits.records)) {  // before any text is looked at
    ExchangeWrite out;
    out.fileFault = ExchangeWrite::FileFault::TooManyRecords;
    return out;
  }
  for (const ExchangeRecord& r : records) {
    if (!writer.Add(r)) return writer.Result();
  }
  while (writer.ReadBack()) {
  }
  return writer.Result();
}

}  // namespace morva
