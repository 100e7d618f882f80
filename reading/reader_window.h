// The reader window: an article of the library shown as pages of one to three columns, paced group by
// group (page view, page_view.cpp), or in timed chunks at changing places (follow view,
// follow_view.cpp). Every viewer setting is stored the moment it changes and restored at creation.
#pragma once

#include <QStringList>
#include <array>

#include "platform/forms.h"
#include "platform/list_controls.h"
#include "platform/text_edit.h"
#include "reading/follow_chunks.h"
#include "reading/page_layout.h"

namespace morva {

// What both views of the reader have: the view's panel, the settings bar at its left, and the area
// beside it whose bottom bar holds 退出 in a box at the right and a centred row of the other buttons.
struct ReaderView {
  TPanel* panel = nullptr;
  TPanel* settingsBar = nullptr;
  TPanel* area = nullptr;
  TPanel* bar = nullptr;
  TPanel* exitBox = nullptr;
  TPanel* buttonRow = nullptr;
  TButton* exitButton = nullptr;
  TButton* fontButton = nullptr;
  TButton* restartButton = nullptr;
  TButton* pauseButton = nullptr;
};

// The view's panel in `window` and its empty settings bar; `name` ("pageView") prefixes the names of
// the view's controls ("pageViewPanel", "pageViewExitButton").
void BuildViewPanel(ReaderView& view, TControl* window, const char* name);
// The area beside the settings bar, its bottom bar with 退出, and the row for `rowButtons` buttons.
void BuildViewBar(ReaderView& view, const char* name, int rowButtons);

class ReaderWindow : public TForm {
  Q_OBJECT
 public:
  explicit ReaderWindow(QWidget* owner = nullptr);

  // The page view: lays the article out from its first page, and turns a page (false when there is
  // none that way).
  void LoadText(const QString& text);
  bool TurnPage(bool forward);
  // The columns of the chosen layout (1-3), and whether a system paging run is going.
  int ColumnCount() const;
  bool PagingRunning() const { return pagingRunning_; }
  // Chunks of the follow view shown since the last reset (tests and pictures).
  int FollowChunks() const { return followChunks_; }

  // Shows the window on the view and reads the article in it: paced from the first page in the page
  // view, or the follow view prepared for a run.
  void OpenArticle(const QString& text, bool inFollowView);

