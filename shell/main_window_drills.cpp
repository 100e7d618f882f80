// The drill pages and the training-item labels: each button starts its exercise or drill through its
// launcher; nothing started here is recorded. The word-group page stores its settings on every change.
#include "platform/list_controls.h"
#include "platform/radio_group.h"
#include "shell/launchers.h"
#include "shell/main_window.h"
#include "services/sounds.h"

namespace morva {

void MainWindow::BindDrillHandlers() {
  // Training-item labels: a kind starts singly; a reading label opens the lesson entry page.
  for (auto* labels : {&courseItemLabels[0], &menuItemLabels[0]}) {
    const size_t count = labels == &courseItemLabels[0] ? courseItemLabels.size() : menuItemLabels.size();
    for (size_t i = 0; i < count; ++i) {
      TLabel* label = labels[i];
      const int kind = int(label->Tag());
      if (kind > 0) {
        label->OnClick = [kind] { StartSingleKind(kind); };
      } else {
        label->OnClick = [this] { EnterLesson(); };
      }
    }
  }

  for (TToolButton* b : schulteToolBar->Buttons) {
    const int cells = int(b->Tag());
    b->OnClick = [cells] { StartSchulteDrill(cells); };
    b->OnMouseEnter = [this] { PlayHoverSound(); };
  }

  mandalaCardButton->OnClick = [] { StartMandalaPractice(); };
  threeColourCardButton->OnClick = [] { StartThreeColourCards(); };
  mandalaCardButton->OnMouseEnter = [this] { DescribeMandalaCard(mandalaCardButton); };
  threeColourCardButton->OnMouseEnter = [this] { DescribeMandalaCard(threeColourCardButton); };

  meditationButton->OnClick = [this] { OpenMeditationPage(); };
  fixedGazeButton->OnClick = [] { StartFixedPointGaze(); };
  blackWhiteCardButton->OnClick = [this] { OpenBlackWhiteCardPage(); };
  for (TToolButton* b : attentionToolBar->Buttons) b->OnMouseEnter = [this, b] { DescribeAttentionDrill(b); };

  // The black-and-white cards show pictures 2, 3, 1 and 4.
  const int cardPictures[] = {2, 3, 1, 4};
  for (size_t i = 0; i < blackWhiteCardToolBar->Buttons.size(); ++i) {
    const int picture = cardPictures[i];
    blackWhiteCardToolBar->Buttons[i]->OnClick = [picture] { StartBlackWhiteCard(picture); };
    blackWhiteCardToolBar->Buttons[i]->OnMouseEnter = [this] { PlayHoverSound(); };
  }
  blackWhiteCardBackButton->OnClick = [this] { BackToAttentionPage(); };

  for (size_t i = 0; i < meditationButtons.size(); ++i) {
    meditationButtons[i]->OnClick = [i] { PlayMeditationTrack(int(i)); };
    meditationButtons[i]->OnMouseEnter = [this] { PlayHoverSound(); };
  }
  meditationBackButton->OnClick = [this] { BackToAttentionPage(); };

  wordGroupSizeChoice->OnClick = [this] { SaveWordGroupSize(); };
  wordGroupIntervalBox->OnChange = [this] { SaveWordGroupInterval(); };
  wordGroupSoundBox->OnClick = [this] { SaveWordGroupSound(); };
  wordGroupStartButton->OnClick = [this] { RunWordGroupDrill(); };

  // View span: three expanding figures, then the two moving-text drills; only the circle and the
  // diamond answer the pointer.
  for (int shape = 0; shape < 3; ++shape) viewSpanToolBar->Buttons[size_t(shape)]->OnClick = [shape] { StartExpandingFigure(shape); };
  viewSpanToolBar->Buttons[3]->OnClick = [] { StartSpanExpansion(0); };
  viewSpanToolBar->Buttons[4]->OnClick = [] { StartSpanExpansion(1); };
  for (size_t i : {size_t(0), size_t(2)}) {
    TToolButton* b = viewSpanToolBar->Buttons[i];
    b->OnMouseEnter = [this, b] { DescribeMandalaCard(b); };
  }
}

void MainWindow::BackToAttentionPage() {
  StopMediaPlayer();
  ShowPage(attentionPage);
}

void MainWindow::OpenMeditationPage() { ShowPage(meditationPage); }
void MainWindow::OpenBlackWhiteCardPage() { ShowPage(blackWhiteCardPage); }

void MainWindow::ShowWordGroupSettings() {
  wordGroupSizeChoice->SetItemIndex(WordGroupSizeIndex);
  wordGroupIntervalBox->SetItemIndex(WordGroupIntervalIndex);
  // The box is set before its handler is bound at the end of creation, so nothing is written here.
  const TNotifyEvent handler = wordGroupSoundBox->OnClick;
  wordGroupSoundBox->OnClick = nullptr;
  wordGroupSoundBox->SetChecked(WordGroupSound);
  wordGroupSoundBox->OnClick = handler;
}

void MainWindow::SaveWordGroupSize() { StoreWordGroupSize(wordGroupSizeChoice->ItemIndex()); }
void MainWindow::SaveWordGroupInterval() { StoreWordGroupInterval(wordGroupIntervalBox->ItemIndex()); }
void MainWindow::SaveWordGroupSound() { StoreWordGroupSound(wordGroupSoundBox->Checked()); }

void MainWindow::RunWordGroupDrill() {
  StartWordGroupDrill(wordGroupSizeChoice->ItemIndex(), WordGroupIntervalMs(wordGroupIntervalBox->Text()), wordGroupSoundBox->Checked());
}

}  // namespace morva
