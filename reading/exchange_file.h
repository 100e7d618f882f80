// The article exchange file (.epp): GBK text with CR LF line ends, one record per article: category,
// title, the number N of text lines, then the N lines. Reading also takes UTF-8 and UTF-16 with a
// byte-order mark and lines ending in CR LF, CR or LF.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace morva {

struct ExchangeRecord {
  QString category;
  QString title;
  QString text;
};

// The lines of an article's text: split at CR LF, CR or LF; a break at the very end adds no line; an
// empty text has none.
QStringList TextLines(const QString& text);

struct ExchangeWrite {
  bool ok = false;  // every record was written
  QByteArray bytes;
  // When not ok: the index of the first record GBK can't hold (bytes is then empty).
  int unencodable = -1;
};
ExchangeWrite EncodeExchangeFile(const std::vector<ExchangeRecord>& records);

// The largest file the import takes, and the most characters one article may have (category, title
// and text with its line breaks).
constexpr qint64 kMaxExchangeFileBytes = 64LL * 1024 * 1024;
constexpr qsizetype kMaxArticleCharacters = 200'000;

struct ExchangeRead {
  // Every record of the file (texts with CR LF after every line); none when the file has a fault.
  std::vector<ExchangeRecord> records;
  // 0 when the whole file was read; else the 1-based line of the first fault and what is wrong there.
  int errorLine = 0;
  QString error;
};
// Reads the whole file; a file with any fault gives no records at all.
ExchangeRead DecodeExchangeFile(const QByteArray& bytes);

}  // namespace morva
