// The follow view of the reader window: the article in timed chunks of a few characters in a small box
// that flashes in the centre, jumps between the corners, steps down left and right, or steps down.
#include <QFontMetricsF>
#include <cmath>

#include "platform/scheduler.h"
#include "reading/reader_window.h"
#include "services/settings.h"
#include "services/sounds.h"

namespace morva {

void TForm6::BuildFollowView() {
  Panel9 = new TPanel(this, "Panel9");
  Panel9->SetColor(clBtnFace);
  Panel10 = new TPanel(Panel9, "Panel10");
  Panel10->SetWidth(201);
  Panel10->SetColor(RGB(0, 102, 204));
  Panel10->SetAlign(TAlign::alLeft);

  auto* reading = ReaderSettingsGroup(Panel10, "CategoryPanel3", QStringLiteral("阅读设置"), 10, 306);
  ComboBox6 = ReaderCombo(reading, "ComboBox6", QStringLiteral("阅读模式"), 34,
                       {QStringLiteral("闪烁跟读"), QStringLiteral("之字跟读"), QStringLiteral("梯形跟读"), QStringLiteral("垂直跟读")});
  ComboBox7 = ReaderCombo(reading, "ComboBox7", QStringLiteral("阅读速率"), 82, SpeedItems());
  StaticText2 = ReaderLabel(reading, QStringLiteral("一共显示20个字"), 130);
  TrackBar1 = new TTrackBar(reading, "TrackBar1");
  TrackBar1->SetBounds(8, 150, 173, 30);
  TrackBar1->SetRange(2, 50);
  TrackBar1->SetPosition(20);
  StaticText1 = ReaderLabel(reading, QStringLiteral("分成2行显示"), 186);
  TrackBar2 = new TTrackBar(reading, "TrackBar2");
  TrackBar2->SetBounds(8, 206, 173, 30);
  TrackBar2->SetRange(1, 4);
  TrackBar2->SetPosition(2);
  CheckBox1 = new TCheckBox(reading, "CheckBox1");
  CheckBox1->SetBounds(12, 250, 120, 22);
  CheckBox1->SetFont(PixelFont("微软雅黑", 13, RGB(30, 30, 30)));
  CheckBox1->SetCaption(QStringLiteral("节奏音"));
  CheckBox1->SetChecked(true);

  auto* display = ReaderSettingsGroup(Panel10, "CategoryPanel4", QStringLiteral("字体显示"), 326, 228);
  Button7 = ReaderFontButton(display, "Button7");
  ColorBox4 = ReaderColorBox(display, "ColorBox4", QStringLiteral("背景色"), 82, clBtnFace);
  ColorBox5 = ReaderColorBox(display, "ColorBox5", QStringLiteral("字体色"), 130, clBlack);
  ComboBox12 = ReaderCombo(display, "ComboBox12", QStringLiteral("缺省颜色方案"), 178,
                        {QStringLiteral("淡灰色方案"), QStringLiteral("蓝色方案"), QStringLiteral("黑白方案")});
  ComboBox12->SetItemIndex(2);

  Panel12 = new TPanel(Panel9, "Panel12");
  Panel12->SetAlign(TAlign::alClient);
  Panel13 = new TPanel(Panel12, "Panel13");
  Panel13->SetHeight(41);
  Panel13->SetColor(RGB(225, 232, 242));
  Panel13->SetAlign(TAlign::alBottom);
  Panel14 = new TPanel(Panel13, "Panel14");
  Panel14->SetWidth(110);
  Panel14->SetAlign(TAlign::alRight);
  Button8 = ReaderButton(Panel14, "Button8", QStringLiteral("退出"), 12);
  Panel15 = new TPanel(Panel13, "Panel15");
  Panel15->SetBounds(0, 0, 2 * 92, 41);
  Button10 = ReaderButton(Panel15, "Button10", QStringLiteral("从头开始"), 0);
  Button12 = ReaderButton(Panel15, "Button12", QStringLiteral("暂停"), 92);
  // The stage: the box shows the text and takes no clicks.
  Panel16 = new TPanel(Panel12, "Panel16");
  Panel16->SetColor(clWhite);
  Panel16->SetAlign(TAlign::alClient);
  RichEdit5 = new TRichEdit(Panel16, "RichEdit5");
  RichEdit5->SetFont(PixelFont("宋体", 29, clBlack));
  RichEdit5->SetBackground(clBtnFace);
  // The 20 spare pixels of a chunk's box: half before the text, half after.
  RichEdit5->SetLeftMargin(10);
}

void TForm6::BindFollowView() {
  Button8->OnClick = [this] { Button2Click(); };
  Button10->OnClick = [this] { Button10Click(); };
  Button12->OnClick = [this] { Button12Click(); };
  Button7->OnClick = [this] { Button7Click(); };
  ComboBox6->OnChange = [this] { ComboBox6Change(); };
  ComboBox7->OnChange = [this] { ComboBox7Change(); };
  ComboBox12->OnChange = [this] { ComboBox12Change(); };
  TrackBar1->OnChange = [this] { TrackBar1Change(); };
  TrackBar2->OnChange = [this] { TrackBar2Change(); };
  CheckBox1->OnClick = [this] { CheckBox1Click(); };
  ColorBox4->OnChange = [this] { ColorBox4Change(); };
  ColorBox5->OnChange = [this] { ColorBox5Change(); };
}

void TForm6::ResetFollowView() {
  Realign();
  RichEdit5->SetBounds(100, 0, Panel16->Width() - 200, Panel16->Height());
  RichEdit5->Clear();
  Panel15->SetLeft((Panel13->Width() - Panel15->Width()) / 2);
  FPauseFollow = false;
  Button12->SetCaption(QStringLiteral("暂停"));
  followChunks_ = 0;
}

void TForm6::MeasureFollowBox() {
  CountVisibleLines(RichEdit5);
  // The widest character the chunks hold is a full-width one; every chunk fits its box whole.
  FCharWidth = int(std::ceil(QFontMetricsF(RichEdit5->font()).horizontalAdvance(QStringLiteral("测"))));
  RichEdit5->Clear();
}

void TForm6::ComboBox6Change() {
  if (followRunning_) {
    // A run is going: it ends first, then the chosen mode runs from the start.
    followRestart_ = true;
    return;
  }
  followRunning_ = true;
  struct Done {
    TForm6* f;
    ~Done() { f->followRunning_ = f->followRestart_ = false; }
  } done{this};
  do {
    followRestart_ = false;
    ResetFollowView();
    switch (ComboBox6->ItemIndex()) {
      case 0: RunFlashFollow(); break;
      case 2: RunTrapezoidFollow(); break;
      case 3: RunVerticalFollow(); break;
      default: RunZigzagFollow(); break;
    }
  } while (followRestart_ && !FStopRequested);
  WriteRegString(QStringLiteral("阅读模式"), QString::number(ComboBox6->ItemIndex()));
}

void TForm6::RunFollow(FollowMode mode) {
  const QString text = FollowText(FArticleText);
  MeasureFollowBox();
  FollowPlacer placer{mode};
  int pos = 0;
  auto& scheduler = Scheduler::Instance();
  while (pos < text.size() && !FStopRequested && !followRestart_ && !scheduler.Terminated()) {
    const int chars = TrackBar1->Position();
    const int rows = std::max(1, TrackBar2->Position());
    if (FPauseFollow) {
      Scheduler::Instance().RunUntil([this] { return !FPauseFollow || FStopRequested || followRestart_; });
      if (FStopRequested || followRestart_) break;
    }
    const int perRow = CharsPerRow(chars, rows);
    const QStringList pieces = TakeChunk(text, pos, chars, rows);
    RichEdit5->Clear();
    RichEdit5->SetFontColor(ColorBox5->Selected());
    for (const auto& piece : pieces) RichEdit5->AddLine(piece);
    const int w = FCharWidth * perRow + 20;
    const int h = FLineHeight * rows;
    placer.stageWidth = Panel16->Width();
    placer.stageHeight = Panel16->Height();
    const QPoint at = placer.Place(w, h);
    RichEdit5->SetBounds(at.x(), at.y(), w, h);
    ++followChunks_;
    const int ms = ChunkMs(SpeedOfItem(ComboBox7->Text()), perRow, rows);
    if (CheckBox1->Checked()) PlayBeepSound();
    WaitMs(uint32_t(ms));
  }
}

void TForm6::Button12Click() {
  FPauseFollow = !FPauseFollow;
  Button12->SetCaption(FPauseFollow ? QStringLiteral("继续") : QStringLiteral("暂停"));
}

void TForm6::ComboBox7Change() {
  const int speed = SpeedOfItem(ComboBox7->Text());
  if (speed > 0) FSpeed = speed;
  WriteRegString(QStringLiteral("阅读速率"), QString::number(ComboBox7->ItemIndex()));
}

void TForm6::TrackBar1Change() {
  StaticText2->SetCaption(QStringLiteral("一共显示%1个字").arg(TrackBar1->Position()));
  WriteRegString(QStringLiteral("字数"), QString::number(TrackBar1->Position()));
}

void TForm6::TrackBar2Change() {
  StaticText1->SetCaption(QStringLiteral("分成%1行显示").arg(TrackBar2->Position()));
  WriteRegString(QStringLiteral("行数"), QString::number(TrackBar2->Position()));
}

void TForm6::CheckBox1Click() { WriteRegString(QStringLiteral("节奏音"), CheckBox1->Checked() ? QStringLiteral("1") : QStringLiteral("0")); }

void TForm6::ComboBox12Change() {
  struct Scheme {
    TColor text, background;
  };
  static const Scheme schemes[] = {{clGray, cl3DLight}, {clMedGray, clNavy}, {clBlack, clBtnFace}};
  const int i = ComboBox12->ItemIndex();
  if (i < 0 || i > 2) return;
  ColorBox5->SetSelected(schemes[i].text);
  ColorBox4->SetSelected(schemes[i].background);
  RichEdit5->SetBackground(schemes[i].background);
  RichEdit5->ColorAll(schemes[i].text);
}

void TForm6::ColorBox4Change() { RichEdit5->SetBackground(ColorBox4->Selected()); }

void TForm6::ColorBox5Change() { RichEdit5->ColorAll(ColorBox5->Selected()); }

void TForm6::Button7Click() {
  QFont font = RichEdit5->font();
  if (ChooseFont(font)) {
    RichEdit5->SetFont(TFont::FromQFont(font, RichEdit5->Font().Color));
    StoreFont(QStringLiteral("跟读字体"), RichEdit5->Font());
  }
  MeasureFollowBox();
}

}  // namespace morva
