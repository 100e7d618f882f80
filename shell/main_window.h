// The main window: a borderless frame over the desktop with the course panel (the lesson list) and the
// pages of the program, switched without tabs.
#pragma once

#include <array>

#include "platform/containers.h"
#include "platform/forms.h"
#include "platform/scheduler.h"

class QXYSeries;

namespace morva {

class TChart;
class TComboBox;
class TRadioGroup;
class LibraryPage;

class TForm1 : public TForm {
  Q_OBJECT
 public:
  TForm1();
  ~TForm1() override;

  // Creation, resize and the fade-in.
  void FormCreate();
  void FormResize();
  void CenterMainPanel();
  void ShowLessonPanel();
  void Timer1Timer();
  void FormClose(TCloseAction& action);

  // The course list and the lesson entry (main_window_course.cpp).
  void CategoryButtons1ButtonClicked(int category, int item);
  void SpeedButton3Click();
  // The stage buttons of the lesson entry page.
  void ToolButton6Click();
  void ToolButton7Click();
  void ToolButton9Click();

  // Pages: shows PageControl1 in place of the course panel with `sheet` as its page. A page whose
  // content is not built yet says so ("暂未开放，敬请期待！").
  void ShowPage(TTabSheet* sheet);
  // Hides the course panel and shows the page control (each only when needed).
  void ShowPages();

  // The main tool bar and the hover feedback (main_window_toolbar.cpp).
  void ToolButton1Click();   // 训练体系
  void ToolButton2Click();   // 成长记录
  void ToolButton16Click();  // 眼商训练
  void ToolButton5Click();   // 注意力训练
  void ToolButton4Click();   // 舒尔特表
  void ToolButton18Click();  // 曼陀罗卡
  void ToolButton8Click();   // 视幅扩展
  void ToolButton17Click();  // 无声阅读
  void ToolButton3Click();   // 阅读训练
  void ToolButton14Click();  // 学员中心
  void ToolButton1MouseEnter();
  void ToolButton6MouseEnter(TToolButton* button);
  void Label11MouseEnter(TLabel* label);
  void Label11MouseLeave();
  void Label40MouseEnter(TLabel* label);
  void Label40MouseLeave();
  void btn40MouseEnter(TToolButton* button);
  void btn1MouseEnter(TToolButton* button);
  void Button3Click();  // back from the lesson entry page
  void ToolButton19Click();  // 本节成绩

  // Drill pages (main_window_drills.cpp).
  void Button10Click();  // back to the attention page
  void ToolButton40Click();
  void ToolButton42Click();
  void RadioGroup1Click();
  void ComboBox1Change();
  void CheckBox1Click();
  void Button28Click();
  // Puts the word-group settings read at creation into the page's three controls.
  void ShowWordGroupSettings();

  // Statistics and the item page (main_window_stats.cpp).
  void ShowScoreCharts(int lesson, int mode);
  void SpeedButton9Click();
  void SpeedButton10Click();
  void CheckBox3Click();
  void Chart3ClickSeries(int series, int point);
  void Button8Click();
  void Button9Click();
  void Button5Click();
  // The first of the ten item bars Chart2 shows (0, 10 or 20).
  int ItemChartFirst() const { return FItemChartFirst; }

  // Window chrome (main_window_chrome.cpp).
  void SpeedButton1Click();  // close, after the question
  void SpeedButton2Click();  // minimise
  void FormActivate();
  void CategoryButtons1MouseEnter();
  void CategoryButtons1SelectedItemChange();
  // Set on the first activation of the main window (the background music starts then).
  static bool FirstActivateDone;

  // Run when 阅读训练 opens the article library (before the page shows) and when 学员中心 opens the
  // student centre (shows its link page).
  TNotifyEvent OnArticleLibraryOpen;
  TNotifyEvent OnStudentCentreOpen;

  bool FExitRequested = false;
  // The word-group settings read at creation (the word-group page shows them).
  int WordGroupIntervalIndex = 3;
  int WordGroupSizeIndex = 1;
  bool WordGroupSound = true;

