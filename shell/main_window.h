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

  // Shows the course panel with the lesson list in place of the pages.
  void ShowLessonPanel();
  // Shows the page control in place of the course panel with `sheet` as its page. A page whose
  // content is not built yet says so ("暂未开放，敬请期待！").
  void ShowPage(TTabSheet* sheet);

  // Set on the first activation of the main window (the background music starts then).
  static bool FirstActivationDone() { return firstActivationDone_; }
  static void SetFirstActivationDone(bool done) { firstActivationDone_ = done; }

  // Queries for what the window holds.
  // The first of the ten item bars the item chart shows (0, 10 or 20).
  int ItemChartFirst() const { return itemChartFirst_; }
  // Set when the learner confirmed the question of the close button.
  bool ExitRequested() const { return exitRequested_; }
  // The word-group settings read at creation (the word-group page shows them).
  int WordGroupIntervalIndex() const { return wordGroupInterval_; }
  int WordGroupSizeIndex() const { return wordGroupSize_; }
  bool WordGroupSound() const { return wordGroupSound_; }
  LibraryPage* Library() const { return libraryPage_; }

  // What the course tells the window (course_view.cpp): the lock icons of the lesson list and the
  // stage buttons of the lesson entry page.
  void ShowLessonLocks();
  void EnableEyeQuotientStage(bool on);
  void EnableMethodPractice(bool on);
  void EnableSelfUse(bool on);

 private:
  // Creation, resize and the fade-in.
  void FormCreate();
  void FormResize();
  void CenterMainPanel();
  void FinishFadeIn();
  void FormClose(TCloseAction& action);

  // The course list and the lesson entry (main_window_course.cpp).
  void SelectLesson(int category, int item);
  void EnterLesson();
  // The stage buttons of the lesson entry page.
  void EnterEyeQuotientStage();
  void EnterMethodPractice();
  void EnterSelfUse();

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
  void BackToAttentionPage();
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

  // Window chrome (main_window_chrome.cpp).
  void AskAndClose();  // closes after the question "您正在练习中，你确定需要退出吗？"
  void Minimise();
  void FormActivate();
  void StopMusic();
  void PlaySelectionSound();

  // The main tool bar's buttons and the lesson entry page's stage buttons (main_window_pages.cpp).
  struct ToolBarEntry;
  struct StageEntry;
  static const ToolBarEntry kToolBar[];
  static const StageEntry kStages[];
  // Run when 阅读训练 opens the article library (before the page shows) and when 学员中心 opens the
  // student centre (shows its link page).
  TNotifyEvent onArticleLibraryOpen_;
  TNotifyEvent onStudentCentreOpen_;
  bool exitRequested_ = false;
  // The word-group settings read at creation (the word-group page shows them).
  int wordGroupInterval_ = 3;
  int wordGroupSize_ = 1;
  bool wordGroupSound_ = true;
  TImage* backgroundImage_;
  TPanel* mainPanel_;
  TImage* mainPanelImage_;
  TPanel* contentPanel_;
  TSpeedButton* closeButton_;
  TSpeedButton* minimiseButton_;
  TLabel* currentLessonLabel_;
  TPageControl* pages_;
  TTabSheet* itemResultsPage_;      // 单项成绩: item results
  TTabSheet* maintenancePage_;      // 导入界面: import
  TTabSheet* lessonEntryPage_;      // 进入界面: lesson entry
  TTabSheet* statisticsPage_;      // 统计: statistics
  TTabSheet* readingPage_;      // 阅读: article library
  TTabSheet* emptyAttentionPage_;      // 注意力训练: empty
  TTabSheet* wordGroupPage_;      // 字节训练: word groups
  TTabSheet* schultePage_;      // 舒尔特表
  TTabSheet* studentCentrePage_;      // 学员中心: student centre
  TTabSheet* mandalaPage_;     // 曼陀罗
  TTabSheet* eyeQuotientPage_; // 眼商训练: eye-quotient menu
  TTabSheet* blackWhiteCardPage_;      // 黑白卡
  TTabSheet* meditationPage_;      // 冥想
  TTabSheet* attentionPage_;      // 注意力界面
  TTabSheet* viewSpanPage_;             // 视幅扩展
  // Main tool bar.
  TToolBar* mainToolBar_;
  TToolButton* trainingSystemButton_;
  TToolButton* growthRecordButton_;
  TToolButton* eyeQuotientButton_;
  TToolButton* attentionButton_;
  TToolButton* schulteButton_;
  TToolButton* mandalaButton_;
  TToolButton* viewSpanButton_;
  TToolButton* silentReadingButton_;
  TToolButton* readingButton_;
  TToolButton* studentCentreButton_;
  // Lesson entry page.
  TLabel* stageDescription_;
  TPanel* entryBackPanel_;
  TSpeedButton* entryBackButton_;
  // Training-item labels: the course panel's 22 (kinds 1-18, then the four reading labels) and the
  // menu page's 16 in the menu's order; a click on one starts its kind (a reading label opens the lesson
  // entry page).
  std::array<TLabel*, 22> courseItemLabels_{};
  std::array<TLabel*, 16> menuItemLabels_{};
  TImage* courseItemMarker_;
  TPanel* eyeQuotientMenu_;
  TLabel* eyeQuotientTitle_;
  TPanel* eyeQuotientTextPanel_;
  TLabel* eyeQuotientText_;
  TImage* menuItemMarker_;
  // Schulte page.
  TToolBar* schulteToolBar_;
  TPanel* schulteTextPanel_;
  TLabel* schulteText_;
  // Mandala page.
  TToolBar* mandalaToolBar_;
  TToolButton* mandalaCardButton_;
  TToolButton* threeColourCardButton_;
  TLabel* mandalaText_;
  // Attention page.
  TToolBar* attentionToolBar_;
  TToolButton* meditationButton_;
  TToolButton* fixedGazeButton_;
  TToolButton* blackWhiteCardButton_;
  TLabel* attentionText_;
  TLabel* attentionTimeText_;
  // Black-and-white cards.
  TToolBar* blackWhiteCardToolBar_;
  TSpeedButton* blackWhiteCardBackButton_;
  TLabel* blackWhiteCardText_;
  TLabel* blackWhiteCardTimeText_;
  // Meditation.
  std::array<TSpeedButton*, 4> meditationButtons_{};
  TSpeedButton* meditationBackButton_;
  TLabel* meditationText_;
  TLabel* meditationTimeText_;
  // Word groups.
  TRadioGroup* wordGroupSizeChoice_;
  TPanel* wordGroupOptionsPanel_;
  TLabel* wordGroupIntervalCaption_;
  TComboBox* wordGroupIntervalBox_;
  TCheckBox* wordGroupSoundBox_;
  TLabel* wordGroupText_;
  TSpeedButton* wordGroupStartButton_;
  // View span.
  TToolBar* viewSpanToolBar_;
  TLabel* viewSpanText_;
  // Statistics page.
  TPanel* chartChoicePanel_;
  TSpeedButton* growthChartButton_;
  TSpeedButton* lessonScoreChartButton_;
  TLabel* lessonScoreChartCaption_;
  TLabel* growthChartCaption_;
  TCheckBox* growthValuesBox_;
  TChart* lessonScoreChart_;
  TChart* growthChart_;
  // Item page.
  TChart* itemChart_;
  TSpeedButton* previousItemsButton_;
  TSpeedButton* nextItemsButton_;
  TSpeedButton* itemResultsBackButton_;
  // The article library page (on readingPage_).
  LibraryPage* libraryPage_ = nullptr;
  TToolBar* stageToolBar_;
  TToolButton* eyeQuotientStageButton_;
  TToolButton* methodPracticeButton_;
  TToolButton* selfUseButton_;
  TToolButton* lessonResultsButton_;
  TPanel* coursePanel_;
  TLabel* courseTitle_;
  TPanel* lessonListPanel_;
  TCategoryButtons* lessonList_;
  TPanel* courseOverview_;
  TLabel* overviewTitle_;
  TLabel* focusText_;
  TLabel* purposeText_;
  TLabel* focusHeading_;
  TLabel* purposeHeading_;
  TImage* enterButtonImage_;
  TSpeedButton* enterButton_;
  TImageList lessonIcons_;
  TTimer fadeInTimer_;
  static bool firstActivationDone_;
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
  int itemChartFirst_ = 0;
  std::array<float, 30> itemValues_{};  // the item chart's places: 22 items, then 8 empty
  bool chartsBuilt_ = false;
};

}  // namespace morva
