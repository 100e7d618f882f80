// What the library page's tests share: a fresh database and the page in a window of its own size.
#pragma once

#include "platform/database.h"
#include "platform/forms.h"
#include "platform/tree_view.h"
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
  // The text of the last message box the page showed.
  QString LastMessage() const { return dialogs.asked.empty() ? QString() : dialogs.asked.back().text; }

  TForm* host = nullptr;
  LibraryPage* page = nullptr;
};

}  // namespace morva::test
