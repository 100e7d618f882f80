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

class ExchangeReader;

class ReaderWindow;

class LibraryPage : public TControl {
  Q_OBJECT
 public:
  explicit LibraryPage(QWidget* parent);

  // Where the reader window comes from: the shell makes it when the first article is opened.
  void UseReaderWindow(std::function<ReaderWindow*()> reader) { readerWindow_ = std::move(reader); }

  // Builds the tree again from the stored categories and articles.
  void LoadLibraryTree();
  // The same, keeping the ticks and the open categories where their nodes still are.
  void ReloadLibraryTree();

  bool IsTreeNodeChecked(TTreeNode* node) const { return libraryTree_->Checked(node); }
  void SetTreeNodeChecked(TTreeNode* node, bool checked) { libraryTree_->SetChecked(node, checked); }
  void SetTreeNodeCheckedRecursive(TTreeNode* node, bool checked);

  enum class ExportResult { Written, NothingTicked, Refused, OverLimit, Unreadable, WriteFailed, Stopped };
  // Writes the ticked articles to the file, a few at a time with the bar showing, and reads the file
  // back as the import would before it is put in place. Refused: an article holds what the file could
  // not carry back (see CheckArticle), or would come back otherwise; refusal names it and where that
  // is. OverLimit: the file would hold more articles or bytes than the import takes; refusal names the
  // limit. Unreadable: a ticked article has no row of that category and title; refusal names it.
  // Stopped: the program is ending. In none of these is the file touched.
  ExportResult ExportCheckedArticles(const QString& fileName, QString* refusal = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Build();
  void Bind();
  // The page's handlers.
  void NewItem();
  void RenameItem();
  void DeleteItem();
  void NewArticle();
  void ExportToFile();
  void ImportFromFile();
  void ShowSelectedArticle();
  void StoreEditedName(TTreeNode* node, const QString& text);
  void TickBranch(TTreeNode* node);
  void CountCharacters();
  void SaveEditedArticle();
  void ReadInPageView();
  void ReadInFollowView();
  // Stores a node's row: a category's name (and its articles' category name) or an article's title.
  // create: a node that has no row yet gets one. False when no row matched.
  bool SaveLibraryNode(TTreeNode* node, const QString& oldName, bool create);
  TTreeNode* Root() const { return libraryTree_->TopCount() > 0 ? libraryTree_->Top(0) : nullptr; }
  // Opens the editor's text in the reader window's page or follow view; an empty editor is refused.
  void OpenReader(bool inFollowView);
  // Reads, checks and stores the file's articles a piece at a time, the progress bar showing; gives
  // the message that ends the import.
  QString ImportArticles(const QString& fileName);
  // Stores the `count` articles of a checked file, read again from its start, in one transaction;
  // false when the database refused them (then nothing is stored).
  bool StoreImported(ExchangeReader& reader, int count);
  std::function<ReaderWindow*()> readerWindow_;

  TToolBar* toolBar_;
  TToolButton* newItemButton_;
  TToolButton* renameButton_;
  TToolButton* deleteButton_;
  TToolButton* newArticleButton_;
  TToolButton* exportButton_;
  TToolButton* importButton_;
  TTreeView* libraryTree_;
  TPanel* editorPanel_;
  TEdit* titleEdit_;
  TLabel* categoryLabel_;
  TLabel* charCountLabel_;
  TMemo* articleEditor_;
  TSpeedButton* saveButton_;
  TSpeedButton* pageReadButton_;
  TSpeedButton* followReadButton_;
  // Shown while an export or an import runs.
  TProgressBar* exchangeProgress_;
};

}  // namespace morva
