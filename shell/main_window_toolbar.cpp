// The main tool bar: it switches between the course panel and the pages; its buttons, and most
// buttons of the pages, answer the pointer with the button sound.
#include "exercises/exercise_window.h"
#include "platform/controls.h"
#include "shell/globals.h"
#include "shell/launchers.h"
#include "shell/lessons.h"
#include "shell/main_window.h"
#include "services/sounds.h"

namespace morva {

namespace {
const char* const kNotOpenYet = "暂未开放，敬请期待！";
const char* const kMandalaPageText =
    "集中注意力，加强提升内视觉能力。初学者先练习基础的三色卡，然后在投射框里投射出卡片中每种颜色的补色，"
    "熟练看到心像后，再进行高阶曼陀罗卡的投射训练。";
const char* const kGazeText =
    "全脑快速阅读训练中最基础的注意力提升方法，它能让我们的视觉集中能力最大限度地发挥出来，最大限度地提升注意力。";
const char* const kGazeTime = "每天早、中、晚各训练一次，每次10～15分钟。";

void GiveExercisesALesson() {
  if (CurrentLesson == -1) CurrentLesson = 0;
}

// A page whose content another part of the program has not put there yet.
bool PageEmpty(TTabSheet* sheet) {
  for (QObject* child : sheet->children()) {
    auto* control = dynamic_cast<TControl*>(child);
    if (control && control->Name() != QStringLiteral("NotOpenYet")) return false;
  }
  return true;
}
}  // namespace

void TForm1::ShowPages() {
  if (Panel12->Visible()) Panel12->SetVisible(false);
  if (!PageControl1->Visible()) PageControl1->SetVisible(true);
}

void TForm1::ShowPage(TTabSheet* sheet) {
  ShowPages();
  PageControl1->SetActivePage(sheet);
  if (!PageEmpty(sheet)) return;
  auto* notice = sheet->findChild<TLabel*>(QStringLiteral("NotOpenYet"));
  if (!notice) {
    notice = new TLabel(sheet, QStringLiteral("NotOpenYet"));
    notice->AutoSize = false;
    notice->Alignment = TAlignment::taCenter;
    notice->Layout = TTextLayout::tlCenter;
    notice->SetFont(PixelFont(QStringLiteral("微软雅黑"), 22, clNavy, true));
    notice->SetCaption(QString::fromUtf8(kNotOpenYet));
    notice->SetAlign(TAlign::alClient);
    notice->SetVisible(true);
  }
}

void TForm1::BindToolBarHandlers() {
  ToolButton1->OnClick = [this] { ToolButton1Click(); };
  ToolButton2->OnClick = [this] { ToolButton2Click(); };
  ToolButton16->OnClick = [this] { ToolButton16Click(); };
  ToolButton5->OnClick = [this] { ToolButton5Click(); };
  ToolButton4->OnClick = [this] { ToolButton4Click(); };
  ToolButton18->OnClick = [this] { ToolButton18Click(); };
  ToolButton8->OnClick = [this] { ToolButton8Click(); };
  ToolButton17->OnClick = [this] { ToolButton17Click(); };
  ToolButton3->OnClick = [this] { ToolButton3Click(); };
  ToolButton14->OnClick = [this] { ToolButton14Click(); };
  for (TToolButton* b : ToolBar1->Buttons) {
    b->OnMouseEnter = [this] { ToolButton1MouseEnter(); };
    b->OnMouseLeave = [] {};
  }
  ToolButton19->OnClick = [this] { ToolButton19Click(); };
  for (TToolButton* b : ToolBar2->Buttons) b->OnMouseEnter = [this, b] { ToolButton6MouseEnter(b); };
  Button3->OnClick = [this] { Button3Click(); };
  Button3->OnMouseEnter = [this] { ToolButton1MouseEnter(); };

  for (TLabel* label : CourseItemLabels) {
    label->OnMouseEnter = [this, label] { Label11MouseEnter(label); };
    label->OnMouseLeave = [this] { Label11MouseLeave(); };
  }
  for (TLabel* label : MenuItemLabels) {
    label->OnMouseEnter = [this, label] { Label40MouseEnter(label); };
    label->OnMouseLeave = [this] { Label40MouseLeave(); };
  }
}

void TForm1::ToolButton1Click() {
  EyeMenuEntered = -1;
  StopMediaPlayer();
  ShowLessonPanel();
  if (Form3) Form3->FShowIntro = true;
}

void TForm1::ToolButton16Click() {
  StopMediaPlayer();
  GiveExercisesALesson();
  EyeMenuEntered = 1;
  ShowPage(bsSkinTabSheet2);
  ClearExerciseMarks();
  if (Form3) Form3->FShowIntro = true;
}

void TForm1::ToolButton5Click() {
  ShowPages();
  StopMediaPlayer();
  ShowPage(TabSheet12);
  Label56->SetCaption(QString::fromUtf8(kGazeText));
  Label63->SetCaption(QString::fromUtf8(kGazeTime));
}

void TForm1::ToolButton4Click() {
  ShowPages();
  GiveExercisesALesson();
  StopMediaPlayer();
  ShowPage(bskntbsht6);
  ClearExerciseMarks();
}

void TForm1::ToolButton18Click() {
  ShowPages();
  if (Form3) {
    Form3->Timer1.SetEnabled(false);
    Form3->Timer2.SetEnabled(false);
    Form3->Timer3.SetEnabled(false);
  }
  GiveExercisesALesson();
  StopMediaPlayer();
  ShowPage(bskntbsht10);
  ClearExerciseMarks();
  windows::Exercise()->btn1->SetTag(1);
  Label45->SetCaption(QString::fromUtf8(kMandalaPageText));
}

void TForm1::ToolButton8Click() {
  ShowPages();
  GiveExercisesALesson();
  StopMediaPlayer();
  ShowPage(ts1);
  ClearExerciseMarks();
}

void TForm1::ToolButton17Click() {
  ShowPages();
  StopMediaPlayer();
  ShowPage(bskntbsht5);
}

void TForm1::ToolButton3Click() {
  ShowPages();
  StopMediaPlayer();
  if (OnArticleLibraryOpen) OnArticleLibraryOpen();
  ShowPage(bskntbsht3);
}

void TForm1::ToolButton14Click() {
  // The one page button that leaves the music playing.
  if (OnStudentCentreOpen) OnStudentCentreOpen();
  ShowPage(bskntbsht8);
}

void TForm1::ToolButton1MouseEnter() {
  StopMediaPlayer();
  PlayButtonSound();
}

void TForm1::ToolButton6MouseEnter(TToolButton* button) {
  static const std::pair<const char*, const char*> texts[] = {
      {"ToolButton6",
       "    此部分通过科学的视点移动、视觉综合、全脑影像、瞬间感知、视幅扩展、视觉集中、视幅范围等训练，迅速提升训练者的记忆力以及眼睛对文字的捕捉能力。"},
      {"ToolButton7",
       "    此训练是眼商训练的进一步升华，大量精选的文章结合三大快速阅读方法，不仅让训练者快速掌握三大快速阅读方法，还能扩大训练者的知识面和阅读效率。"},
      {"ToolButton9",
       "    此部分为了让训练者灵活自主的运用快速阅读方法，系统专门为训练者提供了2篇文章。在阅读的时候一定要运用快速阅读的方法进行阅读，"
       "阅读完每篇文章后回答相关的问题，回答完后，系统会自动显示阅读效果和得分。"},
      {"ToolButton19",
       "    此部分能让训练者非常清晰地看到自己每个部分的训练效果。因此每次完成眼商训练、方法实战、自主运用这三部分训练题目后，你的得分会立刻显示出来。"},
  };
  for (const auto& [name, text] : texts) {
    if (button->Name() == QLatin1String(name)) Label53->SetCaption(QString::fromUtf8(text));
  }
  PlayButtonSound();
}

void TForm1::Label11MouseEnter(TLabel* label) {
  Image7->SetBounds(label->Left() - 8, label->Top() - 3, Image7->Width(), Image7->Height());
  Image7->SetVisible(true);
}

void TForm1::Label11MouseLeave() { Image7->SetVisible(false); }

void TForm1::Label40MouseEnter(TLabel* label) {
  Image22->SetBounds(label->Left() - 8, label->Top() - 3, Image22->Width(), Image22->Height());
  Image22->SetVisible(true);
}

void TForm1::Label40MouseLeave() { Image22->SetVisible(false); }

void TForm1::btn40MouseEnter(TToolButton* button) {
  if (button == ToolButton40) {
    Label56->SetCaption(QStringLiteral("集中注意力，放松心情，净化心灵。"));
    Label63->SetCaption(QStringLiteral("每次5～15分钟。"));
  } else if (button == ToolButton41) {
    Label56->SetCaption(QString::fromUtf8(kGazeText));
    Label63->SetCaption(QString::fromUtf8(kGazeTime));
  } else if (button == ToolButton42) {
    Label56->SetCaption(QStringLiteral("提升注意力和眼睛的内视觉能力。"));
    Label63->SetCaption(QStringLiteral("每天抽出30分钟的时间反复练习。"));
  }
  PlayButtonSound();
}

void TForm1::btn1MouseEnter(TToolButton* button) {
  if (button == btn1) {
    Label45->SetCaption(QStringLiteral("为了能够随心所欲地看到自己希望看到的心像，也就是激发内视觉。这也叫右脑的活化，"
                                       "通过这种活化而使大脑具备照相式记忆的能力。"));
  } else if (button == btn2) {
    Label45->SetCaption(QStringLiteral("眼睛直视屏幕中间的卡30秒钟，然后盯着电脑白屏并投射出卡片上各种颜色的互补色、形状、原色、心像。"));
  } else {
    Label45->SetCaption({});
  }
  PlayButtonSound();
}

void TForm1::Button3Click() { ShowLessonPanel(); }

}  // namespace morva
