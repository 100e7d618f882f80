// The main window: a borderless frame over the desktop with the course panel (the lesson list) and the
// pages of the program, switched without tabs.
#pragma once

#include <array>

#include "course/database_file.h"
#include "platform/containers.h"
#include "platform/forms.h"
#include "platform/scheduler.h"

namespace morva {

class TChart;
class TComboBox;
class TRadioGroup;
class LibraryPage;

class MainWindow : public TForm {
  Q_OBJECT
 public:
  // origin: how the learner's database came to the data folder (a carried-over one is announced).
  explicit MainWindow(DatabaseOrigin origin = DatabaseOrigin::Existing);
  ~MainWindow() override;

  // Creation, resize and the fade-in.
  void FormCreate();
  void FormResize();
  void CenterMainPanel();
  void ShowLessonPanel();
  void FinishFadeIn();
  void FormClose(TCloseAction& action);

  // The course list and the lesson entry (main_window_course.cpp).
  void SelectLesson(int category, int item);
  void EnterLesson();
  // The stage buttons of the lesson entry page.
  void EnterEyeQuotientStage();
  void EnterMethodPractice();
  void EnterSelfUse();

  // Pages: shows PageControl1 in place of the course panel with `sheet` as its page. A page whose
  // content is not built yet says so ("暂未开放，敬请期待！").
  void ShowPage(TTabSheet* sheet);
  // Hides the course panel and shows the page control (each only when needed).
  void ShowPages();

  // The main tool bar and the hover feedback (main_window_toolbar.cpp).
  void OpenCoursePanel();   // 训练体系
  void OpenStatisticsPage();   // 成长记录
  void OpenEyeQuotientPage();  // 眼商训练
  void OpenAttentionPage();   // 注意力训练
  void OpenSchultePage();   // 舒尔特表
  void OpenMandalaPage();  // 曼陀罗卡
  void OpenViewSpanPage();   // 视幅扩展
  void OpenWordGroupPage();  // 无声阅读
  void OpenReadingPage();   // 阅读训练
  void OpenStudentCentrePage();  // 学员中心
  void PlayHoverSound();
  void DescribeStage(TToolButton* button);
  void HighlightCourseItem(TLabel* label);
  void ClearCourseItemHighlight();
  void HighlightMenuItem(TLabel* label);
  void ClearMenuItemHighlight();
  void DescribeAttentionDrill(TToolButton* button);
  void DescribeMandalaCard(TToolButton* button);
  void BackToCoursePanel();  // back from the lesson entry page
  void ShowItemResults();  // 本节成绩

  // Drill pages (main_window_drills.cpp).
  void BackToAttentionPage();  // back to the attention page
  void OpenMeditationPage();
  void OpenBlackWhiteCardPage();
  void SaveWordGroupSize();
  void SaveWordGroupInterval();
  void SaveWordGroupSound();
  void RunWordGroupDrill();
  // Puts the word-group settings read at creation into the page's three controls.
  void ShowWordGroupSettings();

  // Statistics and the item page (main_window_stats.cpp).
  void ShowScoreCharts(int lesson, int mode);
  void ShowGrowthChart();
  void ShowLessonScoreChart();
  void ShowGrowthValues();
  void ShowPointValue(int series, int point);
  void ShowPreviousItems();
  void ShowNextItems();
  void BackToLessonEntry();
  // The first of the ten item bars the item chart shows (0, 10 or 20).
  int ItemChartFirst() const { return FItemChartFirst; }

  // Window chrome (main_window_chrome.cpp).
  void AskAndClose();  // close, after the question
  void Minimise();  // minimise
  void FormActivate();
  void StopMusic();
  void PlaySelectionSound();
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

