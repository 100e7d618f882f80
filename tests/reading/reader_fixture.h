// The reader window as the program makes it, opened by the library page in one of its views.
#pragma once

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
    reader->followView.panel->SetVisible(false);
    reader->pageView.panel->SetVisible(true);
  }
  void ShowFollowView() {
    reader->Show();
    reader->pageView.panel->SetVisible(false);
    reader->followView.panel->SetVisible(true);
  }
  void OpenPages(const QString& text) {
    ShowPageView();
    reader->FArticleText = text;
    reader->FStopRequested = false;
    reader->LoadText(text);
  }
  void OpenFollow(const QString& text) {
    ShowFollowView();
    reader->FArticleText = text;
    reader->FStopRequested = false;
    reader->ResetFollowView();
  }
  // An article of about `pages` pages in the current layout.
  QString Article(double pages) {
    const QString probe = QStringLiteral("阅读是一种能力，快速阅读更是一种可以练成的本领。");
    OpenPages(probe);
    const int chars = int(reader->FCharsPerLine * reader->FLinesPerColumn * reader->ColumnCount() * pages);
    QString text;
    while (text.size() < chars) text += probe;
    return text.left(chars);
  }
  int Beeps() const { return int(audio.events.count("effect:mybeep")); }
  bool Lit(TRichEdit* column, int line) const {
    return column->LineCount() > line && column->CharColor(line, 0) == FromQColor(ToQColor(reader->highlightColorBox->Selected()));
  }

  ReaderWindow* reader = nullptr;
};

}  // namespace morva::test
