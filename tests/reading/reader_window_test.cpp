// The reader window on the virtual clock: stored settings, the measured page layout, paced page runs
// with pause, close and restart, and follow runs in each placement.
#include <QFontMetricsF>
#include <QImage>
#include <cstdlib>
#include <gtest/gtest.h>

#include "platform/scheduler.h"
#include "reading/reader_window.h"
#include "shell/globals.h"
#include "services/settings.h"
#include "tests/reading/reader_fixture.h"

namespace morva::test {
namespace {

// Settings are written before the window exists, so Create reads them. Values that are not
// numbers, out of range or empty fall back to defaults: 加亮模式 abc gives 4, 阅读模式 9 gives 1, 阅读速率 -1
// gives 3, and an empty 行数 gives 2.
TEST_F(ReaderWindowTest, StoredSettingsComeBackAndBadOnesMeanTheDefaults) {
  struct Case {
    const char* name;
    const char* stored;
    std::function<int(ReaderWindow*)> read;
    int want;
  } cases[] = {
      {"阅读速度", "7", [](ReaderWindow* f) { return Find<TComboBox>(f, "pageSpeedBox")->ItemIndex(); }, 7},
      {"字体大小", "0", [](ReaderWindow* f) { return Find<TComboBox>(f, "fontSizeBox")->ItemIndex(); }, 0},
      {"版面选择", "2", [](ReaderWindow* f) { return Find<TComboBox>(f, "pageLayoutBox")->ItemIndex(); }, 2},
      {"加亮模式", "abc", [](ReaderWindow* f) { return Find<TComboBox>(f, "highlightModeBox")->ItemIndex(); }, 4},
      {"阅读模式", "9", [](ReaderWindow* f) { return Find<TComboBox>(f, "followModeBox")->ItemIndex(); }, 1},
      {"阅读速率", "-1", [](ReaderWindow* f) { return Find<TComboBox>(f, "followSpeedBox")->ItemIndex(); }, 3},
      {"字数", "33", [](ReaderWindow* f) { return Find<TTrackBar>(f, "chunkCharsBar")->Position(); }, 33},
      {"行数", "", [](ReaderWindow* f) { return Find<TTrackBar>(f, "chunkRowsBar")->Position(); }, 2},
      {"节奏音", "0", [](ReaderWindow* f) { return int(Find<TCheckBox>(f, "followBeatBox")->Checked()); }, 0},
  };
  for (const auto& c : cases) WriteSetting(QString::fromUtf8(c.name), QString::fromUtf8(c.stored));
  Create();
  for (const auto& c : cases) EXPECT_EQ(c.read(reader), c.want) << c.name << " = " << c.stored;
  EXPECT_EQ(Find<TLabel>(reader, "chunkCharsLabel")->Caption(), "一共显示33个字");
  EXPECT_EQ(Find<TComboBox>(reader, "pagingModeBox")->ItemIndex(), 0);
  // Speed follows the view set up last: creation ends with the follow speed at index 3, while
  // opening pages switches to the page speed at index 7, 2000 a minute.
  EXPECT_EQ(reader->Speed(), 1200) << "the follow speed was restored last";
  OpenPages(QStringLiteral("文字"));
  EXPECT_EQ(reader->Speed(), 2000) << "the page view paces at its own speed";

  // Choices made after creation are stored at once under the same keys; page speed index 0 is 600
  // a minute.
  ChooseItem(Find<TComboBox>(reader, "pageSpeedBox"), 0);
  Find<TTrackBar>(reader, "chunkRowsBar")->SetPosition(4);
  Find<TCheckBox>(reader, "followBeatBox")->SetChecked(true);
  EXPECT_EQ(ReadSetting("阅读速度"), "0");
  EXPECT_EQ(ReadSetting("行数"), "4");
  EXPECT_EQ(ReadSetting("节奏音"), "1");
  EXPECT_EQ(reader->Speed(), 600);
  // Each list of the page view stores its choice under its own key.
  const std::pair<TComboBox*, const char*> lists[] = {
      {Find<TComboBox>(reader, "fontSizeBox"), "字体大小"}, {Find<TComboBox>(reader, "pageLayoutBox"), "版面选择"}, {Find<TComboBox>(reader, "highlightModeBox"), "加亮模式"}};
  for (const auto& [box, key] : lists) {
    ChooseItem(box, 1);
    EXPECT_EQ(ReadSetting(QString::fromUtf8(key)), "1") << key;
  }
}

// Every size and layout: lines of the page fit their column's width and height, and columns stay apart.
TEST_F(ReaderWindowTest, TheMeasuredLayoutFitsEveryColumn) {
  Create();
  ShowPageView();
  const QString text = QStringLiteral("第一段：快速阅读训练从视幅开始，English words wrap too.\r\n第二段。").repeated(40);
  for (int size = 0; size < 4; ++size) {
    for (int layout = 0; layout < 3; ++layout) {
      ChooseItem(Find<TComboBox>(reader, "fontSizeBox"), size);
      Find<TComboBox>(reader, "pageLayoutBox")->SetItemIndex(layout);
      OpenPages(text);
      SCOPED_TRACE(testing::Message() << "size " << size << " layout " << layout);
      EXPECT_GT(reader->CharsPerColumnLine(), 0);
      EXPECT_GT(reader->LinesPerColumn(), 0);
      for (int k = 0; k < reader->ColumnCount(); ++k) {
        TRichEdit* col = Column(size_t(k));
        EXPECT_TRUE(col->Visible());
        EXPECT_LE(col->LineCount(), reader->LinesPerColumn());
        // A column may cut its last line by up to 8 per cent, the LinesThatFit rule, so only
        // LinesPerColumn − 0.92 line heights must fit.
        EXPECT_LE((reader->LinesPerColumn() - 0.92) * reader->LineHeight(), col->Height());
        const QFontMetricsF metrics(col->font());
        for (int line = 0; line < col->LineCount(); ++line) {
          // Half a pixel of slack allows for the measured advance being fractional while the
          // column width is in whole pixels.
          EXPECT_LE(metrics.horizontalAdvance(col->LineText(line)), col->Width() + 0.5) << col->LineText(line).toStdString();
        }
        if (k > 0) {
          EXPECT_LT(Column(size_t(k - 1))->geometry().right(), col->Left());
        }
      }
      // Columns beyond the layout's count must stay hidden.
      for (int k = reader->ColumnCount(); k < 3; ++k) EXPECT_FALSE(Column(size_t(k))->Visible());
    }
  }
}

TEST_F(ReaderWindowTest, AResizeRelaysTheTextFromThePlaceShown) {
  Create();
  Find<TComboBox>(reader, "pageLayoutBox")->SetItemIndex(0);
  OpenPages(Article(4));
  ASSERT_TRUE(reader->TurnPage(true));
  // offset is the text position of the first character on the page shown before the resize.
  const int offset = reader->WrappedLineStarts()[size_t(reader->PageStartLine())];
  const QString first = Column(0)->LineText(0);
  reader->SetClientSize(900, 700);
  EXPECT_LT(Column(0)->Width(), 1000);
  const int start = reader->WrappedLineStarts()[size_t(reader->PageStartLine())];
  EXPECT_LE(start, offset);
  // After relaying at the new width, the page must start on the line that contains that character,
  // neither after it nor with it pushed off the page.
  EXPECT_GT(start + reader->WrappedLines()[reader->PageStartLine()].size(), offset) << "the page starts with the line that held the old first character";

  ChooseItem(Find<TComboBox>(reader, "fontSizeBox"), 0);
  EXPECT_EQ(ReadSetting("字体大小"), "0");
  const int small = reader->WrappedLineStarts()[size_t(reader->PageStartLine())];
  EXPECT_LE(small, offset);
  EXPECT_GT(small + reader->WrappedLines()[reader->PageStartLine()].size(), offset) << "a new font size keeps the place too";
  // The page is still past the first, so the font change did not send the reader back to the
  // start.
  EXPECT_GT(reader->PageStartLine(), 0);
}

TEST_F(ReaderWindowTest, APageRunLightsEachLineForItsTimeAndTurnsThePages) {
  Create();
  ShowPageView();
  ChooseItem(Find<TComboBox>(reader, "pageSchemeBox"), 1);  // grey scheme: read text stays visible
  ChooseItem(Find<TComboBox>(reader, "pageSpeedBox"), 3);   // 1200 characters a minute
  ChooseItem(Find<TComboBox>(reader, "highlightModeBox"), 4);   // one line a step
  const QString text = Article(2.5);
  OpenPages(text);
  // With one line a step, every group holds HoldMs for one full line. The At callbacks fire on the
  // virtual clock while the restart click below runs the whole article.
  const int hold = HoldMs(1200, reader->CharsPerColumnLine(), false, 1);
  ASSERT_GT(hold, 0);
  const int lines = int(reader->WrappedLines().size());
  int tagAfterFirstPage = -1;
  At(hold / 2, "line 0 lit", [&] {
    EXPECT_TRUE(Lit(Column(0), 0));
    EXPECT_FALSE(Lit(Column(0), 1));
  });
  At(hold + hold / 2, "line 1 lit", [&] {
    EXPECT_FALSE(Lit(Column(0), 0));
    EXPECT_TRUE(Lit(Column(0), 1));
  });
  // Half a hold into the first step after a full column, the page start must have moved on by
  // exactly LinesPerColumn lines.
  At(uint64_t(hold) * reader->LinesPerColumn() + hold / 2, "second page", [&] { tagAfterFirstPage = reader->PageStartLine(); });
  Click(Find<TButton>(reader, "pageViewRestartButton"));
  EXPECT_EQ(tagAfterFirstPage, reader->LinesPerColumn());
  // There is one beep per group and one group per line, and the clock stops exactly when the last
  // hold ends, so the click returns only after the run.
  EXPECT_EQ(Beeps(), lines);
  EXPECT_EQ(Now(), uint64_t(hold) * lines);
  EXPECT_FALSE(reader->PagingRunning());
  // No page follows, so the run stopped on the last page rather than turning past it.
  EXPECT_FALSE(reader->TurnPage(true)) << "the run ended on the last page";
}

TEST_F(ReaderWindowTest, PauseHoldsTheGroupAndReadsItAgainAfterContinue) {
  Create();
  ShowPageView();
  ChooseItem(Find<TComboBox>(reader, "pageSpeedBox"), 3);
  ChooseItem(Find<TComboBox>(reader, "highlightModeBox"), 4);
  OpenPages(Article(0.5));
  const int hold = HoldMs(1200, reader->CharsPerColumnLine(), false, 1);
  At(hold / 2, "pause", [&] { Click(Find<TButton>(reader, "pageViewPauseButton")); });
  At(hold * 5, "still on line 0", [&] {
    EXPECT_EQ(Find<TButton>(reader, "pageViewPauseButton")->Caption(), "继续");
    EXPECT_TRUE(Lit(Column(0), 0));
    EXPECT_EQ(Beeps(), 1);
  });
  At(hold * 6, "continue", [&] { Click(Find<TButton>(reader, "pageViewPauseButton")); });
  At(hold * 6 + hold / 2, "line 0 again", [&] {
    EXPECT_TRUE(Lit(Column(0), 0));
    EXPECT_EQ(Beeps(), 2);
  });
  At(hold * 7 + hold / 2, "line 1", [&] { EXPECT_TRUE(Lit(Column(0), 1)); });
  Click(Find<TButton>(reader, "pageViewRestartButton"));
  EXPECT_EQ(Beeps(), Column(0)->LineCount() + 1);
}

TEST_F(ReaderWindowTest, ClosingEndsTheRunAtOnce) {
  Create();
  OpenPages(Article(2));
  const int hold = HoldMs(reader->Speed(), reader->CharsPerColumnLine(), false, 1);
  At(hold * 3 + 10, "close", [&] { reader->Close(); });
  Click(Find<TButton>(reader, "pageViewRestartButton"));
  EXPECT_EQ(Now(), uint64_t(hold) * 3 + 10);
  EXPECT_EQ(Beeps(), 4);
  EXPECT_EQ(reader->PageStartLine(), 0);
}

TEST_F(ReaderWindowTest, RestartDuringARunEndsItAndRunsOnceFromTheFirstPage) {
  Create();
  ShowPageView();
  ChooseItem(Find<TComboBox>(reader, "highlightModeBox"), 4);
  OpenPages(Article(1.5));
  const int hold = HoldMs(reader->Speed(), reader->CharsPerColumnLine(), false, 1);
  const int lines = int(reader->WrappedLines().size());
  At(uint64_t(hold) * (reader->LinesPerColumn() + 2) + 5, "restart on the second page", [&] {
    ASSERT_GT(reader->PageStartLine(), 0);
    Click(Find<TButton>(reader, "pageViewRestartButton"));  // returns at once: the run in progress ends first
  });
  Click(Find<TButton>(reader, "pageViewRestartButton"));
  EXPECT_EQ(Beeps(), reader->LinesPerColumn() + 3 + lines);
  // The total time is the moment of the inner restart plus one full run of one hold per line.
  EXPECT_EQ(Now(), uint64_t(hold) * (reader->LinesPerColumn() + 2) + 5 + uint64_t(hold) * lines);
}

TEST_F(ReaderWindowTest, ManualPagingShowsTheWholePageInTheHighlightColour) {
  Create();
  OpenPages(Article(2.2));
  ChooseItem(Find<TComboBox>(reader, "pagingModeBox"), 1);
  EXPECT_TRUE(Find<TButton>(reader, "nextPageButton")->Visible());
  EXPECT_FALSE(Find<TButton>(reader, "pageViewRestartButton")->Visible());
  // Each manual turn shows the whole new page lit, down to the last line of the first column.
  Click(Find<TButton>(reader, "nextPageButton"));
  EXPECT_EQ(reader->PageStartLine(), reader->LinesPerColumn());
  EXPECT_TRUE(Lit(Column(0), Column(0)->LineCount() - 1));
  Click(Find<TButton>(reader, "nextPageButton"));
  const int last = reader->PageStartLine();
  Click(Find<TButton>(reader, "nextPageButton"));
  EXPECT_EQ(reader->PageStartLine(), last) << "下一页 on the last page does nothing";
  // Three steps back from the last of three pages go past the first, and the start stays at 0.
  Click(Find<TButton>(reader, "previousPageButton"));
  Click(Find<TButton>(reader, "previousPageButton"));
  Click(Find<TButton>(reader, "previousPageButton"));
  EXPECT_EQ(reader->PageStartLine(), 0);
}

// The follow view: chunks of the chosen size at the placements of each mode, for their time, to the end.
TEST_F(ReaderWindowTest, AFollowRunInEachPlacementShowsEveryChunkForItsTime) {
  Create();
  ShowFollowView();
  ChooseItem(Find<TComboBox>(reader, "followSpeedBox"), 3);  // 1200
  Find<TTrackBar>(reader, "chunkCharsBar")->SetPosition(20);
  Find<TTrackBar>(reader, "chunkRowsBar")->SetPosition(2);
  const QString text = QStringLiteral("快速阅读").repeated(20) + QStringLiteral("\r\n完");  // 81 characters: 5 chunks
  for (int mode = 0; mode < 4; ++mode) {
    SCOPED_TRACE(mode);
    OpenFollow(text);
    // Clearing the recorded sounds makes Beeps count only this mode's run.
    audio.events.clear();
    const uint64_t begin = Now();
    std::vector<QPoint> seen;
    // At 1200 a minute each chunk holds 1000 ms, so samples at 500 + 1000k fall in the middle of
    // each of the five chunks.
    for (int k = 0; k < 5; ++k) {
      At(begin + 500 + 1000 * k, "sample", [&] { seen.push_back(Find<TRichEdit>(reader, "followBox")->pos()); });
    }
    // Choosing the mode starts the run and returns when it ends, so the callbacks above fire
    // inside this call; five holds of 1000 ms pass, the last chunk included.
    ChooseItem(Find<TComboBox>(reader, "followModeBox"), mode);
    EXPECT_EQ(Now() - begin, 5000u);
    EXPECT_EQ(reader->FollowChunks(), 5);
    EXPECT_EQ(Beeps(), 5);
    EXPECT_EQ(Find<TRichEdit>(reader, "followBox")->LineText(0), "完") << "the last chunk stays";
    FollowPlacer want{FollowMode(mode), Find<TPanel>(reader, "followStage")->Width(), Find<TPanel>(reader, "followStage")->Height()};
    // The expected box is 20 characters over 2 rows: 10 characters wide plus 20 pixels, and two
    // lines high. Every sample must be where FollowPlacer puts a box of that size on the stage.
    const int w = reader->CharWidth() * 10 + 20;
    const int h = reader->LineHeight() * 2;
    ASSERT_EQ(seen.size(), 5u);
    for (const QPoint& p : seen) EXPECT_EQ(p, want.Place(w, h));
    EXPECT_EQ(ReadSetting("阅读模式"), QString::number(mode));
  }
}

TEST_F(ReaderWindowTest, FewerCharactersThanRowsStillAdvanceAndEnd) {
  Create();
  Find<TTrackBar>(reader, "chunkCharsBar")->SetPosition(2);
  Find<TTrackBar>(reader, "chunkRowsBar")->SetPosition(4);
  Find<TCheckBox>(reader, "followBeatBox")->SetChecked(false);
  OpenFollow(QStringLiteral("一二三四五六七八九"));
  ChooseItem(Find<TComboBox>(reader, "followModeBox"), 0);
  // With two characters and four rows per chunk, the nine characters are expected to give three
  // chunks, the last showing 九. The beat box is cleared, so no beep sounds.
  EXPECT_EQ(reader->FollowChunks(), 3);
  EXPECT_EQ(Beeps(), 0);
  EXPECT_EQ(Find<TRichEdit>(reader, "followBox")->LineText(0), "九");
  // Empty text gives a run of no chunks that still ends and leaves the box empty.
  OpenFollow(QString());
  Click(Find<TButton>(reader, "followViewRestartButton"));
  EXPECT_EQ(reader->FollowChunks(), 0);
  EXPECT_EQ(Find<TRichEdit>(reader, "followBox")->LineCount(), 0);
}

TEST_F(ReaderWindowTest, AnotherModeDuringAFollowRunEndsItFirst) {
  Create();
  ShowFollowView();
  ChooseItem(Find<TComboBox>(reader, "followSpeedBox"), 3);
  OpenFollow(QStringLiteral("快速阅读").repeated(25));  // 100 characters, 5 chunks of 20
  // Pausing in the second chunk, then choosing mode 0 at 4000 ms, must end the paused run and
  // start a new one of five 1000 ms chunks. The outer call returns only after both runs.
  At(1500, "pause", [&] { Click(Find<TButton>(reader, "followViewPauseButton")); });
  At(4000, "flash instead", [&] { ChooseItem(Find<TComboBox>(reader, "followModeBox"), 0); });
  ChooseItem(Find<TComboBox>(reader, "followModeBox"), 1);
  EXPECT_EQ(Now(), 4000u + 5000u);
  EXPECT_EQ(reader->FollowChunks(), 5);
  // The pause button is back to 暂停, and the stored mode is 0, chosen last, though the outer call
  // chose 1.
  EXPECT_EQ(Find<TButton>(reader, "followViewPauseButton")->Caption(), "暂停");
  EXPECT_EQ(ReadSetting("阅读模式"), "0");
}

// Pixels of `ink` (each channel within 16 of it) in an area of a picture.
int InkPixels(const QImage& picture, const QRect& area, const QColor& ink) {
  // The area is clipped to the picture, so bands reaching past its edge are not read; a pixel adds
  // 1 only when all three channels are within 16.
  int n = 0;
  const QRect r = area.intersected(picture.rect());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor c = picture.pixelColor(x, y);
      n += std::abs(c.red() - ink.red()) <= 16 && std::abs(c.green() - ink.green()) <= 16 && std::abs(c.blue() - ink.blue()) <= 16;
    }
  }
  return n;
}

