// The reader's font and colour choices as the learner makes them: the font dialog's whole font in both
// views, kept for the next run, and a page turned by hand that can be read with every colour scheme.
#include <gtest/gtest.h>

#include "tests/reading/reader_fixture.h"

namespace morva::test {
namespace {

class ReaderChoicesTest : public ReaderWindowTest {
 protected:
  // The program's next run: the window made again from the stored settings.
  void Recreate() {
    delete reader;
    reader = nullptr;
    Create();
  }
  // Every line of every column in use can be told from the page: it is in the highlight colour, which
  // differs from the background.
  void ExpectWholePageShown(const char* after) {
    SCOPED_TRACE(after);
    EXPECT_NE(Find<TColorBox>(reader, "highlightColorBox")->Selected(), Find<TColorBox>(reader, "pageBackgroundBox")->Selected());
    int lines = 0;
    for (int k = 0; k < reader->ColumnCount(); ++k) {
      TRichEdit* col = Column(size_t(k));
      for (int line = 0; line < col->LineCount(); ++line) {
        if (col->LineText(line).isEmpty()) continue;
        ++lines;
        EXPECT_TRUE(Lit(col, line)) << "column " << k << " line " << line;
      }
    }
    EXPECT_GE(lines, reader->LinesPerColumn()) << "at least a column's worth of text";
  }
};

QFont DialogFont(const char* family, int points, bool bold, bool italic) {
  QFont font{QString::fromUtf8(family)};
  font.setPointSize(points);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

TEST_F(ReaderChoicesTest, TheFontDialogsWholeFontIsUsedInBothViewsAndKeptForTheNextRun) {
  Create();
  const QString text = Article(3);
  const int charsPerLine = reader->CharsPerColumnLine();

  // 60 points at 96 dpi are 80 pixels; 30 points are 40.
  dialogs.fonts = {DialogFont("Noto Serif CJK SC", 60, true, false)};
  Click(Find<TButton>(reader, "pageViewFontButton"));
  ASSERT_EQ(dialogs.fontRequests.size(), 1u);
  EXPECT_EQ(dialogs.fontRequests[0].pixelSize(), 64) << "the dialog starts with the columns' font (大字号)";
  for (TRichEdit* col : Columns()) {
    EXPECT_EQ(col->font().pixelSize(), 80);
    EXPECT_EQ(col->font().family(), "Noto Serif CJK SC");
    EXPECT_TRUE(col->font().bold());
  }
  EXPECT_LT(reader->CharsPerColumnLine(), charsPerLine) << "the page is set again in the larger font";
  OpenPages(text);
  EXPECT_EQ(Column(0)->font().pixelSize(), 80) << "opening an article keeps the chosen size";

  OpenFollow(text);
  dialogs.fonts = {DialogFont("Noto Sans CJK SC", 30, false, true)};
  Click(Find<TButton>(reader, "followViewFontButton"));
  EXPECT_EQ(Find<TRichEdit>(reader, "followBox")->font().pixelSize(), 40);
  EXPECT_TRUE(Find<TRichEdit>(reader, "followBox")->font().italic());
  EXPECT_GE(reader->LineHeight(), 40) << "the box is measured in the new font";

  Recreate();
  EXPECT_EQ(Column(0)->font().pixelSize(), 80);
  EXPECT_EQ(Column(0)->font().family(), "Noto Serif CJK SC");
  EXPECT_TRUE(Column(0)->font().bold());
  EXPECT_EQ(Find<TRichEdit>(reader, "followBox")->font().pixelSize(), 40);
  EXPECT_EQ(Find<TRichEdit>(reader, "followBox")->font().family(), "Noto Sans CJK SC");
  EXPECT_TRUE(Find<TRichEdit>(reader, "followBox")->font().italic());

  // A size picked from the size list afterwards is the one kept, in the chosen face.
  OpenPages(text);
  Wheel(Find<TComboBox>(reader, "fontSizeBox"), -2);  // 大字号 -> 小字号 (16 points)
  EXPECT_EQ(Find<TComboBox>(reader, "fontSizeBox")->ItemIndex(), 0);
  Recreate();
  EXPECT_EQ(Column(0)->font().pixelSize(), 21);
  EXPECT_EQ(Column(0)->font().family(), "Noto Serif CJK SC");

  // A cancelled dialog changes nothing.
  OpenPages(text);
  Click(Find<TButton>(reader, "pageViewFontButton"));
  EXPECT_EQ(Column(0)->font().pixelSize(), 21);
}

TEST_F(ReaderChoicesTest, PagesTurnedByHandShowWholeWithTheDefaultColours) {
  Create();
  const QString text = Article(3.5);
  ASSERT_EQ(Find<TComboBox>(reader, "pageSchemeBox")->Text(), "默认颜色");
  OpenPages(text);
  Wheel(Find<TComboBox>(reader, "pagingModeBox"), 1);  // 手动翻页模式
  ASSERT_EQ(Find<TComboBox>(reader, "pagingModeBox")->ItemIndex(), 1);
  ExpectWholePageShown("manual paging chosen");
  OpenPages(text);  // the next article opens in manual paging
  ExpectWholePageShown("an article opened");
  RenderToPng(reader, "reader_manual_default_colours.png");
  Wheel(Find<TComboBox>(reader, "pageLayoutBox"), 1);  // 报刊模式
  ASSERT_EQ(reader->ColumnCount(), 2);
  ExpectWholePageShown("two columns chosen");
  Wheel(Find<TComboBox>(reader, "highlightModeBox"), 1);
  ExpectWholePageShown("a highlight mode chosen");
  Click(Find<TButton>(reader, "nextPageButton"));
  EXPECT_GT(reader->PageStartLine(), 0);
  ExpectWholePageShown("the next page");
  RenderToPng(reader, "reader_manual_default_colours_two_columns.png");

  // System paging keeps its preview: the normal colour is the background's, the first step is lit.
  Wheel(Find<TComboBox>(reader, "pagingModeBox"), -1);
  EXPECT_TRUE(Lit(Column(0), 0));
  EXPECT_FALSE(Lit(Column(0), Column(0)->LineCount() - 1));
}

}  // namespace
}  // namespace morva::test
