// The reader window as the program makes it, opened by the library page in one of its views.
#pragma once

#include <array>
#include <string>

#include "platform/colors.h"
#include "reading/reader_window.h"
#include "services/sounds.h"
#include "tests/support/harness.h"

namespace morva::test {

class ReaderWindowTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    LoadSoundEffects();
  }
  void TearDown() override {
    delete reader;
    ProgramTest::TearDown();
  }
  // The window as the program creates it, then opened by the library page in one of its views.
  void Create(int width = 1280, int height = 800) {
    reader = new ReaderWindow();
    reader->FillWorkArea = false;
    reader->SetClientSize(width, height);
    reader->DoCreate();
  }
  // The window open on the page view (or the follow view), as the library opens it, before an article.
  void ShowPageView() {
    reader->Show();
    Find<TPanel>(reader, "followViewPanel")->SetVisible(false);
    Find<TPanel>(reader, "pageViewPanel")->SetVisible(true);
  }
  void ShowFollowView() {
    reader->Show();
    Find<TPanel>(reader, "pageViewPanel")->SetVisible(false);
    Find<TPanel>(reader, "followViewPanel")->SetVisible(true);
  }
  void OpenPages(const QString& text) { reader->OpenArticle(text, false); }
  void OpenFollow(const QString& text) { reader->OpenArticle(text, true); }
  // An article of about `pages` pages in the current layout.
  QString Article(double pages) {
    const QString probe = QStringLiteral("阅读是一种能力，快速阅读更是一种可以练成的本领。");
    OpenPages(probe);
    const int chars = int(reader->CharsPerColumnLine() * reader->LinesPerColumn() * reader->ColumnCount() * pages);
    QString text;
    while (text.size() < chars) text += probe;
    return text.left(chars);
  }
  // The page view's columns, left to right.
  TRichEdit* Column(size_t k) const { return Find<TRichEdit>(reader, ("column" + std::to_string(k + 1)).c_str()); }
  std::array<TRichEdit*, 3> Columns() const { return {Column(0), Column(1), Column(2)}; }
  int Beeps() const { return int(audio.events.count("effect:mybeep")); }
  bool Lit(TRichEdit* column, int line) const {
    return column->LineCount() > line && column->CharColor(line, 0) == FromQColor(ToQColor(Find<TColorBox>(reader, "highlightColorBox")->Selected()));
  }

  ReaderWindow* reader = nullptr;
};

}  // namespace morva::test
