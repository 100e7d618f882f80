// The article library page: a tree of 全部书籍, its categories and their articles, with check boxes;
// a tool bar to create, rename, delete, export and import; an editor with the article's title, category,
// character count and text; and the two ways into the reader window. The tree is rebuilt each time the
// page is shown.
#pragma once

#include <functional>
#include <vector>

#include "platform/containers.h"
#include "platform/controls.h"
#include "platform/progress_bar.h"
#include "platform/text_edit.h"
#include "platform/tree_view.h"

namespace morva {

struct ExchangeRecord;

class TForm6;

class LibraryPage : public TControl {
  Q_OBJECT
 public:
  explicit LibraryPage(QWidget* parent);

  // Where the reader window comes from: the shell makes it when the first article is opened.
  void UseReaderWindow(std::function<TForm6*()> reader) { readerWindow_ = std::move(reader); }

  // The page's handlers, by the names of its controls.
  void LoadLibraryTree();
  void ToolButton10Click();  // 新建项目
  void ToolButton11Click();  // 修改名字
  void ToolButton12Click();  // 删除项目
  void ToolButton21Click();  // 新建文章
  void ToolButton13Click();  // 导出文章
  void ToolButton15Click();  // 导入文章
  void TreeView1Click();
  void TreeView1Edited(TTreeNode* node, const QString& text);
  void TreeView1CheckChange(TTreeNode* node);
  void Memo1Change();
  void SpeedButton4Click();  // 保存
  void SpeedButton5Click();  // 在线阅读
  void SpeedButton6Click();  // 跟式阅读

  // Stores a node's row: a category's name (and its articles' category name) or an article's title.
  // create: a node that has no row yet gets one. False when no row matched.
  bool SaveLibraryNode(TTreeNode* node, const QString& oldName, bool create);
  bool IsTreeNodeChecked(TTreeNode* node) const { return TreeView1->Checked(node); }
  void SetTreeNodeChecked(TTreeNode* node, bool checked) { TreeView1->SetChecked(node, checked); }
  void SetTreeNodeCheckedRecursive(TTreeNode* node, bool checked);

  enum class ExportResult { Written, NothingTicked, Unencodable, WriteFailed };
  // Writes the ticked articles to the file; for Unencodable, failedTitle names the article.
  ExportResult ExportCheckedArticles(const QString& fileName, QString* failedTitle = nullptr);

  TToolBar* ToolBar3;
  TToolButton* ToolButton10;
  TToolButton* ToolButton11;
  TToolButton* ToolButton12;
  TToolButton* ToolButton21;
  TToolButton* ToolButton13;
  TToolButton* ToolButton15;
  TTreeView* TreeView1;
  TPanel* Panel6;
  TEdit* Edit1;
  TLabel* Label4;
  TLabel* Label2;
  TMemo* Memo1;
  TSpeedButton* SpeedButton4;
  TSpeedButton* SpeedButton5;
  TSpeedButton* SpeedButton6;
  // Shown while an import stores its articles.
  TProgressBar* importProgress;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Build();
  void Bind();
  TTreeNode* Root() const { return TreeView1->TopCount() > 0 ? TreeView1->Top(0) : nullptr; }
  bool OpenReader(bool followView);
  // Stores the imported articles in one transaction, showing the progress; false when the database
  // refused them (then nothing is stored).
  bool StoreImported(const std::vector<ExchangeRecord>& records);
  std::function<TForm6*()> readerWindow_;
};

}  // namespace morva
