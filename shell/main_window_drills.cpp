// The drill pages and the training-item labels: each button starts its exercise or drill through its
// launcher; nothing started here is recorded. The word-group page stores its settings on every change.
#include "platform/list_controls.h"
#include "platform/radio_group.h"
#include "shell/launchers.h"
#include "shell/main_window.h"
#include "services/sounds.h"

namespace morva {

void TForm1::BindDrillHandlers() {
  // Training-item labels: a kind starts singly; a reading label opens the lesson entry page.
  for (auto* labels : {&CourseItemLabels[0], &MenuItemLabels[0]}) {
    const size_t count = labels == &CourseItemLabels[0] ? CourseItemLabels.size() : MenuItemLabels.size();
    for (size_t i = 0; i < count; ++i) {
      TLabel* label = labels[i];
      const int kind = int(label->Tag());
      if (kind > 0) {
        label->OnClick = [kind] { StartSingleKind(kind); };
      } else {
        label->OnClick = [this] { SpeedButton3Click(); };
      }
    }
  }

  for (TToolButton* b : ToolBar7->Buttons) {
    const int cells = int(b->Tag());
    b->OnClick = [cells] { StartSchulteDrill(cells); };
    b->OnMouseEnter = [this] { ToolButton1MouseEnter(); };
  }

  btn1->OnClick = [] { StartMandalaPractice(); };
  btn2->OnClick = [] { StartThreeColourCards(); };
  btn1->OnMouseEnter = [this] { btn1MouseEnter(btn1); };
  btn2->OnMouseEnter = [this] { btn1MouseEnter(btn2); };

  ToolButton40->OnClick = [this] { ToolButton40Click(); };
  ToolButton41->OnClick = [] { StartFixedPointGaze(); };
  ToolButton42->OnClick = [this] { ToolButton42Click(); };
  for (TToolButton* b : ToolBar8->Buttons) b->OnMouseEnter = [this, b] { btn40MouseEnter(b); };

  // The black-and-white cards show pictures 2, 3, 1 and 4.
  const int cardPictures[] = {2, 3, 1, 4};
  for (size_t i = 0; i < ToolBar4->Buttons.size(); ++i) {
    const int picture = cardPictures[i];
    ToolBar4->Buttons[i]->OnClick = [picture] { StartBlackWhiteCard(picture); };
    ToolBar4->Buttons[i]->OnMouseEnter = [this] { ToolButton1MouseEnter(); };
  }
  Button6->OnClick = [this] { Button10Click(); };

  for (size_t i = 0; i < MeditationButtons.size(); ++i) {
    MeditationButtons[i]->OnClick = [i] { PlayMeditationTrack(int(i)); };
    MeditationButtons[i]->OnMouseEnter = [this] { ToolButton1MouseEnter(); };
  }
  Button7->OnClick = [this] { Button10Click(); };

  RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
  ComboBox1->OnChange = [this] { ComboBox1Change(); };
  CheckBox1->OnClick = [this] { CheckBox1Click(); };
  Button10->OnClick = [this] { Button28Click(); };

  // View span: three expanding figures, then the two moving-text drills; only the circle and the
  // diamond answer the pointer.
  for (int shape = 0; shape < 3; ++shape) ToolBar5->Buttons[size_t(shape)]->OnClick = [shape] { StartExpandingFigure(shape); };
  ToolBar5->Buttons[3]->OnClick = [] { StartSpanExpansion(0); };
  ToolBar5->Buttons[4]->OnClick = [] { StartSpanExpansion(1); };
  for (size_t i : {size_t(0), size_t(2)}) {
    TToolButton* b = ToolBar5->Buttons[i];
    b->OnMouseEnter = [this, b] { btn1MouseEnter(b); };
  }
}

void TForm1::Button10Click() {
  StopMediaPlayer();
  ShowPage(TabSheet12);
}

void TForm1::ToolButton40Click() { ShowPage(TabSheet11); }
void TForm1::ToolButton42Click() { ShowPage(TabSheet10); }

void TForm1::ShowWordGroupSettings() {
  RadioGroup1->SetItemIndex(WordGroupSizeIndex);
  ComboBox1->SetItemIndex(WordGroupIntervalIndex);
  // The box is set before its handler is bound at the end of creation, so nothing is written here.
  const TNotifyEvent handler = CheckBox1->OnClick;
  CheckBox1->OnClick = nullptr;
  CheckBox1->SetChecked(WordGroupSound);
  CheckBox1->OnClick = handler;
}

void TForm1::RadioGroup1Click() { StoreWordGroupSize(RadioGroup1->ItemIndex()); }
void TForm1::ComboBox1Change() { StoreWordGroupInterval(ComboBox1->ItemIndex()); }
void TForm1::CheckBox1Click() { StoreWordGroupSound(CheckBox1->Checked()); }

void TForm1::Button28Click() {
  StartWordGroupDrill(RadioGroup1->ItemIndex(), WordGroupIntervalMs(ComboBox1->Text()), CheckBox1->Checked());
}

}  // namespace morva
