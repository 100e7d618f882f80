// The reader window on the virtual clock: stored settings, the measured page layout, paced page runs
// with pause, close and restart, and follow runs in each placement.
#include <QFontMetricsF>
#include <gtest/gtest.h>

#include "platform/scheduler.h"
#include "reading/reader_window.h"
#include "shell/globals.h"
#include "services/settings.h"
#include "tests/reading/reader_fixture.h"

namespace morva::test {
namespace {

TEST_F(ReaderWindowTest, StoredSettingsComeBackAndBadOnesMeanTheDefaults) {
  struct Case {
    const char* name;
    const char* stored;
    std::function<int(ReaderWindow*)> read;
    int want;
  } cases[] = {
      {"阅读速度", "7", [](ReaderWindow* f) { return f->pageSpeedBox->ItemIndex(); }, 7},
      {"字体大小", "0", [](ReaderWindow* f) { return f->fontSizeBox->ItemIndex(); }, 0},
      {"版面选择", "2", [](ReaderWindow* f) { return f->pageLayoutBox->ItemIndex(); }, 2},
      {"加亮模式", "abc", [](ReaderWindow* f) { return f->highlightModeBox->ItemIndex(); }, 4},
      {"阅读模式", "9", [](ReaderWindow* f) { return f->followModeBox->ItemIndex(); }, 1},
      {"阅读速率", "-1", [](ReaderWindow* f) { return f->followSpeedBox->ItemIndex(); }, 3},
      {"字数", "33", [](ReaderWindow* f) { return f->chunkCharsBar->Position(); }, 33},
      {"行数", "", [](ReaderWindow* f) { return f->chunkRowsBar->Position(); }, 2},
      {"节奏音", "0", [](ReaderWindow* f) { return int(f->followBeatBox->Checked()); }, 0},
  };
  for (const auto& c : cases) WriteRegString(QString::fromUtf8(c.name), QString::fromUtf8(c.stored));
  Create();
  for (const auto& c : cases) EXPECT_EQ(c.read(reader), c.want) << c.name << " = " << c.stored;
  EXPECT_EQ(reader->chunkCharsLabel->Caption(), "一共显示33个字");
  EXPECT_EQ(reader->pagingModeBox->ItemIndex(), 0);
  EXPECT_EQ(reader->FSpeed, 1200) << "the follow speed was restored last";
  OpenPages(QStringLiteral("文字"));
  EXPECT_EQ(reader->FSpeed, 2000) << "the page view paces at its own speed";

  ChooseItem(reader->pageSpeedBox, 0);
  reader->chunkRowsBar->SetPosition(4);
  reader->followBeatBox->SetChecked(true);
  EXPECT_EQ(ReadRegString("阅读速度"), "0");
  EXPECT_EQ(ReadRegString("行数"), "4");
  EXPECT_EQ(ReadRegString("节奏音"), "1");
  EXPECT_EQ(reader->FSpeed, 600);
  // Each list of the page view stores its choice under its own key.
  const std::pair<TComboBox*, const char*> lists[] = {
      {reader->fontSizeBox, "字体大小"}, {reader->pageLayoutBox, "版面选择"}, {reader->highlightModeBox, "加亮模式"}};
  for (const auto& [box, key] : lists) {
    ChooseItem(box, 1);
    EXPECT_EQ(ReadRegString(QString::fromUtf8(key)), "1") << key;
  }
}

// Every size and layout: lines of the page fit their column's width and height, and columns stay apart.
TEST_F(ReaderWindowTest, TheMeasuredLayoutFitsEveryColumn) {
  Create();
  const QString text = QStringLiteral("第一段：快速阅读训练从视幅开始，English words wrap too.\r\n第二段。").repeated(40);
  for (int size = 0; size < 4; ++size) {
    for (int layout = 0; layout < 3; ++layout) {
      reader->fontSizeBox->Choose(size);
      reader->pageLayoutBox->SetItemIndex(layout);
      OpenPages(text);
      SCOPED_TRACE(testing::Message() << "size " << size << " layout " << layout);
      EXPECT_GT(reader->FCharsPerLine, 0);
      EXPECT_GT(reader->FLinesPerColumn, 0);
      for (int k = 0; k < reader->ColumnCount(); ++k) {
        TRichEdit* col = reader->Columns[size_t(k)];
        EXPECT_TRUE(col->Visible());
        EXPECT_LE(col->LineCount(), reader->FLinesPerColumn);
        EXPECT_LE((reader->FLinesPerColumn - 0.92) * reader->FLineHeight, col->Height());
        const QFontMetricsF metrics(col->font());
        for (int line = 0; line < col->LineCount(); ++line) {
          EXPECT_LE(metrics.horizontalAdvance(col->LineText(line)), col->Width() + 0.5) << col->LineText(line).toStdString();
        }
        if (k > 0) {
          EXPECT_LT(reader->Columns[size_t(k - 1)]->geometry().right(), col->Left());
        }
      }
      for (int k = reader->ColumnCount(); k < 3; ++k) EXPECT_FALSE(reader->Columns[size_t(k)]->Visible());
    }
  }
}

TEST_F(ReaderWindowTest, AResizeRelaysTheTextFromThePlaceShown) {
  Create();
  reader->pageLayoutBox->SetItemIndex(0);
  OpenPages(Article(4));
  ASSERT_TRUE(reader->TurnPage(true));
  const int offset = reader->HolderStarts[size_t(reader->HolderTag)];
  const QString first = reader->Columns[0]->LineText(0);
  reader->SetClientSize(900, 700);
  EXPECT_LT(reader->Columns[0]->Width(), 1000);
  const int start = reader->HolderStarts[size_t(reader->HolderTag)];
  EXPECT_LE(start, offset);
  EXPECT_GT(start + reader->HolderLines[reader->HolderTag].size(), offset) << "the page starts with the line that held the old first character";

  ChooseItem(reader->fontSizeBox, 0);
  EXPECT_EQ(ReadRegString("字体大小"), "0");
  const int small = reader->HolderStarts[size_t(reader->HolderTag)];
  EXPECT_LE(small, offset);
  EXPECT_GT(small + reader->HolderLines[reader->HolderTag].size(), offset) << "a new font size keeps the place too";
  EXPECT_GT(reader->HolderTag, 0);
}

TEST_F(ReaderWindowTest, APageRunLightsEachLineForItsTimeAndTurnsThePages) {
  Create();
  ShowPageView();
  ChooseItem(reader->pageSchemeBox, 1);  // grey scheme: read text stays visible
  ChooseItem(reader->pageSpeedBox, 3);   // 1200 characters a minute
  ChooseItem(reader->highlightModeBox, 4);   // one line a step
  const QString text = Article(2.5);
  OpenPages(text);
  const int hold = HoldMs(1200, reader->FCharsPerLine, false, 1);
  ASSERT_GT(hold, 0);
  const int lines = int(reader->HolderLines.size());
  int tagAfterFirstPage = -1;
  At(hold / 2, "line 0 lit", [&] {
    EXPECT_TRUE(Lit(reader->Columns[0], 0));
    EXPECT_FALSE(Lit(reader->Columns[0], 1));
  });
  At(hold + hold / 2, "line 1 lit", [&] {
    EXPECT_FALSE(Lit(reader->Columns[0], 0));
    EXPECT_TRUE(Lit(reader->Columns[0], 1));
  });
  At(uint64_t(hold) * reader->FLinesPerColumn + hold / 2, "second page", [&] { tagAfterFirstPage = reader->HolderTag; });
  Click(reader->pageView.restartButton);
  EXPECT_EQ(tagAfterFirstPage, reader->FLinesPerColumn);
  EXPECT_EQ(Beeps(), lines);
  EXPECT_EQ(Now(), uint64_t(hold) * lines);
  EXPECT_FALSE(reader->PagingRunning());
  EXPECT_FALSE(reader->TurnPage(true)) << "the run ended on the last page";
}

TEST_F(ReaderWindowTest, PauseHoldsTheGroupAndReadsItAgainAfterContinue) {
  Create();
  ShowPageView();
  ChooseItem(reader->pageSpeedBox, 3);
  ChooseItem(reader->highlightModeBox, 4);
  OpenPages(Article(0.5));
  const int hold = HoldMs(1200, reader->FCharsPerLine, false, 1);
  At(hold / 2, "pause", [&] { Click(reader->pageView.pauseButton); });
  At(hold * 5, "still on line 0", [&] {
    EXPECT_EQ(reader->pageView.pauseButton->Caption(), "继续");
    EXPECT_TRUE(Lit(reader->Columns[0], 0));
    EXPECT_EQ(Beeps(), 1);
  });
  At(hold * 6, "continue", [&] { Click(reader->pageView.pauseButton); });
  At(hold * 6 + hold / 2, "line 0 again", [&] {
    EXPECT_TRUE(Lit(reader->Columns[0], 0));
    EXPECT_EQ(Beeps(), 2);
  });
  At(hold * 7 + hold / 2, "line 1", [&] { EXPECT_TRUE(Lit(reader->Columns[0], 1)); });
  Click(reader->pageView.restartButton);
  EXPECT_EQ(Beeps(), reader->Columns[0]->LineCount() + 1);
}

TEST_F(ReaderWindowTest, ClosingEndsTheRunAtOnce) {
  Create();
  OpenPages(Article(2));
  const int hold = HoldMs(reader->FSpeed, reader->FCharsPerLine, false, 1);
  At(hold * 3 + 10, "close", [&] { reader->Close(); });
  Click(reader->pageView.restartButton);
  EXPECT_EQ(Now(), uint64_t(hold) * 3 + 10);
  EXPECT_EQ(Beeps(), 4);
  EXPECT_EQ(reader->HolderTag, 0);
}

TEST_F(ReaderWindowTest, RestartDuringARunEndsItAndRunsOnceFromTheFirstPage) {
  Create();
  ShowPageView();
  ChooseItem(reader->highlightModeBox, 4);
  OpenPages(Article(1.5));
  const int hold = HoldMs(reader->FSpeed, reader->FCharsPerLine, false, 1);
  const int lines = int(reader->HolderLines.size());
  At(uint64_t(hold) * (reader->FLinesPerColumn + 2) + 5, "restart on the second page", [&] {
    ASSERT_GT(reader->HolderTag, 0);
    Click(reader->pageView.restartButton);  // returns at once: the run in progress ends first
  });
  Click(reader->pageView.restartButton);
  EXPECT_EQ(Beeps(), reader->FLinesPerColumn + 3 + lines);
  EXPECT_EQ(Now(), uint64_t(hold) * (reader->FLinesPerColumn + 2) + 5 + uint64_t(hold) * lines);
}

TEST_F(ReaderWindowTest, ManualPagingShowsTheWholePageInTheHighlightColour) {
  Create();
  OpenPages(Article(2.2));
  ChooseItem(reader->pagingModeBox, 1);
  EXPECT_TRUE(reader->nextPageButton->Visible());
  EXPECT_FALSE(reader->pageView.restartButton->Visible());
  Click(reader->nextPageButton);
  EXPECT_EQ(reader->HolderTag, reader->FLinesPerColumn);
  EXPECT_TRUE(Lit(reader->Columns[0], reader->Columns[0]->LineCount() - 1));
  Click(reader->nextPageButton);
  const int last = reader->HolderTag;
  Click(reader->nextPageButton);
  EXPECT_EQ(reader->HolderTag, last) << "下一页 on the last page does nothing";
  Click(reader->previousPageButton);
  Click(reader->previousPageButton);
  Click(reader->previousPageButton);
  EXPECT_EQ(reader->HolderTag, 0);
}

// The follow view: chunks of the chosen size at the placements of each mode, for their time, to the end.
TEST_F(ReaderWindowTest, AFollowRunInEachPlacementShowsEveryChunkForItsTime) {
  Create();
  ShowFollowView();
  ChooseItem(reader->followSpeedBox, 3);  // 1200
  reader->chunkCharsBar->SetPosition(20);
  reader->chunkRowsBar->SetPosition(2);
  const QString text = QStringLiteral("快速阅读").repeated(20) + QStringLiteral("\r\n完");  // 81 characters: 5 chunks
  for (int mode = 0; mode < 4; ++mode) {
    SCOPED_TRACE(mode);
    OpenFollow(text);
    audio.events.clear();
    const uint64_t begin = Now();
    std::vector<QPoint> seen;
    for (int k = 0; k < 5; ++k) {
      At(begin + 500 + 1000 * k, "sample", [&] { seen.push_back(reader->followBox->pos()); });
    }
    ChooseItem(reader->followModeBox, mode);
    EXPECT_EQ(Now() - begin, 5000u);
    EXPECT_EQ(reader->FollowChunks(), 5);
    EXPECT_EQ(Beeps(), 5);
    EXPECT_EQ(reader->followBox->LineText(0), "完") << "the last chunk stays";
    FollowPlacer want{FollowMode(mode), reader->followStage->Width(), reader->followStage->Height()};
    const int w = reader->FCharWidth * 10 + 20;
    const int h = reader->FLineHeight * 2;
    ASSERT_EQ(seen.size(), 5u);
    for (const QPoint& p : seen) EXPECT_EQ(p, want.Place(w, h));
    EXPECT_EQ(ReadRegString("阅读模式"), QString::number(mode));
  }
}

TEST_F(ReaderWindowTest, FewerCharactersThanRowsStillAdvanceAndEnd) {
  Create();
  reader->chunkCharsBar->SetPosition(2);
  reader->chunkRowsBar->SetPosition(4);
  reader->followBeatBox->SetChecked(false);
  OpenFollow(QStringLiteral("一二三四五六七八九"));
  ChooseItem(reader->followModeBox, 0);
  EXPECT_EQ(reader->FollowChunks(), 3);
  EXPECT_EQ(Beeps(), 0);
  EXPECT_EQ(reader->followBox->LineText(0), "九");
  OpenFollow(QString());
  Click(reader->followView.restartButton);
  EXPECT_EQ(reader->FollowChunks(), 0);
  EXPECT_EQ(reader->followBox->LineCount(), 0);
}

TEST_F(ReaderWindowTest, AnotherModeDuringAFollowRunEndsItFirst) {
  Create();
  ShowFollowView();
  ChooseItem(reader->followSpeedBox, 3);
  OpenFollow(QStringLiteral("快速阅读").repeated(25));  // 100 characters, 5 chunks of 20
  At(1500, "pause", [&] { Click(reader->followView.pauseButton); });
  At(4000, "flash instead", [&] { ChooseItem(reader->followModeBox, 0); });
  ChooseItem(reader->followModeBox, 1);
  EXPECT_EQ(Now(), 4000u + 5000u);
  EXPECT_EQ(reader->FollowChunks(), 5);
  EXPECT_EQ(reader->followView.pauseButton->Caption(), "暂停");
  EXPECT_EQ(ReadRegString("阅读模式"), "0");
}

TEST_F(ReaderWindowTest, PicturesOfThePageViewMidRun) {
  Create();
  ShowPageView();
  ChooseItem(reader->pageSpeedBox, 3);
  reader->fontSizeBox->SetItemIndex(1);
  for (int layout = 0; layout < 3; ++layout) {
    ShowPageView();  // the window closed after the last picture
    reader->pageLayoutBox->SetItemIndex(layout);
    ChooseItem(reader->pageSchemeBox, layout == 2 ? 2 : 1);
    ChooseItem(reader->highlightModeBox, layout == 1 ? 1 : 5);
    OpenPages(Article(1.2));
    const uint64_t begin = Now();
    const int hold = HoldMs(1200, reader->FCharsPerLine, layout == 1, 2);
    At(begin + uint64_t(hold) * (layout == 1 ? 7 : 4) + hold / 2, "picture", [&, layout] {
      RenderToPng(reader, QStringLiteral("reader_page_%1_columns.png").arg(layout + 1));
      reader->Close();
    });
    Click(reader->pageView.restartButton);
  }
}

TEST_F(ReaderWindowTest, PictureOfAFreshOpeningWithTheDefaultColours) {
  Create();
  OpenPages(Article(1.5));
  EXPECT_TRUE(Lit(reader->Columns[0], 0)) << "the first step is lit as a preview";
  EXPECT_EQ(Beeps(), 0);
  RenderToPng(reader, "reader_page_opened.png");
}

TEST_F(ReaderWindowTest, PicturesOfTheFollowViewInEachPlacement) {
  Create();
  ShowFollowView();
  ChooseItem(reader->followSpeedBox, 3);
  const char* names[] = {"flash", "zigzag", "trapezoid", "vertical"};
  for (int mode = 0; mode < 4; ++mode) {
    OpenFollow(QStringLiteral("快速阅读训练让眼睛一次看清更多的字。").repeated(10));
    if (mode == 1) ChooseItem(reader->followSchemeBox, 1);
    const uint64_t begin = Now();
    At(begin + 2500, "picture", [&, mode] {
      RenderToPng(reader, QStringLiteral("reader_follow_%1.png").arg(QLatin1String(names[mode])));
      reader->Close();
    });
    ChooseItem(reader->followModeBox, mode);
  }
}

}  // namespace
}  // namespace morva::test
