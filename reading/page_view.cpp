// The page view of the reader window: the article set in one to three columns, paced group by group in
// system paging or turned by hand.
#include <QtGlobal>

#include "platform/scheduler.h"
#include "reading/reader_window.h"
#include "services/settings.h"
#include "services/sounds.h"

namespace morva {

void ReaderWindow::BuildPageView() {
  BuildViewPanel(pageView, this, "pageView");

  auto* reading = ReaderSettingsGroup(pageView.settingsBar, "pageReadingSettings", QStringLiteral("阅读设置"), 10, 276);
  pagingModeBox = ReaderCombo(reading, "pagingModeBox", QStringLiteral("阅读模式"), 34, {QStringLiteral("系统翻页模式"), QStringLiteral("手动翻页模式")});
  pagingModeBox->SetItemIndex(0);
  pageSpeedBox = ReaderCombo(reading, "pageSpeedBox", QStringLiteral("阅读速率"), 82, SpeedItems());
  fontSizeBox = ReaderCombo(reading, "fontSizeBox", QStringLiteral("字体大小"), 130,
                       {QStringLiteral("小字号"), QStringLiteral("普通字号"), QStringLiteral("大字号"), QStringLiteral("超大字号")});
  pageLayoutBox = ReaderCombo(reading, "pageLayoutBox", QStringLiteral("版面选择"), 178,
                       {QStringLiteral("书籍模式"), QStringLiteral("报刊模式"), QStringLiteral("杂志模式")});
  QStringList modes;
  for (int i = 1; i <= 4; ++i) modes << QStringLiteral("%1个半行加亮").arg(i);
  for (int i = 1; i <= 5; ++i) modes << QStringLiteral("%1行加亮").arg(i);
  highlightModeBox = ReaderCombo(reading, "highlightModeBox", QStringLiteral("行加亮模式"), 226, modes);

  auto* display = ReaderSettingsGroup(pageView.settingsBar, "pageDisplaySettings", QStringLiteral("字体显示"), 296, 276);
  pageView.fontButton = ReaderFontButton(display, "pageFontButton");
  pageBackgroundBox = ReaderColorBox(display, "pageBackgroundBox", QStringLiteral("背景色"), 82, clBtnHighlight);
  textColorBox = ReaderColorBox(display, "textColorBox", QStringLiteral("字体色"), 130, clBtnHighlight);
  highlightColorBox = ReaderColorBox(display, "highlightColorBox", QStringLiteral("行加亮字体色"), 178, clBlack);
  pageSchemeBox = ReaderCombo(display, "pageSchemeBox", QStringLiteral("缺省颜色方案"), 226,
                        {QStringLiteral("默认颜色"), QStringLiteral("淡灰色方案"), QStringLiteral("蓝色方案"), QStringLiteral("黑白方案")});
  pageSchemeBox->SetItemIndex(0);

  BuildViewBar(pageView, "pageView", 4);
  previousPageButton = ReaderButton(pageView.buttonRow, "previousPageButton", QStringLiteral("上一页"), 0);
  pageView.restartButton = ReaderButton(pageView.buttonRow, "pageRestartButton", QStringLiteral("从头开始"), 92);
  pageView.pauseButton = ReaderButton(pageView.buttonRow, "pagePauseButton", QStringLiteral("暂停"), 184);
  nextPageButton = ReaderButton(pageView.buttonRow, "nextPageButton", QStringLiteral("下一页"), 276);
  previousPageButton->SetVisible(false);
  nextPageButton->SetVisible(false);

  // The text panel: the columns show the text and take no clicks, selection or typing.
  pageTextPanel = new TPanel(pageView.area, "pageTextPanel");
  pageTextPanel->SetAlign(TAlign::alClient);
  const char* names[] = {"column1", "column2", "column3"};
  for (int k = 0; k < 3; ++k) {
    Columns[size_t(k)] = new TRichEdit(pageTextPanel, QLatin1String(names[k]));
    Columns[size_t(k)]->SetFont(WindowFont("宋体", 24, clBtnHighlight));
  }
}

void ReaderWindow::BindPageView() {
  pageView.pauseButton->OnClick = [this] { PauseOrContinuePaging(); };
  pageView.exitButton->OnClick = [this] { ExitReader(); };
  pageView.fontButton->OnClick = [this] { ChoosePageFont(); };
  previousPageButton->OnClick = [this] { PreviousPage(); };
  nextPageButton->OnClick = [this] { NextPage(); };
  pageView.restartButton->OnClick = [this] { RestartPaging(); };
  pagingModeBox->OnChange = [this] { SwitchPagingMode(); };
  pageSpeedBox->OnChange = [this] { ApplyPageSpeed(); };
  fontSizeBox->OnChange = [this] { ApplyFontSize(); };
  pageLayoutBox->OnChange = [this] { ApplyPageLayout(); };
  highlightModeBox->OnChange = [this] { ApplyHighlightMode(); };
  pageSchemeBox->OnChange = [this] { ApplyPageColorScheme(); };
  pageBackgroundBox->OnChange = [this] { ApplyPageBackground(); };
  textColorBox->OnChange = [this] { ApplyTextColor(); };
}

int ReaderWindow::ColumnCount() const { return std::clamp(pageLayoutBox->ItemIndex(), 0, 2) + 1; }

void ReaderWindow::LayoutColumns() {
  const int c = ColumnCount();
  for (int k = 0; k < 3; ++k) {
    TRichEdit* col = Columns[size_t(k)];
    const QRect r = ColumnRect(k, c, pageTextPanel->Width(), pageTextPanel->Height());
    col->SetBounds(r.x(), r.y(), r.width(), r.height());
    col->SetVisible(k < c);
  }
}

void ReaderWindow::ApplyColumnFont() {
  for (TRichEdit* col : Columns) {
    TFont f = columnFont_;
    f.Color = col->Font().Color;
    col->SetFont(f);
  }
}

void ReaderWindow::ShowPage(const QString& text) {
  // The holder has the first column's size and font.
  TRichEdit* firstColumn = Columns[0];
  FLinesPerColumn = std::max(1, CountVisibleLines(firstColumn));
  FCharsPerLine = MeasureCharsPerLine(firstColumn);
  if (text != wrappedText_ || firstColumn->Width() != wrappedWidth_ || firstColumn->font() != wrappedFont_) {
    HolderLines = WrapToWidth(text, firstColumn->Width(), FontAdvance(firstColumn->font()), &HolderStarts);
    wrappedText_ = text;
    wrappedWidth_ = firstColumn->Width();
    wrappedFont_ = firstColumn->font();
  }
  const int total = int(HolderLines.size());
  int i = std::clamp(HolderTag, 0, std::max(0, total));
  for (int k = 0; k < 3; ++k) {
    TRichEdit* col = Columns[size_t(k)];
    col->SetFontColor(NormalColor());
    if (k >= ColumnCount()) {
      col->Clear();
      continue;
    }
    const int n = std::clamp(total - i, 0, FLinesPerColumn);
    col->SetLines(HolderLines.mid(i, n));
    i += n;
  }
  laidOutFor_ = pageTextPanel->size();
}

void ReaderWindow::Relayout() {
  const int offset = HolderTag < int(HolderStarts.size()) ? HolderStarts[size_t(HolderTag)] : 0;
  LayoutColumns();
  ShowPage(FArticleText);
  HolderTag = LineOfOffset(HolderStarts, offset);
  ShowPage(FArticleText);
  ColourShownPage();
}

bool ReaderWindow::TurnPage(bool forward) {
  const int next = NextPageStart(HolderTag, FLinesPerColumn * ColumnCount(), int(HolderLines.size()), forward);
  if (next < 0) return false;
  HolderTag = next;
  ShowPage(FArticleText);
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
  for (int line = group.first; line < group.first + group.count && line < column->LineCount(); ++line) {
    if (group.part == LinePart::Whole) {
      ColorLine(column, line, color);
    } else {
      ColorHalfLine(column, line, group.part == LinePart::FirstHalf, color);
    }
  }
}

void ReaderWindow::HighlightStep(TRichEdit* richEdit, int mode, bool previewOnly, bool firstHalf, int line) {
  if (line >= richEdit->LineCount()) return;
  const bool half = IsHalfLineMode(mode);
  const HighlightGroup group{line, StepSize(mode), half ? (firstHalf ? LinePart::FirstHalf : LinePart::SecondHalf) : LinePart::Whole,
                             HoldMs(FSpeed, FCharsPerLine, half, StepSize(mode))};
  LightGroup(richEdit, group, HighlightColor());
  if (previewOnly || pageView.pauseButton->Tag() == 1) return;
  if (line < FLinesPerColumn) {
    PlayBeepSound();
    WaitMs(uint32_t(group.holdMs));
  }
  LightGroup(richEdit, group, NormalColor());
}

void ReaderWindow::Preview() {
  for (TRichEdit* col : Columns) col->ColorAll(NormalColor());
  if (highlightModeBox->ItemIndex() >= 0) FHighlightStep = StepSize(highlightModeBox->ItemIndex());
  HighlightStep(Columns[0], std::max(0, highlightModeBox->ItemIndex()), true, true, 0);
}

void ReaderWindow::ColourShownPage() {
  if (pagingModeBox->ItemIndex() == 0) return Preview();
  // Turned by hand, the whole page is there to read; with 默认颜色 the normal colour is the
  // background's, so the page shows in the highlight colour.
  for (TRichEdit* col : Columns) col->ColorAll(HighlightColor());
}

bool ReaderWindow::PagingInterrupted() const {
  return FStopRequested || FAbortPaging == 1 || pagingRestart_ || Scheduler::Instance().Terminated();
}

void ReaderWindow::RunSystemPaging() {
  while (!PagingInterrupted()) {
    const int mode = highlightModeBox->ItemIndex() < 0 ? 4 : highlightModeBox->ItemIndex();
    FHighlightStep = StepSize(mode);
    const bool half = IsHalfLineMode(mode);
    for (int k = 0; k < ColumnCount(); ++k) {
      TRichEdit* col = Columns[size_t(k)];
      const auto groups = ColumnSchedule(col->LineCount(), mode, FSpeed, FCharsPerLine);
      for (size_t g = 0; g < groups.size();) {
        if (PagingInterrupted()) return;
        const HighlightGroup& group = groups[g];
        LightGroup(col, group, HighlightColor());
        if (pageView.pauseButton->Tag() == 1) {
          // Paused: the group stays lit until 继续, then it is read again in full.
          Scheduler::Instance().RunUntil([this] { return pageView.pauseButton->Tag() == 0 || PagingInterrupted(); });
          if (PagingInterrupted()) return;
        }
        PlayBeepSound();
        WaitMs(uint32_t(HoldMs(FSpeed, FCharsPerLine, half, group.count)));
        if (FStopRequested) return;
        LightGroup(col, group, NormalColor());
        if (pageView.pauseButton->Tag() == 0) ++g;
        Scheduler::Instance().ProcessMessages();
      }
      if (PagingInterrupted()) return;
      col->ColorAll(NormalColor());
    }
    if (!TurnPage(true)) return;
    Scheduler::Instance().ProcessMessages();
  }
}

void ReaderWindow::LoadText(const QString& text) {
  HolderTag = 0;
  if (pagingModeBox->ItemIndex() == 0) FAbortPaging = 0;
  Realign();
  pageView.buttonRow->SetLeft((pageView.bar->Width() - pageView.buttonRow->Width()) / 2);
  FArticleText = text;
  LayoutColumns();
  ApplyColumnFont();
  ShowPage(FArticleText);
  ApplyPageBackground();
  ApplyPageSpeed();
  ColourShownPage();
}

void ReaderWindow::RestartPaging() {
  if (pagingModeBox->ItemIndex() != 0) return;
  if (pagingRunning_) {
    // A run is going: it ends first, then one run starts from the first page.
    pagingRestart_ = true;
    return;
  }
  pagingRunning_ = true;
  struct Done {
    ReaderWindow* f;
    ~Done() { f->pagingRunning_ = f->pagingRestart_ = false; }
  } done{this};
  do {
    pagingRestart_ = false;
    pageView.pauseButton->SetTag(0);
    pageView.pauseButton->SetCaption(QStringLiteral("暂停"));
    LoadText(FArticleText);
    RunSystemPaging();
  } while (pagingRestart_ && !FStopRequested);
}

void ReaderWindow::PauseOrContinuePaging() {
  pageView.pauseButton->SetTag(pageView.pauseButton->Tag() == 0 ? 1 : 0);
  pageView.pauseButton->SetCaption(pageView.pauseButton->Tag() == 1 ? QStringLiteral("继续") : QStringLiteral("暂停"));
}

void ReaderWindow::ChoosePageFont() {
  QFont font = Columns[0]->font();
  if (ChooseFont(font)) {
    columnFont_ = TFont::FromQFont(font, NormalColor());
    ApplyColumnFont();
    StoreFont(QStringLiteral("阅读字体"), columnFont_);
  }
  Relayout();
}

void ReaderWindow::SwitchPagingMode() {
  const bool manual = pagingModeBox->ItemIndex() == 1;
  previousPageButton->SetVisible(manual);
  nextPageButton->SetVisible(manual);
  pageView.restartButton->SetVisible(!manual);
  pageView.pauseButton->SetVisible(!manual);
  FAbortPaging = 1;
  LoadText(FArticleText);
  WriteRegString(QStringLiteral("翻页模式"), QString::number(pagingModeBox->ItemIndex()));
}

void ReaderWindow::ApplyPageSpeed() {
  const int speed = SpeedOfItem(pageSpeedBox->Text());
  if (speed > 0) FSpeed = speed;
  StoreChoice(pageSpeedBox);
}

void ReaderWindow::ApplyFontSize() {
  // The text is set again in the new size from the place the learner had reached.
  columnFont_.Size = PointsOfSizeItem(fontSizeBox->ItemIndex());
  columnFont_.Pixels = 0;
  ApplyColumnFont();
  Relayout();
  StoreChoice(fontSizeBox);
  StoreFont(QStringLiteral("阅读字体"), columnFont_);
}

void ReaderWindow::ApplyPageLayout() {
  LayoutColumns();
  HolderTag = 0;
  ShowPage(FArticleText);
  ColourShownPage();
  StoreChoice(pageLayoutBox);
}

void ReaderWindow::ApplyHighlightMode() {
  if (highlightModeBox->ItemIndex() >= 0) FHighlightStep = StepSize(highlightModeBox->ItemIndex());
  ColourShownPage();
  StoreChoice(highlightModeBox);
}

void ReaderWindow::ApplyPageColorScheme() {
  struct Scheme {
    TColor background, text, highlight;
  };
  static const Scheme schemes[] = {
      {clBtnHighlight, clBtnHighlight, clBlack},
      {clBtnFace, clSilver, clBlack},
      {clNavy, clMedGray, clWhite},
      {clBlack, clMedGray, clWhite},
  };
  const int i = pageSchemeBox->ItemIndex();
  if (i < 0 || i > 3) return;
  pageBackgroundBox->SetSelected(schemes[i].background);
  textColorBox->SetSelected(schemes[i].text);
  highlightColorBox->SetSelected(schemes[i].highlight);
  ApplyPageBackground();
  for (TRichEdit* col : Columns) col->ColorAll(HighlightColor());
  WriteRegString(QStringLiteral("缺省模式"), QString::number(i));
}

void ReaderWindow::ApplyPageBackground() {
  pageTextPanel->SetColor(pageBackgroundBox->Selected());
  for (TRichEdit* col : Columns) col->SetBackground(pageBackgroundBox->Selected());
}

void ReaderWindow::ApplyTextColor() {
  for (TRichEdit* col : Columns) col->ColorAll(NormalColor());
}

}  // namespace morva
