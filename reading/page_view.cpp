// The page view of the reader window: the article set in one to three columns, paced group by group in
// system paging or turned by hand.
#include <QtGlobal>

#include "platform/scheduler.h"
#include "reading/reader_window.h"
#include "services/settings.h"
#include "services/sounds.h"

namespace morva {

void TForm6::BuildPageView() {
  Panel1 = new TPanel(this, "Panel1");
  Panel1->SetColor(clBtnFace);
  Panel2 = new TPanel(Panel1, "Panel2");
  Panel2->SetWidth(201);
  Panel2->SetColor(RGB(0, 102, 204));
  Panel2->SetAlign(TAlign::alLeft);

  auto* reading = ReaderSettingsGroup(Panel2, "CategoryPanel1", QStringLiteral("阅读设置"), 10, 276);
  ComboBox1 = ReaderCombo(reading, "ComboBox1", QStringLiteral("阅读模式"), 34, {QStringLiteral("系统翻页模式"), QStringLiteral("手动翻页模式")});
  ComboBox1->SetItemIndex(0);
  ComboBox2 = ReaderCombo(reading, "ComboBox2", QStringLiteral("阅读速率"), 82, SpeedItems());
  ComboBox3 = ReaderCombo(reading, "ComboBox3", QStringLiteral("字体大小"), 130,
                       {QStringLiteral("小字号"), QStringLiteral("普通字号"), QStringLiteral("大字号"), QStringLiteral("超大字号")});
  ComboBox4 = ReaderCombo(reading, "ComboBox4", QStringLiteral("版面选择"), 178,
                       {QStringLiteral("书籍模式"), QStringLiteral("报刊模式"), QStringLiteral("杂志模式")});
  QStringList modes;
  for (int i = 1; i <= 4; ++i) modes << QStringLiteral("%1个半行加亮").arg(i);
  for (int i = 1; i <= 5; ++i) modes << QStringLiteral("%1行加亮").arg(i);
  ComboBox5 = ReaderCombo(reading, "ComboBox5", QStringLiteral("行加亮模式"), 226, modes);

  auto* display = ReaderSettingsGroup(Panel2, "CategoryPanel2", QStringLiteral("字体显示"), 296, 276);
  Button3 = ReaderFontButton(display, "Button3");
  ColorBox1 = ReaderColorBox(display, "ColorBox1", QStringLiteral("背景色"), 82, clBtnHighlight);
  ColorBox2 = ReaderColorBox(display, "ColorBox2", QStringLiteral("字体色"), 130, clBtnHighlight);
  ColorBox3 = ReaderColorBox(display, "ColorBox3", QStringLiteral("行加亮字体色"), 178, clBlack);
  ComboBox10 = ReaderCombo(display, "ComboBox10", QStringLiteral("缺省颜色方案"), 226,
                        {QStringLiteral("默认颜色"), QStringLiteral("淡灰色方案"), QStringLiteral("蓝色方案"), QStringLiteral("黑白方案")});
  ComboBox10->SetItemIndex(0);

  Panel3 = new TPanel(Panel1, "Panel3");
  Panel3->SetAlign(TAlign::alClient);
  Panel4 = new TPanel(Panel3, "Panel4");
  Panel4->SetHeight(41);
  Panel4->SetColor(RGB(225, 232, 242));
  Panel4->SetAlign(TAlign::alBottom);
  Panel7 = new TPanel(Panel4, "Panel7");
  Panel7->SetWidth(110);
  Panel7->SetAlign(TAlign::alRight);
  Button2 = ReaderButton(Panel7, "Button2", QStringLiteral("退出"), 12);
  Panel8 = new TPanel(Panel4, "Panel8");
  Panel8->SetBounds(0, 0, 4 * 92, 41);
  Button4 = ReaderButton(Panel8, "Button4", QStringLiteral("上一页"), 0);
  Button6 = ReaderButton(Panel8, "Button6", QStringLiteral("从头开始"), 92);
  Button1 = ReaderButton(Panel8, "Button1", QStringLiteral("暂停"), 184);
  Button5 = ReaderButton(Panel8, "Button5", QStringLiteral("下一页"), 276);
  Button4->SetVisible(false);
  Button5->SetVisible(false);

  // The text panel: the columns show the text and take no clicks, selection or typing.
  Panel6 = new TPanel(Panel3, "Panel6");
  Panel6->SetAlign(TAlign::alClient);
  const char* names[] = {"RichEdit1", "RichEdit2", "RichEdit3"};
  for (int k = 0; k < 3; ++k) {
    Columns[size_t(k)] = new TRichEdit(Panel6, QLatin1String(names[k]));
    Columns[size_t(k)]->SetFont(WindowFont("宋体", 24, clBtnHighlight));
  }
  RichEdit1 = Columns[0];
  RichEdit2 = Columns[1];
  RichEdit3 = Columns[2];
}

void TForm6::BindPageView() {
  Button1->OnClick = [this] { Button1Click(); };
  Button2->OnClick = [this] { Button2Click(); };
  Button3->OnClick = [this] { Button3Click(); };
  Button4->OnClick = [this] { Button4Click(); };
  Button5->OnClick = [this] { Button5Click(); };
  Button6->OnClick = [this] { Button6Click(); };
  ComboBox1->OnChange = [this] { ComboBox1Change(); };
  ComboBox2->OnChange = [this] { ComboBox2Change(); };
  ComboBox3->OnChange = [this] { ComboBox3Change(); };
  ComboBox4->OnChange = [this] { ComboBox4Change(); };
  ComboBox5->OnChange = [this] { ComboBox5Change(); };
  ComboBox10->OnChange = [this] { ComboBox10Change(); };
  ColorBox1->OnChange = [this] { ColorBox1Change(); };
  ColorBox2->OnChange = [this] { ColorBox2Change(); };
}

int TForm6::ColumnCount() const { return std::clamp(ComboBox4->ItemIndex(), 0, 2) + 1; }

void TForm6::LayoutColumns() {
  const int c = ColumnCount();
  for (int k = 0; k < 3; ++k) {
    TRichEdit* col = Columns[size_t(k)];
    const QRect r = ColumnRect(k, c, Panel6->Width(), Panel6->Height());
    col->SetBounds(r.x(), r.y(), r.width(), r.height());
    col->SetVisible(k < c);
  }
}

void TForm6::ApplyColumnFont() {
  for (TRichEdit* col : Columns) {
    TFont f = columnFont_;
    f.Color = col->Font().Color;
    col->SetFont(f);
  }
}

void TForm6::ShowPage(const QString& text) {
  // The holder has the first column's size and font.
  FLinesPerColumn = std::max(1, CountVisibleLines(RichEdit1));
  FCharsPerLine = MeasureCharsPerLine(RichEdit1);
  if (text != wrappedText_ || RichEdit1->Width() != wrappedWidth_ || RichEdit1->font() != wrappedFont_) {
    HolderLines = WrapToWidth(text, RichEdit1->Width(), FontAdvance(RichEdit1->font()), &HolderStarts);
    wrappedText_ = text;
    wrappedWidth_ = RichEdit1->Width();
    wrappedFont_ = RichEdit1->font();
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
  laidOutFor_ = Panel6->size();
}

void TForm6::Relayout() {
  const int offset = HolderTag < int(HolderStarts.size()) ? HolderStarts[size_t(HolderTag)] : 0;
  LayoutColumns();
  ShowPage(FArticleText);
  HolderTag = LineOfOffset(HolderStarts, offset);
  ShowPage(FArticleText);
  ColourShownPage();
}

bool TForm6::TurnPage(bool forward) {
  const int next = NextPageStart(HolderTag, FLinesPerColumn * ColumnCount(), int(HolderLines.size()), forward);
  if (next < 0) return false;
  HolderTag = next;
  ShowPage(FArticleText);
  ColourShownPage();
  return true;
}

void TForm6::ColorLine(TRichEdit* richEdit, int line, TColor color) {
  if (line >= richEdit->LineCount() || richEdit->LineText(line).isEmpty()) return;
  richEdit->ColorRange(line, 0, int(richEdit->LineText(line).size()), color);
}

void TForm6::ColorHalfLine(TRichEdit* richEdit, int line, bool firstHalf, TColor color) {
  const int len = int(richEdit->LineText(line).size());
  if (line >= richEdit->LineCount() || len == 0) return;
  const auto [start, n] = HalfSpan(len, firstHalf);
  richEdit->ColorRange(line, start, n, color);
}

void TForm6::LightGroup(TRichEdit* column, const HighlightGroup& group, TColor color) {
  for (int line = group.first; line < group.first + group.count && line < column->LineCount(); ++line) {
    if (group.part == LinePart::Whole) {
      ColorLine(column, line, color);
    } else {
      ColorHalfLine(column, line, group.part == LinePart::FirstHalf, color);
    }
  }
}

void TForm6::HighlightStep(TRichEdit* richEdit, int mode, bool previewOnly, bool firstHalf, int line) {
  if (line >= richEdit->LineCount()) return;
  const bool half = IsHalfLineMode(mode);
  const HighlightGroup group{line, StepSize(mode), half ? (firstHalf ? LinePart::FirstHalf : LinePart::SecondHalf) : LinePart::Whole,
                             HoldMs(FSpeed, FCharsPerLine, half, StepSize(mode))};
  LightGroup(richEdit, group, HighlightColor());
  if (previewOnly || Button1->Tag() == 1) return;
  if (line < FLinesPerColumn) {
    PlayBeepSound();
    WaitMs(uint32_t(group.holdMs));
  }
  LightGroup(richEdit, group, NormalColor());
}

void TForm6::Preview() {
  for (TRichEdit* col : Columns) col->ColorAll(NormalColor());
  if (ComboBox5->ItemIndex() >= 0) FHighlightStep = StepSize(ComboBox5->ItemIndex());
  HighlightStep(RichEdit1, std::max(0, ComboBox5->ItemIndex()), true, true, 0);
}

void TForm6::ColourShownPage() {
  if (ComboBox1->ItemIndex() == 0) return Preview();
  // Turned by hand, the whole page is there to read; with 默认颜色 the normal colour is the
  // background's, so the page shows in the highlight colour.
  for (TRichEdit* col : Columns) col->ColorAll(HighlightColor());
}

bool TForm6::PagingInterrupted() const {
  return FStopRequested || FAbortPaging == 1 || pagingRestart_ || Scheduler::Instance().Terminated();
}

void TForm6::RunSystemPaging() {
  while (!PagingInterrupted()) {
    const int mode = ComboBox5->ItemIndex() < 0 ? 4 : ComboBox5->ItemIndex();
    FHighlightStep = StepSize(mode);
    const bool half = IsHalfLineMode(mode);
    for (int k = 0; k < ColumnCount(); ++k) {
      TRichEdit* col = Columns[size_t(k)];
      const auto groups = ColumnSchedule(col->LineCount(), mode, FSpeed, FCharsPerLine);
      for (size_t g = 0; g < groups.size();) {
        if (PagingInterrupted()) return;
        const HighlightGroup& group = groups[g];
        LightGroup(col, group, HighlightColor());
        if (Button1->Tag() == 1) {
          // Paused: the group stays lit until 继续, then it is read again in full.
          Scheduler::Instance().RunUntil([this] { return Button1->Tag() == 0 || PagingInterrupted(); });
          if (PagingInterrupted()) return;
        }
        PlayBeepSound();
        WaitMs(uint32_t(HoldMs(FSpeed, FCharsPerLine, half, group.count)));
        if (FStopRequested) return;
        LightGroup(col, group, NormalColor());
        if (Button1->Tag() == 0) ++g;
        Scheduler::Instance().ProcessMessages();
      }
      if (PagingInterrupted()) return;
      col->ColorAll(NormalColor());
    }
    if (!TurnPage(true)) return;
    Scheduler::Instance().ProcessMessages();
  }
}

void TForm6::LoadText(const QString& text) {
  HolderTag = 0;
  if (ComboBox1->ItemIndex() == 0) FAbortPaging = 0;
  Realign();
  Panel8->SetLeft((Panel4->Width() - Panel8->Width()) / 2);
  FArticleText = text;
  LayoutColumns();
  ApplyColumnFont();
  ShowPage(FArticleText);
  ColorBox1Change();
  ComboBox2Change();
  ColourShownPage();
}

void TForm6::Button6Click() {
  if (ComboBox1->ItemIndex() != 0) return;
  if (pagingRunning_) {
    // A run is going: it ends first, then one run starts from the first page.
    pagingRestart_ = true;
    return;
  }
  pagingRunning_ = true;
  struct Done {
    TForm6* f;
    ~Done() { f->pagingRunning_ = f->pagingRestart_ = false; }
  } done{this};
  do {
    pagingRestart_ = false;
    Button1->SetTag(0);
    Button1->SetCaption(QStringLiteral("暂停"));
    LoadText(FArticleText);
    RunSystemPaging();
  } while (pagingRestart_ && !FStopRequested);
}

void TForm6::Button1Click() {
  Button1->SetTag(Button1->Tag() == 0 ? 1 : 0);
  Button1->SetCaption(Button1->Tag() == 1 ? QStringLiteral("继续") : QStringLiteral("暂停"));
}

void TForm6::Button3Click() {
  QFont font = RichEdit1->font();
  if (ChooseFont(font)) {
    columnFont_ = TFont::FromQFont(font, NormalColor());
    ApplyColumnFont();
    StoreFont(QStringLiteral("阅读字体"), columnFont_);
  }
  Relayout();
}

void TForm6::ComboBox1Change() {
  const bool manual = ComboBox1->ItemIndex() == 1;
  Button4->SetVisible(manual);
  Button5->SetVisible(manual);
  Button6->SetVisible(!manual);
  Button1->SetVisible(!manual);
  FAbortPaging = 1;
  LoadText(FArticleText);
  WriteRegString(QStringLiteral("翻页模式"), QString::number(ComboBox1->ItemIndex()));
}

void TForm6::ComboBox2Change() {
  const int speed = SpeedOfItem(ComboBox2->Text());
  if (speed > 0) FSpeed = speed;
  WriteRegString(QStringLiteral("阅读速度"), QString::number(ComboBox2->ItemIndex()));
}

void TForm6::ComboBox3Change() {
  // The text is set again in the new size from the place the learner had reached.
  columnFont_.Size = PointsOfSizeItem(ComboBox3->ItemIndex());
  columnFont_.Pixels = 0;
  ApplyColumnFont();
  Relayout();
  WriteRegString(QStringLiteral("字体大小"), QString::number(ComboBox3->ItemIndex()));
  StoreFont(QStringLiteral("阅读字体"), columnFont_);
}

void TForm6::ComboBox4Change() {
  LayoutColumns();
  HolderTag = 0;
  ShowPage(FArticleText);
  ColourShownPage();
  WriteRegString(QStringLiteral("版面选择"), QString::number(ComboBox4->ItemIndex()));
}

void TForm6::ComboBox5Change() {
  if (ComboBox5->ItemIndex() >= 0) FHighlightStep = StepSize(ComboBox5->ItemIndex());
  ColourShownPage();
  WriteRegString(QStringLiteral("加亮模式"), QString::number(ComboBox5->ItemIndex()));
}

void TForm6::ComboBox10Change() {
  struct Scheme {
    TColor background, text, highlight;
  };
  static const Scheme schemes[] = {
      {clBtnHighlight, clBtnHighlight, clBlack},
      {clBtnFace, clSilver, clBlack},
      {clNavy, clMedGray, clWhite},
      {clBlack, clMedGray, clWhite},
  };
  const int i = ComboBox10->ItemIndex();
  if (i < 0 || i > 3) return;
  ColorBox1->SetSelected(schemes[i].background);
  ColorBox2->SetSelected(schemes[i].text);
  ColorBox3->SetSelected(schemes[i].highlight);
  ColorBox1Change();
  for (TRichEdit* col : Columns) col->ColorAll(HighlightColor());
  WriteRegString(QStringLiteral("缺省模式"), QString::number(i));
}

void TForm6::ColorBox1Change() {
  Panel6->SetColor(ColorBox1->Selected());
  for (TRichEdit* col : Columns) col->SetBackground(ColorBox1->Selected());
}

void TForm6::ColorBox2Change() {
  for (TRichEdit* col : Columns) col->ColorAll(NormalColor());
}

}  // namespace morva
