// The follow view of the reader window: the article in timed chunks of a few characters in a small box
// that flashes in the centre, jumps between the corners, steps down left and right, or steps down.
#include <QFontMetricsF>
#include <cmath>

#include "platform/scheduler.h"
#include "reading/reader_window.h"
#include "services/settings.h"
#include "services/sounds.h"

namespace morva {

void ReaderWindow::BuildFollowView() {
  BuildViewPanel(followView, this, "followView");

  auto* reading = ReaderSettingsGroup(followView.settingsBar, "followReadingSettings", QStringLiteral("阅读设置"), 10, 306);
  followModeBox = ReaderCombo(reading, "followModeBox", QStringLiteral("阅读模式"), 34,
                       {QStringLiteral("闪烁跟读"), QStringLiteral("之字跟读"), QStringLiteral("梯形跟读"), QStringLiteral("垂直跟读")});
  followSpeedBox = ReaderCombo(reading, "followSpeedBox", QStringLiteral("阅读速率"), 82, SpeedItems());
  chunkCharsLabel = ReaderLabel(reading, QStringLiteral("一共显示20个字"), 130);
  chunkCharsBar = new TTrackBar(reading, "chunkCharsBar");
  chunkCharsBar->SetBounds(8, 150, 173, 30);
  chunkCharsBar->SetRange(2, 50);
  chunkCharsBar->SetPosition(20);
  chunkRowsLabel = ReaderLabel(reading, QStringLiteral("分成2行显示"), 186);
  chunkRowsBar = new TTrackBar(reading, "chunkRowsBar");
  chunkRowsBar->SetBounds(8, 206, 173, 30);
  chunkRowsBar->SetRange(1, 4);
  chunkRowsBar->SetPosition(2);
  followBeatBox = new TCheckBox(reading, "followBeatBox");
  followBeatBox->SetBounds(12, 250, 120, 22);
  followBeatBox->SetFont(PixelFont("微软雅黑", 13, RGB(30, 30, 30)));
  followBeatBox->SetCaption(QStringLiteral("节奏音"));
  followBeatBox->SetChecked(true);

  auto* display = ReaderSettingsGroup(followView.settingsBar, "followDisplaySettings", QStringLiteral("字体显示"), 326, 228);
  followView.fontButton = ReaderFontButton(display, "followFontButton");
  followBackgroundBox = ReaderColorBox(display, "followBackgroundBox", QStringLiteral("背景色"), 82, clBtnFace);
  followTextColorBox = ReaderColorBox(display, "followTextColorBox", QStringLiteral("字体色"), 130, clBlack);
  followSchemeBox = ReaderCombo(display, "followSchemeBox", QStringLiteral("缺省颜色方案"), 178,
                        {QStringLiteral("淡灰色方案"), QStringLiteral("蓝色方案"), QStringLiteral("黑白方案")});
  followSchemeBox->SetItemIndex(2);

  BuildViewBar(followView, "followView", 2);
  followView.restartButton = ReaderButton(followView.buttonRow, "followRestartButton", QStringLiteral("从头开始"), 0);
  followView.pauseButton = ReaderButton(followView.buttonRow, "followPauseButton", QStringLiteral("暂停"), 92);
  // The stage: the box shows the text and takes no clicks.
  followStage = new TPanel(followView.area, "followStage");
  followStage->SetColor(clWhite);
  followStage->SetAlign(TAlign::alClient);
  followBox = new TRichEdit(followStage, "followBox");
  followBox->SetFont(PixelFont("宋体", 29, clBlack));
  followBox->SetBackground(clBtnFace);
  // The 20 spare pixels of a chunk's box: half before the text, half after.
  followBox->SetLeftMargin(10);
}

void ReaderWindow::BindFollowView() {
  followView.exitButton->OnClick = [this] { ExitReader(); };
  followView.restartButton->OnClick = [this] { RestartFollow(); };
  followView.pauseButton->OnClick = [this] { PauseOrContinueFollow(); };
  followView.fontButton->OnClick = [this] { ChooseFollowFont(); };
  followModeBox->OnChange = [this] { RunChosenFollowMode(); };
  followSpeedBox->OnChange = [this] { ApplyFollowSpeed(); };
  followSchemeBox->OnChange = [this] { ApplyFollowColorScheme(); };
  chunkCharsBar->OnChange = [this] { ApplyChunkChars(); };
  chunkRowsBar->OnChange = [this] { ApplyChunkRows(); };
  followBeatBox->OnClick = [this] { SaveFollowBeat(); };
  followBackgroundBox->OnChange = [this] { ApplyFollowBackground(); };
  followTextColorBox->OnChange = [this] { ApplyFollowTextColor(); };
}

void ReaderWindow::ResetFollowView() {
  Realign();
  followBox->SetBounds(100, 0, followStage->Width() - 200, followStage->Height());
  followBox->Clear();
  followView.buttonRow->SetLeft((followView.bar->Width() - followView.buttonRow->Width()) / 2);
  FPauseFollow = false;
  followView.pauseButton->SetCaption(QStringLiteral("暂停"));
  followChunks_ = 0;
}

void ReaderWindow::MeasureFollowBox() {
  CountVisibleLines(followBox);
  // The widest character the chunks hold is a full-width one; every chunk fits its box whole.
  FCharWidth = int(std::ceil(QFontMetricsF(followBox->font()).horizontalAdvance(QStringLiteral("测"))));
  followBox->Clear();
}

void ReaderWindow::RunChosenFollowMode() {
  if (followRunning_) {
    // A run is going: it ends first, then the chosen mode runs from the start.
    followRestart_ = true;
    return;
  }
  followRunning_ = true;
  struct Done {
    ReaderWindow* f;
    ~Done() { f->followRunning_ = f->followRestart_ = false; }
  } done{this};
  do {
    followRestart_ = false;
    ResetFollowView();
    switch (followModeBox->ItemIndex()) {
      case 0: RunFlashFollow(); break;
      case 2: RunTrapezoidFollow(); break;
      case 3: RunVerticalFollow(); break;
      default: RunZigzagFollow(); break;
    }
  } while (followRestart_ && !FStopRequested);
  StoreChoice(followModeBox);
}

void ReaderWindow::RunFollow(FollowMode mode) {
  const QString text = FollowText(FArticleText);
  MeasureFollowBox();
  FollowPlacer placer{mode};
  int pos = 0;
  auto& scheduler = Scheduler::Instance();
  while (pos < text.size() && !FStopRequested && !followRestart_ && !scheduler.Terminated()) {
    const int chars = chunkCharsBar->Position();
    const int rows = std::max(1, chunkRowsBar->Position());
    if (FPauseFollow) {
      Scheduler::Instance().RunUntil([this] { return !FPauseFollow || FStopRequested || followRestart_; });
      if (FStopRequested || followRestart_) break;
    }
    const int perRow = CharsPerRow(chars, rows);
    const QStringList pieces = TakeChunk(text, pos, chars, rows);
    followBox->Clear();
    followBox->SetFontColor(followTextColorBox->Selected());
    for (const auto& piece : pieces) followBox->AddLine(piece);
    const int w = FCharWidth * perRow + 20;
    const int h = FLineHeight * rows;
    placer.stageWidth = followStage->Width();
    placer.stageHeight = followStage->Height();
    const QPoint at = placer.Place(w, h);
    followBox->SetBounds(at.x(), at.y(), w, h);
    ++followChunks_;
    const int ms = ChunkMs(SpeedOfItem(followSpeedBox->Text()), perRow, rows);
    if (followBeatBox->Checked()) PlayBeepSound();
    WaitMs(uint32_t(ms));
  }
}

void ReaderWindow::PauseOrContinueFollow() {
  FPauseFollow = !FPauseFollow;
  followView.pauseButton->SetCaption(FPauseFollow ? QStringLiteral("继续") : QStringLiteral("暂停"));
}

void ReaderWindow::ApplyFollowSpeed() {
  const int speed = SpeedOfItem(followSpeedBox->Text());
  if (speed > 0) FSpeed = speed;
  StoreChoice(followSpeedBox);
}

void ReaderWindow::ApplyChunkChars() {
  chunkCharsLabel->SetCaption(QStringLiteral("一共显示%1个字").arg(chunkCharsBar->Position()));
  WriteRegString(QStringLiteral("字数"), QString::number(chunkCharsBar->Position()));
}

void ReaderWindow::ApplyChunkRows() {
  chunkRowsLabel->SetCaption(QStringLiteral("分成%1行显示").arg(chunkRowsBar->Position()));
  WriteRegString(QStringLiteral("行数"), QString::number(chunkRowsBar->Position()));
}

void ReaderWindow::SaveFollowBeat() { WriteRegString(QStringLiteral("节奏音"), followBeatBox->Checked() ? QStringLiteral("1") : QStringLiteral("0")); }

void ReaderWindow::ApplyFollowColorScheme() {
  struct Scheme {
    TColor text, background;
  };
  static const Scheme schemes[] = {{clGray, cl3DLight}, {clMedGray, clNavy}, {clBlack, clBtnFace}};
  const int i = followSchemeBox->ItemIndex();
  if (i < 0 || i > 2) return;
  followTextColorBox->SetSelected(schemes[i].text);
  followBackgroundBox->SetSelected(schemes[i].background);
  followBox->SetBackground(schemes[i].background);
  followBox->ColorAll(schemes[i].text);
}

void ReaderWindow::ApplyFollowBackground() { followBox->SetBackground(followBackgroundBox->Selected()); }

void ReaderWindow::ApplyFollowTextColor() { followBox->ColorAll(followTextColorBox->Selected()); }

void ReaderWindow::ChooseFollowFont() {
  QFont font = followBox->font();
  if (ChooseFont(font)) {
    followBox->SetFont(TFont::FromQFont(font, followBox->Font().Color));
    StoreFont(QStringLiteral("跟读字体"), followBox->Font());
  }
  MeasureFollowBox();
}

}  // namespace morva
