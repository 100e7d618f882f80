// The drill pages and the training-item labels: each button starts its exercise or drill through its
// launcher; nothing started here is recorded. The word-group page stores its settings on every change.
#include "platform/list_controls.h"
#include "platform/radio_group.h"
#include "shell/launchers.h"
#include "shell/main_window.h"
#include "services/sounds.h"

namespace morva {

void MainWindow::BindDrillHandlers() {
  for (TToolButton* b : schulteToolBar_->Buttons) b->OnMouseEnter = [this] { PlayHoverSound(); };

  mandalaCardButton_->OnClick = [] { StartMandalaPractice(); };
  threeColourCardButton_->OnClick = [] { StartThreeColourCards(); };
  mandalaCardButton_->OnMouseEnter = [this] { DescribeMandalaCard(mandalaCardButton_); };
  threeColourCardButton_->OnMouseEnter = [this] { DescribeMandalaCard(threeColourCardButton_); };

  meditationButton_->OnClick = [this] { OpenMeditationPage(); };
  fixedGazeButton_->OnClick = [] { StartFixedPointGaze(); };
  blackWhiteCardButton_->OnClick = [this] { OpenBlackWhiteCardPage(); };
  for (TToolButton* b : attentionToolBar_->Buttons) b->OnMouseEnter = [this, b] { DescribeAttentionDrill(b); };

  // The black-and-white cards show pictures 2, 3, 1 and 4.
  const int cardPictures[] = {2, 3, 1, 4};
  for (size_t i = 0; i < blackWhiteCardToolBar_->Buttons.size(); ++i) {
    const int picture = cardPictures[i];
    blackWhiteCardToolBar_->Buttons[i]->OnClick = [picture] { StartBlackWhiteCard(picture); };
    blackWhiteCardToolBar_->Buttons[i]->OnMouseEnter = [this] { PlayHoverSound(); };
  }
  blackWhiteCardBackButton_->OnClick = [this] { BackToAttentionPage(); };

  for (size_t i = 0; i < meditationButtons_.size(); ++i) {
    meditationButtons_[i]->OnClick = [i] { PlayMeditationTrack(int(i)); };
    meditationButtons_[i]->OnMouseEnter = [this] { PlayHoverSound(); };
  }
  meditationBackButton_->OnClick = [this] { BackToAttentionPage(); };

  wordGroupSizeChoice_->OnClick = [this] { SaveWordGroupSize(); };
  wordGroupIntervalBox_->OnChange = [this] { SaveWordGroupInterval(); };
  wordGroupSoundBox_->OnClick = [this] { SaveWordGroupSound(); };
  wordGroupStartButton_->OnClick = [this] { RunWordGroupDrill(); };

  // View span: three expanding figures, then the two moving-text drills; only the circle and the
  // diamond answer the pointer.
  for (int shape = 0; shape < 3; ++shape) viewSpanToolBar_->Buttons[size_t(shape)]->OnClick = [shape] { StartExpandingFigure(shape); };
  viewSpanToolBar_->Buttons[3]->OnClick = [] { StartSpanExpansion(0); };
  viewSpanToolBar_->Buttons[4]->OnClick = [] { StartSpanExpansion(1); };
  for (size_t i : {size_t(0), size_t(2)}) {
    TToolButton* b = viewSpanToolBar_->Buttons[i];
    b->OnMouseEnter = [this, b] { DescribeMandalaCard(b); };
  }
}

void MainWindow::BackToAttentionPage() {
  StopMediaPlayer();
  ShowPage(attentionPage_);
}

void MainWindow::OpenMeditationPage() { ShowPage(meditationPage_); }
void MainWindow::OpenBlackWhiteCardPage() { ShowPage(blackWhiteCardPage_); }

void MainWindow::ShowWordGroupSettings() {
  wordGroupSizeChoice_->SetItemIndex(wordGroupSize_);
  wordGroupIntervalBox_->SetItemIndex(wordGroupInterval_);
  // The box is set before its handler is bound at the end of creation, so nothing is written here.
  const TNotifyEvent handler = wordGroupSoundBox_->OnClick;
  wordGroupSoundBox_->OnClick = nullptr;
  wordGroupSoundBox_->SetChecked(wordGroupSound_);
  wordGroupSoundBox_->OnClick = handler;
}

void MainWindow::SaveWordGroupSize() { StoreWordGroupSize(wordGroupSizeChoice_->ItemIndex()); }
void MainWindow::SaveWordGroupInterval() { StoreWordGroupInterval(wordGroupIntervalBox_->ItemIndex()); }
void MainWindow::SaveWordGroupSound() { StoreWordGroupSound(wordGroupSoundBox_->Checked()); }

void MainWindow::RunWordGroupDrill() {
  StartWordGroupDrill(wordGroupSizeChoice_->ItemIndex(), WordGroupIntervalMs(wordGroupIntervalBox_->Text()), wordGroupSoundBox_->Checked());
}

}  // namespace morva
