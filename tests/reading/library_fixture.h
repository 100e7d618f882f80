// What the library page's tests share: a fresh database and the page in a window of its own size.
#pragma once

#include <QFile>
#include <gtest/gtest.h>
#include <vector>

#include "platform/database.h"
#include "platform/forms.h"
#include "platform/tree_view.h"
#include "reading/exchange_file.h"
#include "reading/library_page.h"
#include "shell/globals.h"
#include "tests/support/harness.h"

namespace morva::test {

class LibraryFixture : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    UseFreshDatabase();
    host = new TForm(nullptr, "Host");
    host->SetClientSize(864, 405);
    page = new LibraryPage(host);
  }
  void TearDown() override {
    delete host;
    CloseAppDb();
    ProgramTest::TearDown();
  }
  TTreeView* Tree() const { return Find<TTreeView>(page, "libraryTree"); }
  TTreeNode* Root() { return Tree()->Top(0); }
  TTreeNode* Node(int category, int article = -1) {
    TTreeNode* c = TTreeView::Child(Root(), category);
    return article < 0 ? c : TTreeView::Child(c, article);
  }
  // A click on a node's text, the node scrolled into view first.
  void Pick(TTreeNode* node) {
    Tree()->Select(node);
    ClickAt(Tree(), Tree()->NodeRect(node).center());
  }
  // A click on the check box at the start of a shown node's row.
  void ClickCheckBox(TTreeNode* node) {
    const QRect row = Tree()->NodeRect(node);
    ClickAt(Tree(), QPoint(row.left() + 8, row.center().y()));
  }
  // The article's category opened by a click on its arrow, then a click on the article's check box.
  void TickArticle(int category, int article) {
    if (!Tree()->Expanded(Node(category))) {
      const QRect row = Tree()->NodeRect(Node(category));
      ClickAt(Tree(), QPoint(row.left() - 10, row.center().y()));
    }
    ClickCheckBox(Node(category, article));
  }
  // The file made to hold just these bytes.
  static void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
  }
  // What the file holds; nothing when there is no such file.
  static QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // The records of a file as the import's reader takes them, which must take it whole; none when there is
  // no such file.
  static std::vector<ExchangeRecord> ReadExchangeFile(const QString& path) {
    std::vector<ExchangeRecord> records;
    ExchangeReader reader(ReadFile(path));
    while (reader.Step(&records)) {
    }
    EXPECT_FALSE(reader.Failed()) << reader.Error().toStdString();
    return records;
  }
  // The text of the last message box the page showed.
  QString LastMessage() const { return dialogs.asked.empty() ? QString() : dialogs.asked.back().text; }

  TForm* host = nullptr;
  LibraryPage* page = nullptr;
};

}  // namespace morva::test