// A control's place in the picture of its window.
QRect PlaceIn(const QWidget* window, const QWidget* control) { return QRect(control->mapTo(window, QPoint(0, 0)), control->size()); }

// The picture of the page view shows the lit text where the columns hold it: ink of the highlight colour
// on exactly the lines with lit characters, and the rest of the page in the normal text colour.
void ExpectThePictureShowsTheLitLines(const ReaderWindow* reader, const QImage& picture, const std::array<TRichEdit*, 3>& columns) {
  const TColor highlight = Find<TColorBox>(reader, "highlightColorBox")->Selected();
  const QColor normal = ToQColor(Find<TColorBox>(reader, "textColorBox")->Selected());
  int litLines = 0, normalInk = 0;
  for (int k = 0; k < reader->ColumnCount(); ++k) {
    TRichEdit* col = columns[size_t(k)];
    const QRect place = PlaceIn(reader, col);
    for (int line = 0; line < col->LineCount(); ++line) {
      bool lit = false;
      // A line counts as lit when any of its characters has the highlight colour. Its band on the
      // picture is one LineHeight tall, counted down from the column's top.
      for (int pos = 0; pos < col->LineText(line).size() && !lit; ++pos) lit = col->CharColor(line, pos) == highlight;
      const QRect band(place.left(), place.top() + line * col->LineHeight(), place.width(), col->LineHeight());
      EXPECT_EQ(InkPixels(picture, band, ToQColor(highlight)) > 0, lit) << "column " << k + 1 << ", line " << line;
      litLines += lit;
      // Normal ink is summed only over unlit lines, so lit text cannot stand in for it.
      if (!lit) normalInk += InkPixels(picture, band, normal);
    }
  }
  EXPECT_GT(litLines, 0) << "a group is lit mid-run";
  EXPECT_GT(normalInk, 0) << "the text around it shows";
}

