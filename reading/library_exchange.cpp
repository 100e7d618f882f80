// The library page's exchange of ticked articles with .epp files.
#include <QFile>
#include <QProgressBar>
#include <QSaveFile>
#include <algorithm>
#include <optional>

#include "course/course_state.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/scheduler.h"
#include "reading/exchange_file.h"
#include "reading/library_page.h"
#include "reading/library_store.h"

namespace morva {

namespace {
const QString kCaption = QStringLiteral("温馨提示");
void Tell(const QString& text) { MessageBox(text, kCaption, MB_OK | MB_ICONINFORMATION); }
FileRequest EppRequest(const QString& title, const QString& fileName, bool save) {
  return {title, QStringLiteral("EPP格式|*.epp"), QStringLiteral("epp"), fileName, save};
}

// What keeps the article out of the file, naming the article (an untitled one by its place in its
// category) and where the fault is: its category, its title or its text.
QString Refusal(const ExchangeRecord& r, int place, ArticleCheck check) {
  const QString article = QStringLiteral("文章《%1》").arg(r.title);
  const QString unwritable = QStringLiteral("含有导出文件无法保存的字符");
  const QString longName = QStringLiteral("超过%1字").arg(kMaxNameCharacters);
  switch (check.part) {
    case ArticlePart::Category:
      switch (check.fault) {
        case ArticleFault::Empty: return article + QStringLiteral("所属的类别没有名称");
        case ArticleFault::TooLong: return article + QStringLiteral("所属的类别名称") + longName;
        default: return article + QStringLiteral("所属的类别“%1”").arg(r.category) + unwritable;
      }
    case ArticlePart::Title:
      switch (check.fault) {
        case ArticleFault::Empty: return QStringLiteral("类别“%1”中的第%2篇文章没有标题").arg(r.category).arg(place);
        case ArticleFault::TooLong: return article + QStringLiteral("的标题") + longName;
        default: return article + QStringLiteral("的标题") + unwritable;
      }
    case ArticlePart::Text: break;
  }
  if (check.fault == ArticleFault::TooLong) return article + QStringLiteral("超过%1万字").arg(kMaxArticleCharacters / 10000);
  return article + unwritable;
}

// What keeps the file from being written as a whole: a limit of the import, named; a first category
// whose code the import would take for a byte-order mark; or an article the import would read otherwise.
QString FileRefusal(ExchangeWrite::FileFault fault, const QString& category, const QString& title) {
  switch (fault) {
    case ExchangeWrite::FileFault::TooManyRecords: return QStringLiteral("导出的文章超过%1万篇").arg(kMaxExchangeRecords / 10000);
    case ExchangeWrite::FileFault::TooManyBytes: return QStringLiteral("导出的文件将超过%1MB").arg(kMaxExchangeFileBytes / (1024 * 1024));
    case ExchangeWrite::FileFault::StartsAsMark:
      return QStringLiteral("文章《%1》所属的类别“%2”的开头会被误认作文件的编码标记").arg(title, category);
    case ExchangeWrite::FileFault::ReadsBackChanged:
      return QStringLiteral("类别“%1”中的文章《%2》导出后再导入会与原文不同").arg(category, title);
    case ExchangeWrite::FileFault::None: break;
  }
  return {};
}

// A long job's turn of the event loop: the window is painted, the learner's input dropped. False when
// the program is ending meanwhile (its window was closed): the job stops there.
bool LetTheWindowGoOn() {
  Scheduler::Instance().ProcessMessages(false);
  return !Scheduler::Instance().Terminated();
}

// The bar shows while a job runs, however it ends.
struct BarShown {
  explicit BarShown(TProgressBar* bar, const QString& format) : bar(bar) {
    bar->Bar()->setFormat(format);
    bar->SetPosition(0);
    bar->SetVisible(true);
  }
  ~BarShown() { bar->SetVisible(false); }
  TProgressBar* bar;
};

// Characters and articles between two turns of the event loop in an export.
constexpr qsizetype kExportTurnCharacters = 256 * 1024;
constexpr int kExportTurnArticles = 256;
constexpr qsizetype kWriteBytes = 4 * 1024 * 1024;  // written at a time
}  // namespace

LibraryPage::ExportResult LibraryPage::ExportCheckedArticles(const QString& fileName, QString* refusal) {
  const auto refuse = [&](const QString& why) {
    if (refusal) *refusal = why;
  };
  // The ticked articles as the tree has them, counted before any text is read.
  struct Ticked {
    QString category, title;
    int place;  // among its category's articles, from 1
  };
  std::vector<Ticked> ticked;
  TTreeNode* root = Root();
  for (int c = 0; c < TTreeView::ChildCount(root); ++c) {
    TTreeNode* category = TTreeView::Child(root, c);
    for (int a = 0; a < TTreeView::ChildCount(category); ++a) {
      TTreeNode* article = TTreeView::Child(category, a);
      if (IsTreeNodeChecked(article)) ticked.push_back({TTreeView::Text(category), TTreeView::Text(article), a + 1});
    }
  }
  if (ticked.empty()) return ExportResult::NothingTicked;
  if (ticked.size() > size_t(kMaxExchangeRecords)) {
    refuse(FileRefusal(ExchangeWrite::FileFault::TooManyRecords, {}, {}));
    return ExportResult::OverLimit;
  }

  // The articles read, checked and encoded one by one, the bar counting them.
  BarShown shown(exchangeProgress_, QStringLiteral("正在导出 %v/%m 篇"));
  exchangeProgress_->SetMax(qint64(ticked.size()));
  if (!LetTheWindowGoOn()) return ExportResult::Stopped;
  ExchangeWriter writer;  // record i is ticked article i
  qsizetype characters = 0;
  int articles = 0;
  std::optional<ReadTransaction> reading;  // the articles between two turns read as one
  for (size_t i = 0; i < ticked.size(); ++i) {
    const Ticked& t = ticked[i];
    if (!reading) reading.emplace(AppDb());
    bool found = false;
    const ExchangeRecord record{t.category, t.title, LoadArticle(AppDb(), t.category, t.title, nullptr, &found)};
    if (!found) {  // every ticked article is written, or none
      refuse(QStringLiteral("无法读取类别“%1”中的文章《%2》").arg(t.category, t.title));
      return ExportResult::Unreadable;
    }
    if (!writer.Add(record)) {
      const ExchangeWrite out = writer.Result();
      if (out.fileFault != ExchangeWrite::FileFault::None) {
        refuse(FileRefusal(out.fileFault, t.category, t.title));
        return ExportResult::OverLimit;
      }
      refuse(Refusal(record, t.place, out.fault));
      return ExportResult::Refused;
    }
    characters += record.text.size();
    if (characters >= kExportTurnCharacters || ++articles >= kExportTurnArticles) {
      characters = articles = 0;
      reading.reset();
      exchangeProgress_->SetPosition(qint64(i + 1));
      if (!LetTheWindowGoOn()) return ExportResult::Stopped;
    }
  }
  reading.reset();

  // The file read back as the import reads it.
  exchangeProgress_->Bar()->setFormat(QStringLiteral("正在检查导出的文件 %p%"));
  exchangeProgress_->SetMax(1000);
  exchangeProgress_->SetPosition(0);
  while (writer.ReadBack()) {
    exchangeProgress_->SetPosition(1000 * writer.ReadBackDone() / std::max<qint64>(writer.ReadBackTotal(), 1));
    if (!LetTheWindowGoOn()) return ExportResult::Stopped;
  }
  const ExchangeWrite out = writer.Result();
  if (!out.ok) {
    const Ticked& t = ticked[size_t(std::max(out.refused, 0))];
    refuse(out.fileFault == ExchangeWrite::FileFault::None ? Refusal({t.category, t.title, {}}, t.place, out.fault)
                                                           : FileRefusal(out.fileFault, t.category, t.title));
    return ExportResult::Refused;
  }

  // Written beside the chosen name and put in its place at the end: a write that fails or stops leaves
  // the file as it was.
  exchangeProgress_->Bar()->setFormat(QStringLiteral("正在写入文件 %p%"));
  exchangeProgress_->SetMax(std::max<qint64>(out.bytes.size(), 1));
  exchangeProgress_->SetPosition(0);
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly)) return ExportResult::WriteFailed;
  for (qsizetype at = 0; at < out.bytes.size(); at += kWriteBytes) {
    const qsizetype size = std::min(kWriteBytes, out.bytes.size() - at);
    if (file.write(out.bytes.constData() + at, size) != size) return ExportResult::WriteFailed;
    exchangeProgress_->SetPosition(at + size);
    if (!LetTheWindowGoOn()) return ExportResult::Stopped;
  }
  return file.commit() ? ExportResult::Written : ExportResult::WriteFailed;
}

