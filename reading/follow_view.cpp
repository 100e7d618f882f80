// The follow view of the reader window: the article in timed chunks of a few characters in a small box
// that flashes in the centre, jumps between the corners, steps down left and right, or steps down.
#include <QFontMetricsF>
#include <cmath>

#include "platform/scheduler.h"
#include "reading/reader_window.h"
#include "services/settings.h"
#include "services/sounds.h"

namespace morva {

// The chunk bars start at 20 characters and 2 rows, the values their labels' first captions name.
// ApplyChunkChars and ApplyChunkRows keep the labels in step afterwards.
void ReaderWindow::BuildFollowView() {
  BuildViewPanel(followView_, this, "followView");

  auto* reading = ReaderSettingsGroup(followView_.settingsBar, "followReadingSettings", QStringLiteral("阅读设置"), 10, 306);
  followModeBox_ = ReaderCombo(reading, "followModeBox", QStringLiteral("阅读模式"), 34,
                       {QStringLiteral("闪烁跟读"), QStringLiteral("之字跟读"), QStringLiteral("梯形跟读"), QStringLiteral("垂直跟读")});
  followSpeedBox_ = ReaderCombo(reading, "followSpeedBox", QStringLiteral("阅读速率"), 82, SpeedItems());
  chunkCharsLabel_ = ReaderLabel(reading, QStringLiteral("一共显示20个字"), 130, QStringLiteral("chunkCharsLabel"));
  chunkCharsBar_ = new TTrackBar(reading, "chunkCharsBar");
  chunkCharsBar_->SetBounds(8, 150, 173, 30);
  chunkCharsBar_->SetRange(2, 50);
  chunkCharsBar_->SetPosition(20);
  chunkRowsLabel_ = ReaderLabel(reading, QStringLiteral("分成2行显示"), 186, QStringLiteral("chunkRowsLabel"));
  chunkRowsBar_ = new TTrackBar(reading, "chunkRowsBar");
  chunkRowsBar_->SetBounds(8, 206, 173, 30);
  chunkRowsBar_->SetRange(1, 4);
  chunkRowsBar_->SetPosition(2);
  followBeatBox_ = new TCheckBox(reading, "followBeatBox");
  followBeatBox_->SetBounds(12, 250, 120, 22);
  followBeatBox_->SetFont(PixelFont("微软雅黑", 13, RGB(30, 30, 30)));
  followBeatBox_->SetCaption(QStringLiteral("节奏音"));
  followBeatBox_->SetChecked(true);

  auto* display = ReaderSettingsGroup(followView_.settingsBar, "followDisplaySettings", QStringLiteral("字体显示"), 326, 228);
  followView_.fontButton = ReaderFontButton(display, "followViewFontButton");
  followBackgroundBox_ = ReaderColorBox(display, "followBackgroundBox", QStringLiteral("背景色"), 82, clBtnFace);
  followTextColorBox_ = ReaderColorBox(display, "followTextColorBox", QStringLiteral("字体色"), 130, clBlack);
  followSchemeBox_ = ReaderCombo(display, "followSchemeBox", QStringLiteral("缺省颜色方案"), 178,
                        {QStringLiteral("淡灰色方案"), QStringLiteral("蓝色方案"), QStringLiteral("黑白方案")});
  // Scheme 2 is black on clBtnFace, the colours the box and both colour boxes start with, so the
  // list shows the look in force.
  followSchemeBox_->SetItemIndex(2);

  BuildViewBar(followView_, "followView", 2);
  followView_.restartButton = ReaderButton(followView_.buttonRow, "followViewRestartButton", QStringLiteral("从头开始"), 0);
  followView_.pauseButton = ReaderButton(followView_.buttonRow, "followViewPauseButton", QStringLiteral("暂停"), 92);
  // The stage: the box shows the text and takes no clicks.
  followStage_ = new TPanel(followView_.area, "followStage");
  followStage_->SetColor(clWhite);
  followStage_->SetAlign(TAlign::alClient);
  followBox_ = new TRichEdit(followStage_, "followBox");
  followBox_->SetFont(PixelFont("宋体", 29, clBlack));
  followBox_->SetBackground(clBtnFace);
  // The 20 spare pixels of a chunk's box: half before the text, half after.
  followBox_->SetLeftMargin(10);
}

// Choosing a mode in the list is what starts a run. Most other handlers change settings that
// RunFollow reads afresh for each chunk.
void ReaderWindow::BindFollowView() {
  followView_.exitButton->OnClick = [this] { ExitReader(); };
  followView_.restartButton->OnClick = [this] { RestartFollow(); };
  followView_.pauseButton->OnClick = [this] { PauseOrContinueFollow(); };
  followView_.fontButton->OnClick = [this] { ChooseFollowFont(); };
  followModeBox_->OnChange = [this] { RunChosenFollowMode(); };
  followSpeedBox_->OnChange = [this] { ApplyFollowSpeed(); };
  followSchemeBox_->OnChange = [this] { ApplyFollowColorScheme(); };
  chunkCharsBar_->OnChange = [this] { ApplyChunkChars(); };
  chunkRowsBar_->OnChange = [this] { ApplyChunkRows(); };
  followBeatBox_->OnClick = [this] { SaveFollowBeat(); };
  followBackgroundBox_->OnChange = [this] { ApplyFollowBackground(); };
  followTextColorBox_->OnChange = [this] { ApplyFollowTextColor(); };
}

void ReaderWindow::ResetFollowView() {
  Realign();
  // The box first spans the stage less 100 pixels on each side; RunFollow then sizes and places it
  // for each chunk.
  followBox_->SetBounds(100, 0, followStage_->Width() - 200, followStage_->Height());
  followBox_->Clear();
  followView_.buttonRow->SetLeft((followView_.bar->Width() - followView_.buttonRow->Width()) / 2);
  followPaused_ = false;
  followView_.pauseButton->SetCaption(QStringLiteral("暂停"));
  followChunks_ = 0;
}

// Runs before every run and after each font choice, so charWidth_ follows the box's current font.
// The clear also takes away a chunk being shown.
void ReaderWindow::MeasureFollowBox() {
  CountVisibleLines(followBox_);
  // The widest character the chunks hold is a full-width one; every chunk fits its box whole.
  charWidth_ = int(std::ceil(QFontMetricsF(followBox_->font()).horizontalAdvance(QStringLiteral("测"))));
  followBox_->Clear();
}

// RunFollow lets events run while it waits, so a mode chosen mid-run re-enters here. The inner
// call only sets followRestart_, which ends RunFollow's loop; the outer loop then starts the new
// mode from a reset view.
void ReaderWindow::RunChosenFollowMode() {
  if (followRunning_) {
    // A run is going: it ends first, then the chosen mode runs from the start.
    followRestart_ = true;
    return;
  }
  followRunning_ = true;
  // Clears both flags however the outer call leaves, so a later choice can start a run again.
  struct Done {
    ReaderWindow* f;
    ~Done() { f->followRunning_ = f->followRestart_ = false; }
  } done{this};
  do {
    followRestart_ = false;
    ResetFollowView();
    // The list's items in order; no choice runs 之字跟读.
    static const FollowMode modes[] = {FollowMode::Flash, FollowMode::Zigzag, FollowMode::Trapezoid, FollowMode::Vertical};
    const int item = followModeBox_->ItemIndex();
    RunFollow(item >= 0 && item < 4 ? modes[item] : FollowMode::Zigzag);
  } while (followRestart_ && !stopRequested_);
  StoreChoice(followModeBox_);
}

// Shows one chunk per turn until the text is used up, or a stop, a restart or the scheduler's end.
// The placer is new for each run, so placement starts from the first corner, side and top.
void ReaderWindow::RunFollow(FollowMode mode) {
  const QString text = FollowText(articleText_);
  MeasureFollowBox();
  FollowPlacer placer{mode};
  int pos = 0;
  auto& scheduler = Scheduler::Instance();
  while (pos < text.size() && !stopRequested_ && !followRestart_ && !scheduler.Terminated()) {
    // Read for every chunk, so a moved bar changes the next chunk. These are taken before a pause,
    // so a bar moved while paused counts only from the chunk after.
    const int chars = chunkCharsBar_->Position();
    const int rows = std::max(1, chunkRowsBar_->Position());
    if (followPaused_) {
      Scheduler::Instance().RunUntil([this] { return !followPaused_ || stopRequested_ || followRestart_; });
      if (stopRequested_ || followRestart_) break;
    }
    const int perRow = CharsPerRow(chars, rows);
    const QStringList pieces = TakeChunk(text, pos, chars, rows);
    followBox_->Clear();
    followBox_->SetFontColor(followTextColorBox_->Selected());
    for (const auto& piece : pieces) followBox_->AddLine(piece);
    // The box fits perRow full-width characters plus the 20 spare pixels of its margins:
    // charWidth_ 29 and perRow 10 give 310 pixels.
    const int w = charWidth_ * perRow + 20;
    const int h = lineHeight_ * rows;
    // The stage's size is read for each chunk, so after a resize the next box is placed within the
    // new stage.
    placer.stageWidth = followStage_->Width();
    placer.stageHeight = followStage_->Height();
    const QPoint at = placer.Place(w, h);
    followBox_->SetBounds(at.x(), at.y(), w, h);
    ++followChunks_;
    // At speed 300, with 10 per row over 2 rows, the chunk stays 4000 ms. A speed that is not
    // positive gives 0 ms.
    const int ms = ChunkMs(SpeedOfItem(followSpeedBox_->Text()), perRow, rows);
    if (followBeatBox_->Checked()) PlayBeepSound();
    WaitMs(uint32_t(ms));
  }
}

// RunFollow's pause wait ends when this clears followPaused_. The caption names what the next
// press will do.
void ReaderWindow::PauseOrContinueFollow() {
  followPaused_ = !followPaused_;
  followView_.pauseButton->SetCaption(followPaused_ ? QStringLiteral("继续") : QStringLiteral("暂停"));
}

void ReaderWindow::ApplyFollowSpeed() {
  const int speed = SpeedOfItem(followSpeedBox_->Text());
  // speed_ keeps only a positive speed. RunFollow reads the list's item itself, so the change
  // applies from the next chunk.
  if (speed > 0) speed_ = speed;
  StoreChoice(followSpeedBox_);
}

void ReaderWindow::ApplyChunkChars() {
  chunkCharsLabel_->SetCaption(QStringLiteral("一共显示%1个字").arg(chunkCharsBar_->Position()));
  WriteSetting(QStringLiteral("字数"), QString::number(chunkCharsBar_->Position()));
}

void ReaderWindow::ApplyChunkRows() {
  chunkRowsLabel_->SetCaption(QStringLiteral("分成%1行显示").arg(chunkRowsBar_->Position()));
  WriteSetting(QStringLiteral("行数"), QString::number(chunkRowsBar_->Position()));
}

void ReaderWindow::SaveFollowBeat() { WriteSetting(QStringLiteral("节奏音"), followBeatBox_->Checked() ? QStringLiteral("1") : QStringLiteral("0")); }

void ReaderWindow::ApplyFollowColorScheme() {
  struct Scheme {
    TColor text, background;
  };
  // Text and background colours for items 0 to 2; any other index leaves the colours as they are.
  static const Scheme schemes[] = {{clGray, cl3DLight}, {clMedGray, clNavy}, {clBlack, clBtnFace}};
  const int i = followSchemeBox_->ItemIndex();
  if (i < 0 || i > 2) return;
  followTextColorBox_->SetSelected(schemes[i].text);
  followBackgroundBox_->SetSelected(schemes[i].background);
  followBox_->SetBackground(schemes[i].background);
  // ColorAll recolours the chunk on show. RunFollow sets the text colour box's choice before each
  // chunk's lines, so later chunks follow it too.
  followBox_->ColorAll(schemes[i].text);
}

void ReaderWindow::ApplyFollowBackground() { followBox_->SetBackground(followBackgroundBox_->Selected()); }

void ReaderWindow::ApplyFollowTextColor() { followBox_->ColorAll(followTextColorBox_->Selected()); }

void ReaderWindow::ChooseFollowFont() {
  QFont font = followBox_->font();
  if (ChooseFont(font)) {
    followBox_->SetFont(TFont::FromQFont(font, followBox_->Font().Color));
    StoreFont(QStringLiteral("跟读字体"), followBox_->Font());
  }
  // Measured even when no font was chosen; a run in progress sizes its next box by the new width.
  MeasureFollowBox();
}

}  // namespace morva
