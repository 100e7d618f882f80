// The page view of the reader window: the article set in one to three columns, paced group by group in
// system paging or turned by hand.
#include <QtGlobal>

#include "platform/scheduler.h"
#include "reading/reader_window.h"
#include "services/settings.h"
#include "services/sounds.h"

namespace morva {

// The item order of each list is what the code reads: highlight modes 0-3 are the half-line items
// and 4-8 the whole-line ones, layout index + 1 is the column count, size index picks
// PointsOfSizeItem, and the schemes list follows the table in ApplyPageColorScheme.
void ReaderWindow::BuildPageView() {
  BuildViewPanel(pageView_, this, "pageView");

  auto* reading = ReaderSettingsGroup(pageView_.settingsBar, "pageReadingSettings", QStringLiteral("阅读设置"), 10, 276);
  pagingModeBox_ = ReaderCombo(reading, "pagingModeBox", QStringLiteral("阅读模式"), 34, {QStringLiteral("系统翻页模式"), QStringLiteral("手动翻页模式")});
  pagingModeBox_->SetItemIndex(0);
  pageSpeedBox_ = ReaderCombo(reading, "pageSpeedBox", QStringLiteral("阅读速率"), 82, SpeedItems());
  fontSizeBox_ = ReaderCombo(reading, "fontSizeBox", QStringLiteral("字体大小"), 130,
                       {QStringLiteral("小字号"), QStringLiteral("普通字号"), QStringLiteral("大字号"), QStringLiteral("超大字号")});
  pageLayoutBox_ = ReaderCombo(reading, "pageLayoutBox", QStringLiteral("版面选择"), 178,
                       {QStringLiteral("书籍模式"), QStringLiteral("报刊模式"), QStringLiteral("杂志模式")});
  QStringList modes;
  for (int i = 1; i <= 4; ++i) modes << QStringLiteral("%1个半行加亮").arg(i);
  for (int i = 1; i <= 5; ++i) modes << QStringLiteral("%1行加亮").arg(i);
  highlightModeBox_ = ReaderCombo(reading, "highlightModeBox", QStringLiteral("行加亮模式"), 226, modes);

  auto* display = ReaderSettingsGroup(pageView_.settingsBar, "pageDisplaySettings", QStringLiteral("字体显示"), 296, 276);
  pageView_.fontButton = ReaderFontButton(display, "pageViewFontButton");
  pageBackgroundBox_ = ReaderColorBox(display, "pageBackgroundBox", QStringLiteral("背景色"), 82, clBtnHighlight);
  textColorBox_ = ReaderColorBox(display, "textColorBox", QStringLiteral("字体色"), 130, clBtnHighlight);
  highlightColorBox_ = ReaderColorBox(display, "highlightColorBox", QStringLiteral("行加亮字体色"), 178, clBlack);
  pageSchemeBox_ = ReaderCombo(display, "pageSchemeBox", QStringLiteral("缺省颜色方案"), 226,
                        {QStringLiteral("默认颜色"), QStringLiteral("淡灰色方案"), QStringLiteral("蓝色方案"), QStringLiteral("黑白方案")});
  pageSchemeBox_->SetItemIndex(0);

  BuildViewBar(pageView_, "pageView", 4);
  previousPageButton_ = ReaderButton(pageView_.buttonRow, "previousPageButton", QStringLiteral("上一页"), 0);
  pageView_.restartButton = ReaderButton(pageView_.buttonRow, "pageViewRestartButton", QStringLiteral("从头开始"), 92);
  pageView_.pauseButton = ReaderButton(pageView_.buttonRow, "pageViewPauseButton", QStringLiteral("暂停"), 184);
  nextPageButton_ = ReaderButton(pageView_.buttonRow, "nextPageButton", QStringLiteral("下一页"), 276);
  // Index 0, system paging, is selected above, so the hand-turning buttons start hidden.
  previousPageButton_->SetVisible(false);
  nextPageButton_->SetVisible(false);

  // The text panel: the columns show the text and take no clicks, selection or typing.
  pageTextPanel_ = new TPanel(pageView_.area, "pageTextPanel");
  pageTextPanel_->SetAlign(TAlign::alClient);
  const char* names[] = {"column1", "column2", "column3"};
  // All three columns always exist; ColumnCount only decides how many are visible and filled.
  for (int k = 0; k < 3; ++k) {
    columns_[size_t(k)] = new TRichEdit(pageTextPanel_, QLatin1String(names[k]));
    columns_[size_t(k)]->SetFont(WindowFont("宋体", 24, clBtnHighlight));
  }
}

void ReaderWindow::BindPageView() {
  pageView_.pauseButton->OnClick = [this] { PauseOrContinuePaging(); };
  pageView_.exitButton->OnClick = [this] { ExitReader(); };
  pageView_.fontButton->OnClick = [this] { ChoosePageFont(); };
  previousPageButton_->OnClick = [this] { PreviousPage(); };
  nextPageButton_->OnClick = [this] { NextPage(); };
  pageView_.restartButton->OnClick = [this] { RestartPaging(); };
  pagingModeBox_->OnChange = [this] { SwitchPagingMode(); };
  pageSpeedBox_->OnChange = [this] { ApplyPageSpeed(); };
  fontSizeBox_->OnChange = [this] { ApplyFontSize(); };
  pageLayoutBox_->OnChange = [this] { ApplyPageLayout(); };
  highlightModeBox_->OnChange = [this] { ApplyHighlightMode(); };
  pageSchemeBox_->OnChange = [this] { ApplyPageColorScheme(); };
  pageBackgroundBox_->OnChange = [this] { ApplyPageBackground(); };
  textColorBox_->OnChange = [this] { ApplyTextColor(); };
}

// No selection (-1) counts as one column.
int ReaderWindow::ColumnCount() const { return std::clamp(pageLayoutBox_->ItemIndex(), 0, 2) + 1; }

void ReaderWindow::LayoutColumns() {
  const int c = ColumnCount();
  for (int k = 0; k < 3; ++k) {
    TRichEdit* col = columns_[size_t(k)];
    const QRect r = ColumnRect(k, c, pageTextPanel_->Width(), pageTextPanel_->Height());
    col->SetBounds(r.x(), r.y(), r.width(), r.height());
    col->SetVisible(k < c);
  }
}

// Each column keeps its own colour; only the rest of the font comes from columnFont_.
void ReaderWindow::ApplyColumnFont() {
  for (TRichEdit* col : columns_) {
    TFont f = columnFont_;
    f.Color = col->Font().Color;
    col->SetFont(f);
  }
}

void ReaderWindow::ShowPage(const QString& text) {
  // The holder has the first column's size and font.
  TRichEdit* firstColumn = columns_[0];
  // Both measures are taken again on each call, so they follow any change to the first column's
  // size or font.
  linesPerColumn_ = std::max(1, CountVisibleLines(firstColumn));
  charsPerLine_ = MeasureCharsPerLine(firstColumn);
  // Wrapping is redone only when text, width or font differ from the last wrap; wrappedStarts_ is
  // refreshed only here.
  if (text != wrappedText_ || firstColumn->Width() != wrappedWidth_ || firstColumn->font() != wrappedFont_) {
    wrappedLines_ = WrapToWidth(text, firstColumn->Width(), FontAdvance(firstColumn->font()), &wrappedStarts_);
    wrappedText_ = text;
    wrappedWidth_ = firstColumn->Width();
    wrappedFont_ = firstColumn->font();
  }
  const int total = int(wrappedLines_.size());
  int i = std::clamp(pageStartLine_, 0, std::max(0, total));
  for (int k = 0; k < 3; ++k) {
    TRichEdit* col = columns_[size_t(k)];
    col->SetFontColor(NormalColor());
    if (k >= ColumnCount()) {
      col->Clear();
      continue;
    }
    const int n = std::clamp(total - i, 0, linesPerColumn_);
    col->SetLines(wrappedLines_.mid(i, n));
    i += n;
  }
  laidOutFor_ = pageTextPanel_->size();
}

void ReaderWindow::Relayout() {
  const int offset = pageStartLine_ < int(wrappedStarts_.size()) ? wrappedStarts_[size_t(pageStartLine_)] : 0;
  LayoutColumns();
  ShowPage(articleText_);
  pageStartLine_ = LineOfOffset(wrappedStarts_, offset);
  ShowPage(articleText_);
  ColourShownPage();
}

bool ReaderWindow::TurnPage(bool forward) {
  // A page is linesPerColumn_ × ColumnCount() lines; going forward from the last page gives false
  // and changes nothing.
  const int next = NextPageStart(pageStartLine_, linesPerColumn_ * ColumnCount(), int(wrappedLines_.size()), forward);
  if (next < 0) return false;
  pageStartLine_ = next;
  ShowPage(articleText_);
  ColourShownPage();
  return true;
}

void ReaderWindow::ColorLine(TRichEdit* richEdit, int line, TColor color) {
  if (line >= richEdit->LineCount() || richEdit->LineText(line).isEmpty()) return;
  richEdit->ColorRange(line, 0, int(richEdit->LineText(line).size()), color);
}

void ReaderWindow::ColorHalfLine(TRichEdit* richEdit, int line, bool firstHalf, TColor color) {
  const int len = int(richEdit->LineText(line).size());
  if (line >= richEdit->LineCount() || len == 0) return;
  const auto [start, n] = HalfSpan(len, firstHalf);
  richEdit->ColorRange(line, start, n, color);
}

void ReaderWindow::LightGroup(TRichEdit* column, const HighlightGroup& group, TColor color) {
  // Lines past the column's end are skipped, so a group at the bottom lights only the lines that
  // exist.
  for (int line = group.first; line < group.first + group.count && line < column->LineCount(); ++line) {
    if (group.part == LinePart::Whole) {
      ColorLine(column, line, color);
    } else {
      ColorHalfLine(column, line, group.part == LinePart::FirstHalf, color);
    }
  }
}

// A preview, or a step while paused, leaves the group lit; otherwise it holds with a beep only
// when line is below linesPerColumn_, and is then put back to the normal colour.
void ReaderWindow::HighlightStep(TRichEdit* richEdit, int mode, bool previewOnly, bool firstHalf, int line) {
  if (line >= richEdit->LineCount()) return;
  const bool half = IsHalfLineMode(mode);
  const HighlightGroup group{line, StepSize(mode), half ? (firstHalf ? LinePart::FirstHalf : LinePart::SecondHalf) : LinePart::Whole,
                             HoldMs(speed_, charsPerLine_, half, StepSize(mode))};
  LightGroup(richEdit, group, HighlightColor());
  if (previewOnly || pagingPaused_) return;
  if (line < linesPerColumn_) {
    PlayBeepSound();
    WaitMs(uint32_t(group.holdMs));
  }
  LightGroup(richEdit, group, NormalColor());
}

void ReaderWindow::Preview() {
  // Every column returns to the normal colour, then the first step of the current mode is lit at
  // the top of the first column and left lit.
  for (TRichEdit* col : columns_) col->ColorAll(NormalColor());
  HighlightStep(columns_[0], std::max(0, highlightModeBox_->ItemIndex()), true, true, 0);
}

void ReaderWindow::ColourShownPage() {
  // In system paging the page waits with only that first step lit as a preview.
  if (pagingModeBox_->ItemIndex() == 0) return Preview();
  // Turned by hand, the whole page is there to read; with 默认颜色 the normal colour is the
  // background's, so the page shows in the highlight colour.
  for (TRichEdit* col : columns_) col->ColorAll(HighlightColor());
}

bool ReaderWindow::PagingInterrupted() const {
  // A pause is not an interruption: pagingPaused_ is waited out inside the run.
  return stopRequested_ || pagingAborted_ || pagingRestart_ || Scheduler::Instance().Terminated();
}

void ReaderWindow::RunSystemPaging() {
  while (!PagingInterrupted()) {
    // The mode is read again for each page; with none selected, item 4 (one whole line a step) is
    // used.
    const int mode = highlightModeBox_->ItemIndex() < 0 ? 4 : highlightModeBox_->ItemIndex();
    const bool half = IsHalfLineMode(mode);
    for (int k = 0; k < ColumnCount(); ++k) {
      TRichEdit* col = columns_[size_t(k)];
      // Groups are built from the column's own line count, so a short last column gets fewer
      // groups.
      const auto groups = ColumnSchedule(col->LineCount(), mode, speed_, charsPerLine_);
      for (size_t g = 0; g < groups.size();) {
        if (PagingInterrupted()) return;
        const HighlightGroup& group = groups[g];
        LightGroup(col, group, HighlightColor());
        if (pagingPaused_) {
          // Paused: the group stays lit until 继续, then it is read again in full.
          Scheduler::Instance().RunUntil([this] { return !pagingPaused_ || PagingInterrupted(); });
          if (PagingInterrupted()) return;
        }
        PlayBeepSound();
        WaitMs(uint32_t(HoldMs(speed_, charsPerLine_, half, group.count)));
        // Only a stop is checked right after the hold; a restart or abort ends the run at the next
        // group.
        if (stopRequested_) return;
        LightGroup(col, group, NormalColor());
        // A pause pressed during the hold keeps g, so that group is lit again on the next pass and
        // the wait above holds it.
        if (!pagingPaused_) ++g;
        Scheduler::Instance().ProcessMessages();
      }
      if (PagingInterrupted()) return;
      col->ColorAll(NormalColor());
    }
    // The last page ends the run.
    if (!TurnPage(true)) return;
    Scheduler::Instance().ProcessMessages();
  }
}

void ReaderWindow::LoadText(const QString& text) {
  pageStartLine_ = 0;
  // Only system paging clears the abort flag, so switching to hand turning keeps a running pass
  // ending.
  if (pagingModeBox_->ItemIndex() == 0) pagingAborted_ = false;
  Realign();
  pageView_.buttonRow->SetLeft((pageView_.bar->Width() - pageView_.buttonRow->Width()) / 2);
  articleText_ = text;
  // Columns are placed and given the font before ShowPage, which measures the first column.
  LayoutColumns();
  ApplyColumnFont();
  ShowPage(articleText_);
  ApplyPageBackground();
  ApplyPageSpeed();
  ColourShownPage();
}

void ReaderWindow::RestartPaging() {
  if (pagingModeBox_->ItemIndex() != 0) return;
  if (pagingRunning_) {
    // A run is going: it ends first, then one run starts from the first page.
    pagingRestart_ = true;
    return;
  }
  pagingRunning_ = true;
  // The destructor clears both flags on every way out of this call, an exception included.
  struct Done {
    ReaderWindow* f;
    ~Done() { f->pagingRunning_ = f->pagingRestart_ = false; }
  } done{this};
  do {
    pagingRestart_ = false;
    pagingPaused_ = false;
    pageView_.pauseButton->SetCaption(QStringLiteral("暂停"));
    LoadText(articleText_);
    RunSystemPaging();
  } while (pagingRestart_ && !stopRequested_);
}

void ReaderWindow::PauseOrContinuePaging() {
  pagingPaused_ = !pagingPaused_;
  pageView_.pauseButton->SetCaption(pagingPaused_ ? QStringLiteral("继续") : QStringLiteral("暂停"));
}

void ReaderWindow::ChoosePageFont() {
  QFont font = columns_[0]->font();
  if (ChooseFont(font)) {
    columnFont_ = TFont::FromQFont(font, NormalColor());
    ApplyColumnFont();
    StoreFont(QStringLiteral("阅读字体"), columnFont_);
  }
  // Runs even when the font dialog is cancelled.
  Relayout();
}

void ReaderWindow::SwitchPagingMode() {
  const bool manual = pagingModeBox_->ItemIndex() == 1;
  previousPageButton_->SetVisible(manual);
  nextPageButton_->SetVisible(manual);
  pageView_.restartButton->SetVisible(!manual);
  pageView_.pauseButton->SetVisible(!manual);
  // Ends a running system pass; LoadText clears the flag again when index 0 is selected.
  pagingAborted_ = true;
  LoadText(articleText_);
  WriteSetting(QStringLiteral("翻页模式"), QString::number(pagingModeBox_->ItemIndex()));
}

void ReaderWindow::ApplyPageSpeed() {
  const int speed = SpeedOfItem(pageSpeedBox_->Text());
  // An item with no number leaves speed_ unchanged; a running pass uses the new speed from its
  // next group.
  if (speed > 0) speed_ = speed;
  StoreChoice(pageSpeedBox_);
}

void ReaderWindow::ApplyFontSize() {
  // The text is set again in the new size from the place the learner had reached.
  columnFont_.Size = PointsOfSizeItem(fontSizeBox_->ItemIndex());
  columnFont_.Pixels = 0;
  ApplyColumnFont();
  Relayout();
  StoreChoice(fontSizeBox_);
  StoreFont(QStringLiteral("阅读字体"), columnFont_);
}

void ReaderWindow::ApplyPageLayout() {
  LayoutColumns();
  // Unlike a font change, a new layout starts again from the first line.
  pageStartLine_ = 0;
  ShowPage(articleText_);
  ColourShownPage();
  StoreChoice(pageLayoutBox_);
}

void ReaderWindow::ApplyHighlightMode() {
  ColourShownPage();
  StoreChoice(highlightModeBox_);
}

void ReaderWindow::ApplyPageColorScheme() {
  struct Scheme {
    TColor background, text, highlight;
  };
  // Rows follow the scheme list: background, text colour, highlight colour.
  static const Scheme schemes[] = {
      {clBtnHighlight, clBtnHighlight, clBlack},
      {clBtnFace, clSilver, clBlack},
      {clNavy, clMedGray, clWhite},
      {clBlack, clMedGray, clWhite},
  };
  const int i = pageSchemeBox_->ItemIndex();
  // No selection or an unknown index changes nothing and stores nothing.
  if (i < 0 || i > 3) return;
  pageBackgroundBox_->SetSelected(schemes[i].background);
  textColorBox_->SetSelected(schemes[i].text);
  highlightColorBox_->SetSelected(schemes[i].highlight);
  ApplyPageBackground();
  // Every column is painted in the highlight colour, as in hand turning.
  for (TRichEdit* col : columns_) col->ColorAll(HighlightColor());
  WriteSetting(QStringLiteral("缺省模式"), QString::number(i));
}

void ReaderWindow::ApplyPageBackground() {
  pageTextPanel_->SetColor(pageBackgroundBox_->Selected());
  for (TRichEdit* col : columns_) col->SetBackground(pageBackgroundBox_->Selected());
}

void ReaderWindow::ApplyTextColor() {
  // Lit groups are repainted too, since every column is recoloured whole.
  for (TRichEdit* col : columns_) col->ColorAll(NormalColor());
}

}  // namespace morva
