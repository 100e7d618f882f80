// The library page's exchange of ticked articles with .epp files.
#include <QFile>
#include <QSaveFile>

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
}  // namespace

LibraryPage::ExportResult LibraryPage::ExportCheckedArticles(const QString& fileName, QString* failedArticle) {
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
  if (!out.ok) {
    if (failedArticle) {
      // An article without a title is named by its place in the tree.
      const ExchangeRecord& r = records[size_t(out.unencodable)];
      *failedArticle = r.title.isEmpty()
                           ? QStringLiteral("类别“%1”中的第%2篇文章（无标题）").arg(r.category).arg(places[size_t(out.unencodable)])
                           : QStringLiteral("文章《%1》").arg(r.title);
    }
    return ExportResult::Unencodable;
  }
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly) || file.write(out.bytes) != out.bytes.size() || !file.commit()) return ExportResult::WriteFailed;
  return ExportResult::Written;
}

void LibraryPage::ExportToFile() {
  const QString fileName = ChooseFile(EppRequest(QStringLiteral("导出文章"), QStringLiteral("导出文章.epp"), true));
  if (fileName.isEmpty()) return;
  QString article;
  switch (ExportCheckedArticles(fileName, &article)) {
    case ExportResult::Written: return Tell(QStringLiteral("导出文章成功!"));
    case ExportResult::NothingTicked: return Tell(QStringLiteral("导出文章失败!请检查导出文件数量,保存路径！"));
    case ExportResult::Unencodable:
      return Tell(QStringLiteral("导出文章失败!%1含有导出文件无法保存的字符，请修改后再导出。").arg(article));
    case ExportResult::WriteFailed:
      return Tell(QStringLiteral("导出文章失败!无法写入文件：%1").arg(fileName));
  }
}

void LibraryPage::ImportFromFile() {
  const QString fileName = ChooseFile(EppRequest(QStringLiteral("导入文章"), QStringLiteral("*.epp"), false));
  if (fileName.isEmpty()) return;
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return Tell(QStringLiteral("导入文章失败!无法读取文件：%1").arg(fileName));
  const QByteArray bytes = file.read(kMaxExchangeFileBytes + 1);
  if (bytes.size() > kMaxExchangeFileBytes) {
    return Tell(QStringLiteral("导入文章失败!文件超过%1MB，没有导入任何文章。").arg(kMaxExchangeFileBytes / (1024 * 1024)));
  }
  const ExchangeRead in = DecodeExchangeFile(bytes);
  if (in.errorLine > 0) {
    return Tell(QStringLiteral("导入文章失败!请检查导入文件格式！第%1行：%2。没有导入任何文章。").arg(in.errorLine).arg(in.error));
  }
  if (!StoreImported(in.records)) return Tell(QStringLiteral("导入文章失败!数据库出错，没有导入任何文章。"));
  Tell(QStringLiteral("导入文章成功!"));
}

bool LibraryPage::StoreImported(const std::vector<ExchangeRecord>& records) {
  importProgress->SetMax(qint64(records.size()));
  importProgress->SetPosition(0);
  importProgress->SetVisible(true);
  Scheduler& scheduler = Scheduler::Instance();
  scheduler.ProcessMessages(false);
  bool stored = true;
  try {
    Database& db = AppDb();
    Transaction tx(db);
    for (size_t i = 0; i < records.size(); ++i) {
      const ExchangeRecord& r = records[i];
      AddArticleRow(db, r.category, r.title, r.text);
      if (i % 500 == 499) {
        importProgress->SetPosition(qint64(i + 1));
        scheduler.ProcessMessages(false);
      }
    }
    tx.Commit();
  } catch (const DbError&) {
    stored = false;
  }
  importProgress->SetVisible(false);
  return stored;
}

}  // namespace morva