  TImage* Image1;
  TPanel* Panel1;
  TImage* Image3;
  TPanel* Panel2;
  TSpeedButton* SpeedButton1;  // close
  TSpeedButton* SpeedButton2;  // minimise
  TLabel* lbl3;
  TPageControl* PageControl1;
  TTabSheet* bskntbsht9;      // 单项成绩: item results
  TTabSheet* bskntbsht7;      // 导入界面: import
  TTabSheet* bskntbsht1;      // 进入界面: lesson entry
  TTabSheet* bskntbsht2;      // 统计: statistics
  TTabSheet* bskntbsht3;      // 阅读: article library
  TTabSheet* bskntbsht4;      // 注意力训练: empty
  TTabSheet* bskntbsht5;      // 字节训练: word groups
  TTabSheet* bskntbsht6;      // 舒尔特表
  TTabSheet* bskntbsht8;      // 学员中心: student centre
  TTabSheet* bskntbsht10;     // 曼陀罗
  TTabSheet* bsSkinTabSheet2; // 眼商训练: eye-quotient menu
  TTabSheet* TabSheet10;      // 黑白卡
  TTabSheet* TabSheet11;      // 冥想
  TTabSheet* TabSheet12;      // 注意力界面
  TTabSheet* ts1;             // 视幅扩展
  // Main tool bar.
  TToolBar* ToolBar1;
  TToolButton* ToolButton1;
  TToolButton* ToolButton2;
  TToolButton* ToolButton16;
  TToolButton* ToolButton5;
  TToolButton* ToolButton4;
  TToolButton* ToolButton18;
  TToolButton* ToolButton8;
  TToolButton* ToolButton17;
  TToolButton* ToolButton3;
  TToolButton* ToolButton14;
  // Lesson entry page.
  TLabel* Label53;
  TPanel* Panel21;
  TSpeedButton* Button3;
  // Training-item labels: the course panel's 22 (kinds 1-18, then the four reading labels) and the
  // menu page's 16, in the order of their click handlers; Tag holds the kind (0: a reading label).
  std::array<TLabel*, 22> CourseItemLabels{};
  std::array<TLabel*, 16> MenuItemLabels{};
  TImage* Image7;
  TPanel* Panel22;
  TLabel* Label60;
  TPanel* Panel23;
  TLabel* Label68;
  TImage* Image22;
  // Schulte page.
  TToolBar* ToolBar7;
  TPanel* Panel11;
  TLabel* Label55;
  // Mandala page.
  TToolBar* tlb1;
  TToolButton* btn1;
  TToolButton* btn2;
  TLabel* Label45;
  // Attention page.
  TToolBar* ToolBar8;
  TToolButton* ToolButton40;
  TToolButton* ToolButton41;
  TToolButton* ToolButton42;
  TLabel* Label56;
  TLabel* Label63;
  // Black-and-white cards.
  TToolBar* ToolBar4;
  TSpeedButton* Button6;
  TLabel* Label22;
  TLabel* Label23;
  // Meditation.
  std::array<TSpeedButton*, 4> MeditationButtons{};  // Button2, btn18, btn22, btn23
  TSpeedButton* Button7;
  TLabel* Label24;
  TLabel* Label25;
  // Word groups.
  TRadioGroup* RadioGroup1;
  TPanel* Panel15;
  TLabel* StaticText1;
  TComboBox* ComboBox1;
  TCheckBox* CheckBox1;
  TLabel* Label65;
  TSpeedButton* Button10;
  // View span.
  TToolBar* ToolBar5;
  TLabel* Label69;
  // Statistics page.
  TPanel* Panel10;
  TSpeedButton* SpeedButton9;
  TSpeedButton* SpeedButton10;
  TLabel* Label66;
  TLabel* Label67;
  TCheckBox* CheckBox3;
  TChart* Chart1;
  TChart* Chart3;
  // Item page.
  TChart* Chart2;
  TSpeedButton* Button8;
  TSpeedButton* Button9;
  TSpeedButton* Button5;
  // The article library page (in bskntbsht3).
  LibraryPage* libraryPage = nullptr;
  TToolBar* ToolBar2;
  TToolButton* ToolButton6;
  TToolButton* ToolButton7;
  TToolButton* ToolButton9;
  TToolButton* ToolButton19;
  TPanel* Panel12;
  TLabel* lbl2;
  TPanel* Panel13;
  TCategoryButtons* CategoryButtons1;
  TPanel* Panel25;
  TLabel* Label35;
  TLabel* Label7;
  TLabel* Label10;
  TLabel* LabelFocusHeading;
  TLabel* LabelPurposeHeading;
  TImage* Image15;
  TSpeedButton* SpeedButton11;
  TImageList ImageList1;
  TTimer Timer1;

 private:
  void BindLessonHandlers();
  void BindStageHandlers();
  void ApplyOpenStages();
  void BuildFrame();
  void BuildCoursePanel();
  void BuildPages();
  // main_window_pages.cpp: the contents of the pages.
  void BuildToolBar();
  void BuildEntryPage();
  void BuildItemLabels();
  void BuildDrillPages();
  void BuildWordGroupPage();
  void BuildChartPages();
  void BindToolBarHandlers();
  void BindDrillHandlers();
  void BindChartHandlers();
  void BindChromeHandlers();
  void ShowItemChartPage(int first);
  int FItemChartFirst = 0;
  std::array<float, 30> FItemValues{};  // the item chart's places: 22 items, then 8 empty
  bool FChartsBuilt = false;
};

}  // namespace morva