TEST_F(ReaderWindowTest, PicturesOfThePageViewMidRun) {
  Create();
  ShowPageView();
  ChooseItem(Find<TComboBox>(reader, "pageSpeedBox"), 3);
  Find<TComboBox>(reader, "fontSizeBox")->SetItemIndex(1);
  for (int layout = 0; layout < 3; ++layout) {
    ShowPageView();  // the window closed after the last picture
    Find<TComboBox>(reader, "pageLayoutBox")->SetItemIndex(layout);
    // Layout 2 uses scheme 2 and the others scheme 1. Layout 1 uses highlight mode 1, lit in half
    // lines, so HoldMs takes the half flag there; the others use mode 5.
    ChooseItem(Find<TComboBox>(reader, "pageSchemeBox"), layout == 2 ? 2 : 1);
    ChooseItem(Find<TComboBox>(reader, "highlightModeBox"), layout == 1 ? 1 : 5);
    OpenPages(Article(1.2));
    const uint64_t begin = Now();
    const int hold = HoldMs(1200, reader->CharsPerColumnLine(), layout == 1, 2);
    // When each picture is taken, in holds of a full step from the start: half-way through a step of the
    // first page (a column's last step, of one line, holds half as long).
    const double pictureAt[] = {2.5, 7.5, 5};
    // Closing inside the callback ends the run, so the restart click below returns right after the
    // picture.
    At(begin + uint64_t(hold * pictureAt[layout]), "picture", [&, layout] {
      const QImage picture = RenderToPng(reader, QStringLiteral("reader_page_%1_columns.png").arg(layout + 1));
      SCOPED_TRACE(testing::Message() << "layout " << layout);
      ExpectThePictureShowsTheLitLines(reader, picture, Columns());
      reader->Close();
    });
    Click(Find<TButton>(reader, "pageViewRestartButton"));
  }
}

