// The library page's exchange of ticked articles with .epp files.
#include <QFile>
#include <QProgressBar>
#include <QSaveFile>
#include <algorithm>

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

// What keeps the file from being written as a whole: a limit of the import, named, or a first category
// whose code the import would take for a byte-order mark.
QString FileRefusal(ExchangeWrite::FileFault fault, const ExchangeRecord& first) {
  switch (fault) {
    case ExchangeWrite::FileFault::TooManyRecords: return QStringLiteral("导出的文章超过%1万篇").arg(kMaxExchangeRecords / 10000);
    case ExchangeWrite::FileFault::TooManyBytes: return QStringLiteral("导出的文件将超过%1MB").arg(kMaxExchangeFileBytes / (1024 * 1024));
    case ExchangeWrite::FileFault::StartsAsMark:
      return QStringLiteral("文章《%1》所属的类别“%2”的开头会被误认作文件的编码标记").arg(first.title, first.category);
    case ExchangeWrite::FileFault::None: break;
  }
  return {};
}
}  // namespace

LibraryPage::ExportResult LibraryPage::ExportCheckedArticles(const QString& fileName, QString* refusal) {
  std::vector<ExchangeRecord> records;
  std::vector<int> places;  // each record's place among its category's articles, from 1
  TTreeNode* root = Root();
  for (int c = 0; c < TTreeView::ChildCount(root); ++c) {
    TTreeNode* category = TTreeView::Child(root, c);
    for (int a = 0; a < TTreeView::ChildCount(category); ++a) {
      TTreeNode* article = TTreeView::Child(category, a);
      if (!IsTreeNodeChecked(article)) continue;
      bool found = false;
      const QString text = LoadArticle(AppDb(), TTreeView::Text(category), TTreeView::Text(article), nullptr, &found);
      if (!found) continue;
      records.push_back({TTreeView::Text(category), TTreeView::Text(article), text});
      places.push_back(a + 1);
    }
  }
  if (records.empty()) return ExportResult::NothingTicked;
  const ExchangeWrite out = EncodeExchangeFile(records);
  if (out.fileFault != ExchangeWrite::FileFault::None) {
    if (refusal) *refusal = FileRefusal(out.fileFault, records[0]);
    return out.fileFault == ExchangeWrite::FileFault::StartsAsMark ? ExportResult::Refused : ExportResult::OverLimit;
  }
  if (!out.ok) {
    if (refusal) *refusal = Refusal(records[size_t(out.refused)], places[size_t(out.refused)], out.fault);
    return ExportResult::Refused;
  }
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly) || file.write(out.bytes) != out.bytes.size() || !file.commit()) return ExportResult::WriteFailed;
  return ExportResult::Written;
}

void LibraryPage::ExportToFile() {
  const QString fileName = ChooseFile(EppRequest(QStringLiteral("导出文章"), QStringLiteral("导出文章.epp"), true));
  if (fileName.isEmpty()) return;
  QString refusal;
  switch (ExportCheckedArticles(fileName, &refusal)) {
    case ExportResult::Written: return Tell(QStringLiteral("导出文章成功!"));
    case ExportResult::NothingTicked: return Tell(QStringLiteral("导出文章失败!请检查导出文件数量,保存路径！"));
    case ExportResult::Refused: return Tell(QStringLiteral("导出文章失败!%1，请修改后再导出。").arg(refusal));
    case ExportResult::OverLimit: return Tell(QStringLiteral("导出文章失败!%1，请分批导出。").arg(refusal));
    case ExportResult::WriteFailed:
      return Tell(QStringLiteral("导出文章失败!无法写入文件：%1").arg(fileName));
  }
}

void LibraryPage::ImportFromFile() {
  const QString fileName = ChooseFile(EppRequest(QStringLiteral("导入文章"), QStringLiteral("*.epp"), false));
  if (fileName.isEmpty()) return;
  importProgress_->SetVisible(true);
  const QString message = ImportArticles(fileName);
  importProgress_->SetVisible(false);
  // What the learner pressed during the import is dropped, so that it can't answer the message.
  Scheduler::Instance().ProcessMessages(false);
  Tell(message);
}

namespace {
// A long job's turn of the event loop: the window is painted, the learner's input dropped.
void LetTheWindowGoOn() { Scheduler::Instance().ProcessMessages(false); }

QString Refused(const QString& why) { return QStringLiteral("导入文章失败!%1，没有导入任何文章。").arg(why); }
constexpr qint64 kReadBytes = 1024 * 1024;  // read at a time
}  // namespace

QString LibraryPage::ImportArticles(const QString& fileName) {
  // Reading the file and looking it through, then storing its articles: the bar moves from the start.
  QProgressBar* bar = importProgress_->Bar();
  bar->setFormat(QStringLiteral("正在读取文件 %p%"));
  importProgress_->SetMax(1000);
  importProgress_->SetPosition(0);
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
    importProgress_->SetPosition(1000 * std::min(bytes.size(), expected) / (3 * expected));
    LetTheWindowGoOn();
  }
  if (bytes.size() > kMaxExchangeFileBytes) return tooLarge;  // a file that grew, or one whose size isn't told
  ExchangeReader reader(bytes);
  while (reader.Step()) {
    importProgress_->SetPosition(1000 / 3 + 2000 * reader.Done() / (3 * std::max<qint64>(reader.Total(), 1)));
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
  importProgress_->Bar()->setFormat(QStringLiteral("正在导入 %v/%m 篇"));
  importProgress_->SetMax(count);
  importProgress_->SetPosition(0);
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
      importProgress_->SetPosition(stored);
      LetTheWindowGoOn();
    }
    tx.Commit();
  } catch (const DbError&) {
    return false;
  }
  return true;
}

}  // namespace morva