void LibraryPage::ExportToFile() {
  const QString fileName = ChooseFile(EppRequest(QStringLiteral("导出文章"), QStringLiteral("导出文章.epp"), true));
  if (fileName.isEmpty()) return;
  QString refusal;
  const ExportResult result = ExportCheckedArticles(fileName, &refusal);
  // What the learner pressed during the export is dropped, so that it can't answer the message.
  Scheduler::Instance().ProcessMessages(false);
  switch (result) {
    case ExportResult::Written: return Tell(QStringLiteral("导出文章成功!"));
    case ExportResult::NothingTicked: return Tell(QStringLiteral("导出文章失败!请检查导出文件数量,保存路径！"));
    case ExportResult::Refused: return Tell(QStringLiteral("导出文章失败!%1，请修改后再导出。").arg(refusal));
    case ExportResult::OverLimit: return Tell(QStringLiteral("导出文章失败!%1，请分批导出。").arg(refusal));
    case ExportResult::Unreadable: return Tell(QStringLiteral("导出文章失败!%1，没有导出任何文章。").arg(refusal));
    case ExportResult::WriteFailed:
      return Tell(QStringLiteral("导出文章失败!无法写入文件：%1").arg(fileName));
    case ExportResult::Stopped: return;  // the program is ending
  }
}