TEST_F(ReaderWindowTest, PictureOfAFreshOpeningWithTheDefaultColours) {
  Create();
  OpenPages(Article(1.5));
  // Opening alone lights that step without starting a run, so no beep has sounded.
  EXPECT_TRUE(Lit(Column(0), 0)) << "the first step is lit as a preview";
  EXPECT_EQ(Beeps(), 0);
  RenderToPng(reader, "reader_page_opened.png");
}

TEST_F(ReaderWindowTest, PicturesOfTheFollowViewInEachPlacement) {
  Create();
  ShowFollowView();
  ChooseItem(Find<TComboBox>(reader, "followSpeedBox"), 3);
  const char* names[] = {"flash", "zigzag", "trapezoid", "vertical"};
  for (int mode = 0; mode < 4; ++mode) {
    OpenFollow(QStringLiteral("快速阅读训练让眼睛一次看清更多的字。").repeated(10));
    if (mode == 1) ChooseItem(Find<TComboBox>(reader, "followSchemeBox"), 1);
    const uint64_t begin = Now();
    // The capture closes the window, which ends the run, so the mode choice below returns after
    // the picture.
    At(begin + 2500, "picture", [&, mode] {
      const QImage picture = RenderToPng(reader, QStringLiteral("reader_follow_%1.png").arg(QLatin1String(names[mode])));
      SCOPED_TRACE(names[mode]);
      // On the white stage, only the chunk's box is drawn, at its place, with the chunk's characters in it.
      const TRichEdit* box = Find<TRichEdit>(reader, "followBox");
      // The stage is inset by 2 pixels on each side so its border is not counted; every non-white
      // pixel left is added to one bounding rectangle.
      const QRect stage = PlaceIn(reader, Find<TPanel>(reader, "followStage")).adjusted(2, 2, -2, -2);
      QRect drawn;
      for (int y = stage.top(); y <= stage.bottom(); ++y) {
        for (int x = stage.left(); x <= stage.right(); ++x) {
          if (picture.pixelColor(x, y) != QColor(Qt::white)) drawn |= QRect(x, y, 1, 1);
        }
      }
      // That rectangle must be exactly the box's place clipped to the inset stage, so nothing else
      // is drawn on the stage.
      EXPECT_EQ(drawn, PlaceIn(reader, box).intersected(stage));
      EXPECT_FALSE(box->LineText(0).isEmpty());
      EXPECT_GT(InkPixels(picture, PlaceIn(reader, box), ToQColor(Find<TColorBox>(reader, "followTextColorBox")->Selected())), 0)
          << "the chunk's characters";
      reader->Close();
    });
    ChooseItem(Find<TComboBox>(reader, "followModeBox"), mode);
  }
}

}  // namespace
}  // namespace morva::test
