/*
 * Builds the reader window's frame and the behaviour both views share. Free builder functions make
 * the settings groups, labelled lists, colour boxes and buttons, and each view's panel, settings
 * bar and bottom bar; the constructor builds both views, then binds them, and shows the page view
 * first. At creation the stored list choices, fonts, follow chunk sizes and beat setting are
 * restored, and each list choice is written back through the same key table. WaitMs is the pause
 * every run uses: it lets the scheduler work until the time is up or a stop, restart or abort flag
 * is set.
 */
#include "reading/reader_window.h"

#include <climits>

#include "platform/scheduler.h"
#include "services/settings.h"

namespace morva {

namespace {
// Shared by the window background and every view's 201-wide settings bar.
constexpr TColor kSettingsBlue = RGB(0, 102, 204);

}  // namespace

TPanel* ReaderSettingsGroup(TControl* parent, const QString& name, const QString& caption, int top, int height) {
  auto* group = new TPanel(parent, name);
  // At x 6 and 189 wide the group sits inside the 201-wide settings bar; its 26-high heading
  // leaves the controls to start below it.
  group->SetBounds(6, top, 189, height);
  group->SetColor(RGB(235, 242, 250));
  auto* heading = new TPanel(group, name + QStringLiteral("Heading"));
  heading->SetBounds(0, 0, 189, 26);
  heading->SetColor(RGB(24, 70, 140));
  heading->SetFont(PixelFont("微软雅黑", 14, clWhite, true));
  heading->SetCaption(caption);
  return group;
}

TLabel* ReaderLabel(TControl* parent, const QString& caption, int top, const QString& name) {
  auto* label = new TLabel(parent, name);
  label->SetFont(PixelFont("微软雅黑", 13, RGB(30, 30, 30)));
  label->SetBounds(12, top, 160, 18);
  label->SetCaption(caption);
  return label;
}

// The label sits at `top` and the list 20 pixels under it, so a setting takes about 46 pixels.
TComboBox* ReaderCombo(TControl* group, const char* name, const QString& label, int top, const QStringList& items) {
  ReaderLabel(group, label, top);
  auto* box = new TComboBox(group, QLatin1String(name));
  box->SetBounds(12, top + 20, 165, 26);
  box->SetFont(PixelFont("微软雅黑", 13, clBlack));
  box->SetItems(items);
  return box;
}

TColorBox* ReaderColorBox(TControl* group, const char* name, const QString& label, int top, TColor color) {
  ReaderLabel(group, label, top);
  auto* box = new TColorBox(group, QLatin1String(name));
  box->SetBounds(12, top + 20, 165, 26);
  box->SetFont(PixelFont("微软雅黑", 13, clBlack));
  box->SetSelected(color);
  return box;
}

// Fixed at 34/54, just under a group's 26-high heading, so it is meant as a group's first setting.
TButton* ReaderFontButton(TControl* group, const char* name) {
  ReaderLabel(group, QStringLiteral("字体"), 34);
  auto* button = new TButton(group, QLatin1String(name));
  button->SetBounds(12, 54, 165, 26);
  button->SetColor(RGB(240, 240, 240));
  button->SetFont(PixelFont("微软雅黑", 13, clBlack));
  button->SetCaption(QStringLiteral("字体设置"));
  return button;
}

// 86-wide buttons at y 6 in the 41-high bar; BuildViewBar allows 92 per button, leaving 6 pixels
// between them.
TButton* ReaderButton(TControl* parent, const QString& name, const QString& caption, int left) {
  auto* b = new TButton(parent, name);
  b->SetBounds(left, 6, 86, 29);
  b->SetColor(RGB(240, 240, 240));
  b->SetFont(PixelFont("微软雅黑", 14, RGB(20, 20, 20)));
  b->SetCaption(caption);
  return b;
}

void BuildViewPanel(ReaderView& view, TControl* window, const char* name) {
  const QString prefix = QLatin1String(name);
  view.panel = new TPanel(window, prefix + QStringLiteral("Panel"));
  view.panel->SetColor(clBtnFace);
  view.settingsBar = new TPanel(view.panel, prefix + QStringLiteral("SettingsBar"));
  view.settingsBar->SetWidth(201);
  view.settingsBar->SetColor(kSettingsBlue);
  view.settingsBar->SetAlign(TAlign::alLeft);
}

// Needs BuildViewPanel first, as the area is made inside view.panel. The exit box is docked right
// before the button row is placed; for three buttons the row is 276 wide.
void BuildViewBar(ReaderView& view, const char* name, int rowButtons) {
  const QString prefix = QLatin1String(name);
  view.area = new TPanel(view.panel, prefix + QStringLiteral("Area"));
  view.area->SetAlign(TAlign::alClient);
  view.bar = new TPanel(view.area, prefix + QStringLiteral("Bar"));
  view.bar->SetHeight(41);
  view.bar->SetColor(RGB(225, 232, 242));
  view.bar->SetAlign(TAlign::alBottom);
  view.exitBox = new TPanel(view.bar, prefix + QStringLiteral("ExitBox"));
  view.exitBox->SetWidth(110);
  view.exitBox->SetAlign(TAlign::alRight);
  view.exitButton = ReaderButton(view.exitBox, prefix + QStringLiteral("ExitButton"), QStringLiteral("退出"), 12);
  view.buttonRow = new TPanel(view.bar, prefix + QStringLiteral("ButtonRow"));
  view.buttonRow->SetBounds(0, 0, rowButtons * 92, 41);
}

// Both views are built before either is bound, so bindings can reach controls of either view; the
// follow view starts hidden.
ReaderWindow::ReaderWindow(QWidget* owner) : TForm(owner, QStringLiteral("readerWindow")) {
  SetCaption(QStringLiteral("阅读"));
  SetBorderStyle(TBorderStyle::bsNone);
  FillWorkArea = true;
  SetClientSize(1280, 800);
  SetColor(kSettingsBlue);
  BuildPageView();
  BuildFollowView();
  BindPageView();
  BindFollowView();
  pageView_.panel->SetAlign(TAlign::alClient);
  followView_.panel->SetAlign(TAlign::alClient);
  followView_.panel->SetVisible(false);
  OnCreate = [this] { FormCreate(); };
  OnClose = [this](TCloseAction& action) { FormClose(action); };
}

// Choices are restored before anything reads them: the page speed and font size come from the
// restored list indexes. The size is set first, so a stored font, which replaces columnFont_
// whole, wins over it, while with none stored the size list's size stays.
void ReaderWindow::FormCreate() {
  RestoreChoices();
  ApplyPageSpeed();
  columnFont_.Size = PointsOfSizeItem(fontSizeBox_->ItemIndex());
  ReadStoredFont(QStringLiteral("阅读字体"), columnFont_.Color, columnFont_);
  ApplyColumnFont();
  // The follow box keeps its font unless one is stored; the stored one takes the box's current
  // colour.
  if (TFont follow; ReadStoredFont(QStringLiteral("跟读字体"), followBox_->Font().Color, follow)) followBox_->SetFont(follow);
  ApplyFollowSpeed();
  // Missing or out-of-range values fall back to 20 characters and 2 rows.
  chunkCharsBar_->SetPosition(ReadIntSetting(QStringLiteral("字数"), 20, 2, 50));
  chunkRowsBar_->SetPosition(ReadIntSetting(QStringLiteral("行数"), 2, 1, 4));
  chunkCharsLabel_->SetCaption(QStringLiteral("一共显示%1个字").arg(chunkCharsBar_->Position()));
  chunkRowsLabel_->SetCaption(QStringLiteral("分成%1行显示").arg(chunkRowsBar_->Position()));
  // The full int range accepts any stored number; only 0 unchecks, and with nothing stored the
  // beat is on.
  followBeatBox_->SetChecked(ReadIntSetting(QStringLiteral("节奏音"), 1, INT_MIN, INT_MAX) != 0);
  // With no article yet a follow run has nothing to show: the stage is only prepared.
  ResetFollowView();
}

// Each list's settings key and the index used when nothing usable is stored; RestoreChoices and
// StoreChoice both go through this table.
std::array<ReaderWindow::StoredChoice, 6> ReaderWindow::StoredChoices() const {
  return {{{pageSpeedBox_, "阅读速度", 3},
           {fontSizeBox_, "字体大小", 2},
           {pageLayoutBox_, "版面选择", 0},
           {highlightModeBox_, "加亮模式", 4},
           {followModeBox_, "阅读模式", 1},
           {followSpeedBox_, "阅读速率", 3}}};
}

void ReaderWindow::RestoreChoices() {
  // A stored value that is missing, not a number or out of its list's range means the default.
  for (const StoredChoice& choice : StoredChoices()) {
    TComboBox* box = choice.box;
    // The accepted range is the list's own indexes, so a stored index beyond a shorter list falls
    // back.
    box->SetItemIndex(ReadIntSetting(QString::fromUtf8(choice.key), choice.fallback, 0, box->ItemCount() - 1));
  }
}

void ReaderWindow::StoreChoice(const TComboBox* box) {
  for (const StoredChoice& choice : StoredChoices()) {
    // A box not in the table is never stored; the index is kept as decimal text.
    if (choice.box == box) WriteSetting(QString::fromUtf8(choice.key), QString::number(box->ItemIndex()));
  }
}

bool ReaderWindow::ReadStoredFont(const QString& name, TColor color, TFont& font) {
  const QString stored = ReadSetting(name);
  QFont read;
  // On false `font` is left untouched.
  if (stored.isEmpty() || !read.fromString(stored) || read.family().isEmpty()) return false;
  // The colour comes from the caller because a QFont string holds no colour.
  font = TFont::FromQFont(read, color);
  return true;
}

void ReaderWindow::StoreFont(const QString& name, const TFont& font) { WriteSetting(name, font.ToQFont().toString()); }

// Closing only raises the flag; running loops notice it through WaitMs and end.
void ReaderWindow::FormClose(TCloseAction&) { stopRequested_ = true; }

void ReaderWindow::ExitReader() { Close(); }

void ReaderWindow::OpenArticle(const QString& text, bool inFollowView) {
  articleText_ = text;
  Show();
  pageView_.panel->SetVisible(!inFollowView);
  followView_.panel->SetVisible(inFollowView);
  // Cleared so runs of a reopened window are not ended at once by the earlier close.
  stopRequested_ = false;
  if (inFollowView) {
    ResetFollowView();
  } else {
    pagingPaused_ = false;
    LoadText(articleText_);
  }
}

void ReaderWindow::WaitMs(uint32_t ms) {
  auto& s = Scheduler::Instance();
  // After a close no wait happens at all, so loops run out quickly.
  if (stopRequested_) return;
  // An abort only counts while a system paging run is going.
  s.RunUntil([this] { return stopRequested_ || pagingRestart_ || followRestart_ || (pagingRunning_ && pagingAborted_); },
             s.NowMs() + ms);
}

// Clears the box and fills it with two test lines, so the caller must put its text back
// afterwards; the character width is taken as the line height, not measured.
int ReaderWindow::CountVisibleLines(TRichEdit* richEdit) {
  richEdit->Clear();
  richEdit->AddLine(QStringLiteral("1"));
  richEdit->AddLine(QStringLiteral("2"));
  lineHeight_ = richEdit->LineHeight();
  charWidth_ = lineHeight_;
  return LinesThatFit(richEdit->Height(), lineHeight_);
}


int ReaderWindow::MeasureCharsPerLine(TRichEdit* richEdit) {
  richEdit->Clear();
  // Four characters repeated 50 times, 200 characters, but the count comes from the box width and
  // the font's advance, not from how the box wrapped them.
  richEdit->AddLine(QStringLiteral("测试宽度").repeated(50));
  return CharsPerLine(richEdit->Width(), FontAdvance(richEdit->font()));
}

void ReaderWindow::resizeEvent(QResizeEvent* event) {
  TForm::resizeEvent(event);
  // Re-lays only the visible page view with an article, after a first layout, and only when the
  // text panel's size really differs from the one it was laid out for.
  if (pageView_.panel && pageView_.panel->Visible() && !articleText_.isEmpty() && laidOutFor_.isValid() && laidOutFor_ != pageTextPanel_->size()) Relayout();
}

}  // namespace morva