  TImage* backgroundImage;
  TPanel* mainPanel;
  TImage* mainPanelImage;
  TPanel* contentPanel;
  TSpeedButton* closeButton;  // close
  TSpeedButton* minimiseButton;  // minimise
  TLabel* currentLessonLabel;
  TPageControl* pages;
  TTabSheet* itemResultsPage;      // 单项成绩: item results
  TTabSheet* maintenancePage;      // 导入界面: import
  TTabSheet* lessonEntryPage;      // 进入界面: lesson entry
  TTabSheet* statisticsPage;      // 统计: statistics
  TTabSheet* readingPage;      // 阅读: article library
  TTabSheet* emptyAttentionPage;      // 注意力训练: empty
  TTabSheet* wordGroupPage;      // 字节训练: word groups
  TTabSheet* schultePage;      // 舒尔特表
  TTabSheet* studentCentrePage;      // 学员中心: student centre
  TTabSheet* mandalaPage;     // 曼陀罗
  TTabSheet* eyeQuotientPage; // 眼商训练: eye-quotient menu
  TTabSheet* blackWhiteCardPage;      // 黑白卡
  TTabSheet* meditationPage;      // 冥想
  TTabSheet* attentionPage;      // 注意力界面
  TTabSheet* viewSpanPage;             // 视幅扩展
  // Main tool bar.
  TToolBar* mainToolBar;
  TToolButton* trainingSystemButton;
  TToolButton* growthRecordButton;
  TToolButton* eyeQuotientButton;
  TToolButton* attentionButton;
  TToolButton* schulteButton;
  TToolButton* mandalaButton;
  TToolButton* viewSpanButton;
  TToolButton* silentReadingButton;
  TToolButton* readingButton;
  TToolButton* studentCentreButton;
  // Lesson entry page.
  TLabel* stageDescription;
  TPanel* entryBackPanel;
  TSpeedButton* entryBackButton;
  // Training-item labels: the course panel's 22 (kinds 1-18, then the four reading labels) and the
  // menu page's 16, in the order of their click handlers; Tag holds the kind (0: a reading label).
  std::array<TLabel*, 22> courseItemLabels{};
  std::array<TLabel*, 16> menuItemLabels{};
  TImage* courseItemMarker;
  TPanel* eyeQuotientMenu;
  TLabel* eyeQuotientTitle;
  TPanel* eyeQuotientTextPanel;
  TLabel* eyeQuotientText;
  TImage* menuItemMarker;
  // Schulte page.
  TToolBar* schulteToolBar;
  TPanel* schulteTextPanel;
  TLabel* schulteText;
  // Mandala page.
  TToolBar* mandalaToolBar;
  TToolButton* mandalaCardButton;
  TToolButton* threeColourCardButton;
  TLabel* mandalaText;
  // Attention page.
  TToolBar* attentionToolBar;
  TToolButton* meditationButton;
  TToolButton* fixedGazeButton;
  TToolButton* blackWhiteCardButton;
  TLabel* attentionText;
  TLabel* attentionTimeText;
  // Black-and-white cards.
  TToolBar* blackWhiteCardToolBar;
  TSpeedButton* blackWhiteCardBackButton;
  TLabel* blackWhiteCardText;
  TLabel* blackWhiteCardTimeText;
  // Meditation.
  std::array<TSpeedButton*, 4> meditationButtons{};
  TSpeedButton* meditationBackButton;
  TLabel* meditationText;
  TLabel* meditationTimeText;
  // Word groups.
  TRadioGroup* wordGroupSizeChoice;
  TPanel* wordGroupOptionsPanel;
  TLabel* wordGroupIntervalCaption;
  TComboBox* wordGroupIntervalBox;
  TCheckBox* wordGroupSoundBox;
  TLabel* wordGroupText;
  TSpeedButton* wordGroupStartButton;
  // View span.
  TToolBar* viewSpanToolBar;
  TLabel* viewSpanText;
  // Statistics page.
  TPanel* chartChoicePanel;
  TSpeedButton* growthChartButton;
  TSpeedButton* lessonScoreChartButton;
  TLabel* lessonScoreChartCaption;
  TLabel* growthChartCaption;
  TCheckBox* growthValuesBox;
  TChart* lessonScoreChart;
  TChart* growthChart;
  // Item page.
  TChart* itemChart;
  TSpeedButton* previousItemsButton;
  TSpeedButton* nextItemsButton;
  TSpeedButton* itemResultsBackButton;
  // The article library page (on readingPage).
  LibraryPage* libraryPage = nullptr;
  TToolBar* stageToolBar;
  TToolButton* eyeQuotientStageButton;
  TToolButton* methodPracticeButton;
  TToolButton* selfUseButton;
  TToolButton* lessonResultsButton;
  TPanel* coursePanel;
  TLabel* courseTitle;
  TPanel* lessonListPanel;
  TCategoryButtons* lessonList;
  TPanel* courseOverview;
  TLabel* overviewTitle;
  TLabel* focusText;
  TLabel* purposeText;
  TLabel* focusHeading;
  TLabel* purposeHeading;
  TImage* enterButtonImage;
  TSpeedButton* enterButton;
  TImageList lessonIcons;
  TTimer fadeInTimer;

 private:
  const DatabaseOrigin databaseOrigin_;
  void BindLessonHandlers();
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
  // The content of the charts, made the first time a chart page is shown (no-op after that).
  void SetUpCharts();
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
