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

class TForm6 : public TForm {
 public:
  explicit TForm6(QWidget* owner = nullptr);

  // Shared by both views.
  void FormCreate();
  void FormClose(TCloseAction& action);
  void Button2Click();
  // Waits ms while the window works; ends early on close or when the running run is to end.
  void WaitMs(uint32_t ms);
  // Measures the box's line height into FLineHeight (and FCharWidth); returns the lines that fit.
  int CountVisibleLines(TRichEdit* richEdit);
  // Characters on the first line of a 200-character test text in the box's width and font.
  int MeasureCharsPerLine(TRichEdit* richEdit);

  // The page view.
  void LoadText(const QString& text);
  void ShowPage(const QString& text);
  bool TurnPage(bool forward);
  void RunSystemPaging();
  void HighlightStep(TRichEdit* richEdit, int mode, bool previewOnly, bool firstHalf, int line);
  void ColorLine(TRichEdit* richEdit, int line, TColor color);
  void ColorHalfLine(TRichEdit* richEdit, int line, bool firstHalf, TColor color);
  void Button6Click();
  void Button1Click();
  void Button4Click() { TurnPage(false); }
  void Button5Click() { TurnPage(true); }
  void Button3Click();
  void ComboBox1Change();
  void ComboBox2Change();
  void ComboBox3Change();
  void ComboBox4Change();
  void ComboBox5Change();
  void ComboBox10Change();
  void ColorBox1Change();
  void ColorBox2Change();
  int ColumnCount() const;
  bool PagingRunning() const { return pagingRunning_; }

  // The follow view.
  void ResetFollowView();
  void ComboBox6Change();
  void Button10Click() { ComboBox6Change(); }
  void Button12Click();
  void ComboBox7Change();
  void TrackBar1Change();
  void TrackBar2Change();
  void CheckBox1Click();
  void ComboBox12Change();
  void ColorBox4Change();
  void ColorBox5Change();
  void Button7Click();
  void RunFlashFollow() { RunFollow(FollowMode::Flash); }
  void RunZigzagFollow() { RunFollow(FollowMode::Zigzag); }
  void RunTrapezoidFollow() { RunFollow(FollowMode::Trapezoid); }
  void RunVerticalFollow() { RunFollow(FollowMode::Vertical); }
  bool FollowRunning() const { return followRunning_; }
  // Chunks shown since the last reset (tests and pictures).
  int FollowChunks() const { return followChunks_; }

  bool FPauseFollow = false;
  bool FStopRequested = false;
  QString FArticleText;
  int FLineHeight = 0;
  int FCharWidth = 0;
  int FSpeed = 600;
  int FLinesPerColumn = 0;
  int FCharsPerLine = 0;
  int FHighlightStep = 1;
  int FAbortPaging = 0;

  // The page view (Panel1).
  TPanel* Panel1;
  TPanel* Panel2;
  TPanel* Panel3;
  TPanel* Panel4;
  TPanel* Panel6;
  TPanel* Panel7;
  TPanel* Panel8;
  std::array<TRichEdit*, 3> Columns{};
  TRichEdit* RichEdit1;
  TRichEdit* RichEdit2;
  TRichEdit* RichEdit3;
  // The holder: the whole article wrapped at the column width, and the first line of the page shown.
  QStringList HolderLines;
  std::vector<int> HolderStarts;  // character offset of each holder line
  int HolderTag = 0;
  TComboBox* ComboBox1;
  TComboBox* ComboBox2;
  TComboBox* ComboBox3;
  TComboBox* ComboBox4;
  TComboBox* ComboBox5;
  TComboBox* ComboBox10;
  TColorBox* ColorBox1;
  TColorBox* ColorBox2;
  TColorBox* ColorBox3;
  TButton* Button1;
  TButton* Button2;
  TButton* Button3;
  TButton* Button4;
  TButton* Button5;
  TButton* Button6;

  // The follow view (Panel9).
  TPanel* Panel9;
  TPanel* Panel10;
  TPanel* Panel12;
  TPanel* Panel13;
  TPanel* Panel14;
  TPanel* Panel15;
  TPanel* Panel16;
  TRichEdit* RichEdit5;
  TComboBox* ComboBox6;
  TComboBox* ComboBox7;
  TComboBox* ComboBox12;
  TTrackBar* TrackBar1;
  TTrackBar* TrackBar2;
  TLabel* StaticText1;
  TLabel* StaticText2;
  TCheckBox* CheckBox1;
  TColorBox* ColorBox4;
  TColorBox* ColorBox5;
  TButton* Button7;
  TButton* Button8;
  TButton* Button10;
  TButton* Button12;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildPageView();
  void BuildFollowView();
  void BindPageView();
  void BindFollowView();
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
  TColor NormalColor() const { return ColorBox2->Selected(); }
  TColor HighlightColor() const { return ColorBox3->Selected(); }
  QSize laidOutFor_;
};

// A settings panel of the reader: a heading bar over a column of labelled controls.
TPanel* ReaderSettingsGroup(TControl* parent, const QString& name, const QString& caption, int top, int height);
TLabel* ReaderLabel(TControl* parent, const QString& caption, int top);
// A setting of the side bar: its label and, below it, a drop-down list of `items`.
TComboBox* ReaderCombo(TControl* group, const char* name, const QString& label, int top, const QStringList& items);
// A colour setting of the side bar: its label and a colour list showing `color`.
TColorBox* ReaderColorBox(TControl* group, const char* name, const QString& label, int top, TColor color);
// The side bar's "字体设置" button under its label 字体.
TButton* ReaderFontButton(TControl* group, const char* name);
TButton* ReaderButton(TControl* parent, const QString& name, const QString& caption, int left);

}  // namespace morva
