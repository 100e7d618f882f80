// The article exchange file (.epp): GBK text with CR LF line ends, one record per article: category,
// title, the number N of text lines, then the N lines. Reading also takes UTF-8 and UTF-16 with a
// byte-order mark and lines ending in CR LF, CR or LF; in a UTF-8 or UTF-16 file, U+FEFF at the start of
// a line is the mark of a file joined on there, not a character of the line.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringEncoder>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/text_codec.h"

namespace morva {

struct ExchangeRecord {
  QString category;
  QString title;
  QString text;
};

// The lines of an article's text: split at CR LF, CR or LF; a break at the very end adds no line; an
// empty text has none.
QStringList TextLines(const QString& text);

// The largest file the import takes and the export writes; the most articles in one file; the longest
// category name and title; and the most characters an article's text may have (see TextLength).
constexpr qint64 kMaxExchangeFileBytes = 64LL * 1024 * 1024;
constexpr int kMaxExchangeRecords = 100'000;
struct ExchangeLimits {
  qint64 fileBytes = kMaxExchangeFileBytes;
  int records = kMaxExchangeRecords;
};
constexpr qsizetype kMaxNameCharacters = 200;
constexpr qsizetype kMaxArticleCharacters = 200'000;

// What an article may hold, so that the exchange file carries it back as it was. The editor's save,
// the in-place rename, the export and the import all go by it:
// - a category name is not blank, a title not empty, and each has at most kMaxNameCharacters;
// - the text has at most kMaxArticleCharacters as TextLength counts them;
// - every character is one GBK holds and none is a control character (U+0000-U+001F, U+007F-U+009F)
//   but tab (and the line breaks of the text). The import takes more characters from a UTF-8 or UTF-16
//   file, but not control ones.
enum class ArticlePart { Category, Title, Text };
enum class ArticleFault { None, Empty, TooLong, Unwritable };
struct ArticleCheck {
  ArticlePart part = ArticlePart::Text;
  ArticleFault fault = ArticleFault::None;
};
// The characters of a text as the file keeps it: each line break one, whether CR LF, CR or LF, and a
// break at the very end none, for the file keeps lines, not how they were broken.
qsizetype TextLength(QStringView text);
ArticleFault NameFault(ArticlePart part, QStringView name);
ArticleFault TextFault(QStringView text);
// The first fault of the record: its category, then its title, then its text.
ArticleCheck CheckArticle(const ExchangeRecord& record);

struct ExchangeWrite {
  bool ok = false;  // every record was written and reads back as it was
  QByteArray bytes;
  // When not ok (bytes is then empty), a fault of the file as a whole: more records or bytes than the
  // import takes; first bytes (the first category's) that form a byte-order mark, which the import
  // would take for one; or a file that the import's reader reads otherwise than it was written, from
  // the record `refused` on;
  enum class FileFault { None, TooManyRecords, TooManyBytes, StartsAsMark, ReadsBackChanged } fileFault = FileFault::None;
  // or the index of the first record the file could not carry back, and why.
  int refused = -1;
  ArticleCheck fault;
};

// Reads an exchange file a piece at a time, so that a large file keeps the window going between the
// pieces; it holds the file's bytes, the piece being read and the record being built, whatever the file
// holds. Any fault stops it at the first faulty line.
class ExchangeReader {
 public:
  // Pieces of about `pieceBytes`; the records, the fault and its line are the same whatever their size.
  explicit ExchangeReader(const QByteArray& bytes, qsizetype pieceBytes = TextPieces::kPieceBytes) : pieces_(bytes, pieceBytes) {}
  // Reads the next piece; the records completed in it are appended to out, when given. False once the
  // file is read to its end or a fault is found.
  bool Step(std::vector<ExchangeRecord>* out = nullptr);
  // Back to the start of the file, to read it again (its encoding is not looked for again).
  void Rewind();

  bool Failed() const { return errorLine_ > 0; }
  // The 1-based line of the fault and what is wrong there.
  int ErrorLine() const { return errorLine_; }
  const QString& Error() const { return error_; }
  int Records() const { return records_; }  // records read so far
  qint64 Done() const { return pieces_.Done(); }
  qint64 Total() const { return pieces_.Total(); }

 private:
  enum class Expect { Category, Title, Count, Text, BlankTail };
  // A line of `length` characters; of a line too long for its place, only whether it is blank and text.
  void Take(QStringView line, qsizetype length);
  void Hold(QStringView part);
  void TakeHeld();
  // What is wrong with a line of that length in the place the reader is at; empty when nothing.
  QString LengthFault(qsizetype length) const;
  void Fail(int line, const QString& what);
  void End();

  TextPieces pieces_;
  std::vector<ExchangeRecord>* out_ = nullptr;
  bool done_ = false;
  // The line the last piece ended inside: its characters while its place may take that many, its
  // length, and whether it is blank and text so far.
  QString partial_;
  qsizetype partialLength_ = 0;
  bool partialBlank_ = true, partialText_ = true;
  bool afterCr_ = false;  // the last piece ended with CR: an LF first in the next ends the same line
  int line_ = 0;  // lines taken
  Expect expect_ = Expect::Category;
  ExchangeRecord record_;
  int recordLine_ = 0, countLine_ = 0, blankFrom_ = 0;
  qlonglong linesLeft_ = 0;
  qsizetype size_ = 0;  // the characters of the text so far, each line with its break
  int records_ = 0;
  int errorLine_ = 0;
  QString error_;
};

// Writes an exchange file a record at a time, then reads it back with the import's own reader a piece
// at a time and compares what comes back with what was written; a large export keeps the window going
// between the steps. The records are kept, shared, until they are read back.
class ExchangeWriter {
 public:
  explicit ExchangeWriter(const ExchangeLimits& limits = {});
  ExchangeWriter(const ExchangeWriter&) = delete;
  ExchangeWriter& operator=(const ExchangeWriter&) = delete;

  // Adds the next record. False when the record is refused or the file passes a limit with it: the
  // write has failed then, and Result tells why.
  bool Add(const ExchangeRecord& record);
  int Records() const { return int(written_.size()); }
  qint64 Bytes() const { return bytes_.size(); }
  // After the last record: reads the next piece of the file back. False once the file is read back
  // whole or it came back otherwise than written (the write has failed then).
  bool ReadBack();
  qint64 ReadBackDone() const;
  qint64 ReadBackTotal() const;
  // Once Add or ReadBack has given false: what became of the write, with the file's bytes when ok.
  ExchangeWrite Result();

 private:
  bool Fail(ExchangeWrite::FileFault fault, int record = -1);
  bool Changed(size_t record);

  ExchangeLimits limits_;
  QStringEncoder encoder_;
  QString record_;  // the record being encoded, as the file lays it out
  QByteArray bytes_;
  std::vector<ExchangeRecord> written_;
  std::optional<ExchangeReader> reader_;
  size_t compared_ = 0;
  ExchangeWrite result_;
  bool done_ = false;
};

// All of the records at once, through an ExchangeWriter.
ExchangeWrite EncodeExchangeFile(const std::vector<ExchangeRecord>& records, const ExchangeLimits& limits = {});

}  // namespace morva