  // What the views have laid out: the lines of a column, the characters of a line, a line's height and
  // a character's width; the whole article wrapped at the column width, each line's character offset
  // in it, and the first line of the page shown.
  int LinesPerColumn() const { return linesPerColumn_; }
  int CharsPerColumnLine() const { return charsPerLine_; }
  int LineHeight() const { return lineHeight_; }
  int CharWidth() const { return charWidth_; }
  const QStringList& WrappedLines() const { return wrappedLines_; }
  const std::vector<int>& WrappedLineStarts() const { return wrappedStarts_; }
  int PageStartLine() const { return pageStartLine_; }
  // The article the window was opened on, and whether its runs were told to stop (closed).
  const QString& ArticleText() const { return articleText_; }
  bool StopRequested() const { return stopRequested_; }
  // The speed both views pace by, in characters a minute.
  int Speed() const { return speed_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Shared by both views.
  void FormCreate();
  void FormClose(TCloseAction& action);
  void ExitReader();
  // Waits ms while the window works; ends early on close or when the running run is to end.
  void WaitMs(uint32_t ms);
  // Measures the box's line height into lineHeight_ (and charWidth_); returns the lines that fit.
  int CountVisibleLines(TRichEdit* richEdit);
  // Characters on the first line of a 200-character test text in the box's width and font.
  int MeasureCharsPerLine(TRichEdit* richEdit);

  // The page view.
  void ShowPage(const QString& text);
  void RunSystemPaging();
  void HighlightStep(TRichEdit* richEdit, int mode, bool previewOnly, bool firstHalf, int line);
  void ColorLine(TRichEdit* richEdit, int line, TColor color);
  void ColorHalfLine(TRichEdit* richEdit, int line, bool firstHalf, TColor color);
  void RestartPaging();
  void PauseOrContinuePaging();
  void PreviousPage() { TurnPage(false); }
  void NextPage() { TurnPage(true); }
  void ChoosePageFont();
  void SwitchPagingMode();
  void ApplyPageSpeed();
  void ApplyFontSize();
  void ApplyPageLayout();
  void ApplyHighlightMode();
  void ApplyPageColorScheme();
  void ApplyPageBackground();
  void ApplyTextColor();

  // The follow view.
  void ResetFollowView();
  void RunChosenFollowMode();
  void RestartFollow() { RunChosenFollowMode(); }
  void PauseOrContinueFollow();
  void ApplyFollowSpeed();
  void ApplyChunkChars();
  void ApplyChunkRows();
  void SaveFollowBeat();
  void ApplyFollowColorScheme();
  void ApplyFollowBackground();
  void ApplyFollowTextColor();
  void ChooseFollowFont();

  struct StoredChoice {
    TComboBox* box;
    const char* key;
    int fallback;  // the choice when none (or none in the list's range) is stored
  };
  std::array<StoredChoice, 6> StoredChoices() const;
  void BuildPageView();
  void BuildFollowView();
  void BindPageView();
  void BindFollowView();
  // The lists whose choice is kept between runs: set from what is stored, and stored when changed.
  void RestoreChoices();
  void StoreChoice(const TComboBox* box);
  // The columns take columnFont_: the font chosen in the font dialog, or at the size chosen in the
  // size list when that came later.
  void ApplyColumnFont();
  // The font stored under `name` (as the font dialog gave it); false when none is stored or it is
  // not a font.
  static bool ReadStoredFont(const QString& name, TColor color, TFont& font);
  static void StoreFont(const QString& name, const TFont& font);
  void LightGroup(TRichEdit* column, const HighlightGroup& group, TColor color);
  bool PagingInterrupted() const;
  void RunFollow(FollowMode mode);
  void MeasureFollowBox();
  // Re-lays the page after a resize, keeping the character that starts the page in view.
  void Relayout();
  bool pagingRunning_ = false;
  bool pagingRestart_ = false;
  bool followRunning_ = false;
  bool followRestart_ = false;
  int followChunks_ = 0;
  TFont columnFont_ = WindowFont(QStringLiteral("宋体"), 24, clBtnHighlight);
  // What the holder was wrapped for.
  QString wrappedText_;
  int wrappedWidth_ = -1;
  QFont wrappedFont_;
  void LayoutColumns();
  void Preview();
  // In system paging the page waits in the normal colour with the first step lit (Preview); in manual
  // paging all of it shows.
  void ColourShownPage();
  TColor NormalColor() const { return textColorBox_->Selected(); }
  TColor HighlightColor() const { return highlightColorBox_->Selected(); }
  QSize laidOutFor_;

  bool followPaused_ = false;
  bool stopRequested_ = false;
  QString articleText_;
  int lineHeight_ = 0;
  int charWidth_ = 0;
  int speed_ = 600;
  int linesPerColumn_ = 0;
  int charsPerLine_ = 0;
  // Set when the paging mode changes, so a system paging run ends; cleared when system paging loads
  // its text again.
  bool pagingAborted_ = false;
  // 暂停 of the page view: the lit group stays lit until 继续.
  bool pagingPaused_ = false;

  // The page view.
  ReaderView pageView_;
  TPanel* pageTextPanel_;
  // The page's columns, left to right; the first is also the holder's measure.
  std::array<TRichEdit*, 3> columns_{};
  // The holder: the whole article wrapped at the column width, and the first line of the page shown.
  QStringList wrappedLines_;
  std::vector<int> wrappedStarts_;  // character offset of each holder line
  int pageStartLine_ = 0;
  TComboBox* pagingModeBox_;
  TComboBox* pageSpeedBox_;
  TComboBox* fontSizeBox_;
  TComboBox* pageLayoutBox_;
  TComboBox* highlightModeBox_;
  TComboBox* pageSchemeBox_;
  TColorBox* pageBackgroundBox_;
  TColorBox* textColorBox_;
  TColorBox* highlightColorBox_;
  TButton* previousPageButton_;
  TButton* nextPageButton_;

  // The follow view.
  ReaderView followView_;
  TPanel* followStage_;
  TRichEdit* followBox_;
  TComboBox* followModeBox_;
  TComboBox* followSpeedBox_;
  TComboBox* followSchemeBox_;
  TTrackBar* chunkCharsBar_;
  TTrackBar* chunkRowsBar_;
  TLabel* chunkRowsLabel_;
  TLabel* chunkCharsLabel_;
  TCheckBox* followBeatBox_;
  TColorBox* followBackgroundBox_;
  TColorBox* followTextColorBox_;
};

// A settings panel of the reader: a heading bar over a column of labelled controls.
TPanel* ReaderSettingsGroup(TControl* parent, const QString& name, const QString& caption, int top, int height);
TLabel* ReaderLabel(TControl* parent, const QString& caption, int top, const QString& name = {});
// A setting of the side bar: its label and, below it, a drop-down list of `items`.
TComboBox* ReaderCombo(TControl* group, const char* name, const QString& label, int top, const QStringList& items);
// A colour setting of the side bar: its label and a colour list showing `color`.
TColorBox* ReaderColorBox(TControl* group, const char* name, const QString& label, int top, TColor color);
// The side bar's "字体设置" button under its label 字体.
TButton* ReaderFontButton(TControl* group, const char* name);
TButton* ReaderButton(TControl* parent, const QString& name, const QString& caption, int left);

}  // namespace morva