void LibraryPage::ImportFromFile() {
  const QString fileName = ChooseFile(EppRequest(QStringLiteral("导入文章"), QStringLiteral("*.epp"), false));
  if (fileName.isEmpty()) return;
  exchangeProgress_->SetVisible(true);
  const QString message = ImportArticles(fileName);
  exchangeProgress_->SetVisible(false);
  ReloadLibraryTree();  // what the library holds now, whether the import stored its articles or not
  // What the learner pressed during the import is dropped, so that it can't answer the message.
  Scheduler::Instance().ProcessMessages(false);
  Tell(message);
}

namespace {
QString Refused(const QString& why) { return QStringLiteral("导入文章失败!%1，没有导入任何文章。").arg(why); }
constexpr qint64 kReadBytes = 1024 * 1024;  // read at a time
}  // namespace

QString LibraryPage::ImportArticles(const QString& fileName) {
  // Reading the file and looking it through, then storing its articles: the bar moves from the start.
  QProgressBar* bar = exchangeProgress_->Bar();
  bar->setFormat(QStringLiteral("正在读取文件 %p%"));
  exchangeProgress_->SetMax(1000);
  exchangeProgress_->SetPosition(0);
  LetTheWindowGoOn();
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("导入文章失败!无法读取文件：%1").arg(fileName);
  const QString tooLarge = Refused(QStringLiteral("文件超过%1MB").arg(kMaxExchangeFileBytes / (1024 * 1024)));
  if (file.size() > kMaxExchangeFileBytes) return tooLarge;
  // Reading the file fills the first third of the bar, looking it through the rest.
  const qint64 expected = std::clamp<qint64>(file.size(), 1, kMaxExchangeFileBytes);
  QByteArray bytes;
  bytes.reserve(expected + 1);
  while (bytes.size() <= kMaxExchangeFileBytes) {
    const QByteArray piece = file.read(std::min<qint64>(kReadBytes, kMaxExchangeFileBytes + 1 - bytes.size()));
    if (piece.isEmpty()) break;
    bytes += piece;
    exchangeProgress_->SetPosition(1000 * std::min(bytes.size(), expected) / (3 * expected));
    LetTheWindowGoOn();
  }
  if (bytes.size() > kMaxExchangeFileBytes) return tooLarge;  // a file that grew, or one whose size isn't told
  ExchangeReader reader(bytes);
  while (reader.Step()) {
    exchangeProgress_->SetPosition(1000 / 3 + 2000 * reader.Done() / (3 * std::max<qint64>(reader.Total(), 1)));
    LetTheWindowGoOn();
  }
  if (reader.Failed()) {
    return QStringLiteral("导入文章失败!请检查导入文件格式！第%1行：%2。没有导入任何文章。").arg(reader.ErrorLine()).arg(reader.Error());
  }
  const int count = reader.Records();
  reader.Rewind();
  return StoreImported(reader, count) ? QStringLiteral("导入文章成功!") : Refused(QStringLiteral("数据库出错"));
}

bool LibraryPage::StoreImported(ExchangeReader& reader, int count) {
  exchangeProgress_->Bar()->setFormat(QStringLiteral("正在导入 %v/%m 篇"));
  exchangeProgress_->SetMax(count);
  exchangeProgress_->SetPosition(0);
  LetTheWindowGoOn();
  try {
    Database& db = AppDb();
    Transaction tx(db);
    std::vector<ExchangeRecord> records;
    int stored = 0;
    for (bool more = true; more;) {
      records.clear();
      more = reader.Step(&records);
      for (const ExchangeRecord& r : records) {
        AddArticleRow(db, r.category, r.title, r.text);
        if (++stored % 500 == 0) LetTheWindowGoOn();  // a piece of the file may hold thousands
      }
      exchangeProgress_->SetPosition(stored);
      LetTheWindowGoOn();
    }
    tx.Commit();
  } catch (const DbError&) {
    return false;
  }
  return true;
}

}  // namespace morva
