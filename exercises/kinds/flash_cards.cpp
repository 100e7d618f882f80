/*
 * Runs the flash-card kinds. CardKind owns the card label and the four choice labels on
 * flashCardPanel and handles clicks and judging. FlashCardKind draws each question from a
 * character pool chosen by kind number. A question shows an empty card for half a second, flashes
 * the drawn group for half a second, then hides the card, captions the four choices and starts the
 * answer countdown. IsRight compares the clicked caption with the flashed text.
 */
#include "exercises/kinds/flash_cards.h"

#include "exercises/exercise_window.h"
#include "exercises/kinds/logic/flash_pools.h"

namespace morva {

namespace {
constexpr int kQuestions = 7;
constexpr float kPointsPerQuestion = 1.0f;
constexpr int kCardWidth = 298;
constexpr int kCardHeight = 79;
constexpr int kChoiceTops[4] = {15, 100, 186, 271};
constexpr unsigned kFlashMs = 500;

TLabel* CardLabel(TPanel* panel, const QString& name, int top) {
  return KindControl<TLabel>(panel, name, [top](TLabel* l) {
    l->AutoSize = false;
    l->Alignment = TAlignment::taCenter;
    l->Layout = TTextLayout::tlCenter;
    l->SetColor(clWindow);
    l->SetFont(PixelFont("微软雅黑", 56, clWindowText));
    l->SetBounds(0, top, kCardWidth, kCardHeight);
    l->SetVisible(false);
  });
}
}  // namespace

// The four makers differ only in the number passed, which picks the pool from FlashPool.
std::unique_ptr<KindRunner> MakeDigitFlashKind(ExerciseWindow& w) { return std::make_unique<FlashCardKind>(w, 7); }
std::unique_ptr<KindRunner> MakeSymbolFlashKind(ExerciseWindow& w) { return std::make_unique<FlashCardKind>(w, 8); }
std::unique_ptr<KindRunner> MakeLetterFlashKind(ExerciseWindow& w) { return std::make_unique<FlashCardKind>(w, 9); }
std::unique_ptr<KindRunner> MakeMixedFlashKind(ExerciseWindow& w) { return std::make_unique<FlashCardKind>(w, 10); }

CardKind::CardKind(ExerciseWindow& window) : KindRunner(window) {
  TPanel* p = Controls().flashCardPanel;
  cardLabel_ = CardLabel(p, QStringLiteral("cardLabel"), 0);
  for (int i = 0; i < 4; ++i) {
    TLabel* choice = CardLabel(p, QStringLiteral("choice%1").arg(i), kChoiceTops[i]);
    choice->setCursor(Qt::PointingHandCursor);
    choices_[size_t(i)] = choice;
  }
}

CardKind::~CardKind() {
  for (TLabel* choice : choices_) {
    // The handlers capture this, so they are cleared when the runner goes. ShowEmptyCard binds
    // them again for each question.
    choice->OnClick = nullptr;
    choice->OnMouseEnter = nullptr;
    choice->OnMouseLeave = nullptr;
  }
}

TPanel* CardKind::MarkPanel() const { return Controls().flashCardPanel; }

void CardKind::ShowEmptyCard() {
  TPanel* p = Controls().flashCardPanel;
  p->SetEnabled(true);
  p->SetVisible(true);
  p->SetAlign(TAlign::alClient);
  // The card spans the panel's width plus 15 px and is centred vertically. In a panel 400 px high
  // it sits 160 px below the panel's top.
  cardLabel_->SetBounds(p->Left(), p->Top() + (p->Height() - kCardHeight) / 2, p->Width() + 15, kCardHeight);
  cardLabel_->SetCaption(QString());
  cardLabel_->SetVisible(true);
  for (TLabel* choice : choices_) {
    choice->SetVisible(false);
    choice->SetEnabled(true);
    choice->SetColor(clWindow);
    // Bound by every question: the runner before may have unbound them when it went.
    choice->OnClick = [this, choice] { ChoiceClicked(choice); };
    choice->OnMouseEnter = [this, choice] { HighlightChoice(choice); };
    choice->OnMouseLeave = [this, choice] { UnhighlightChoice(choice); };
  }
}

void CardKind::ShowOnCard(const QString& text) { cardLabel_->SetCaption(text); }

void CardKind::SetChoices(const std::array<QString, 4>& captions) {
  cardLabel_->SetVisible(false);
  const TPanel* p = Controls().flashCardPanel;
  // Only the left edge and width change; each choice keeps its top from kChoiceTops.
  for (TLabel* choice : choices_) choice->SetBounds(p->Left(), choice->Top(), p->Width() + 15, kCardHeight);
  for (size_t i = 0; i < choices_.size(); ++i) choices_[i]->SetCaption(captions[i]);
}

void CardKind::StartAnswerCountdown() {
  ExerciseWindow& w = window_;
  for (TLabel* choice : choices_) choice->SetVisible(true);
  w.SetSecondsLeft(State().answerSeconds);
  Controls().questionBar->SetVisible(true);
  Controls().answerTimer.SetEnabled(true);
}

void CardKind::ChoiceClicked(TLabel* choice) {
  ExerciseWindow& w = window_;
  // Time is up, or this question is already being judged: the click changes nothing.
  if (w.SecondsLeft() == 0 || State().answered) return;
  // Input ends before the index check, so even past the last question a click disables the
  // choices.
  for (TLabel* c : choices_) c->SetEnabled(false);
  State().answered = true;
  if (State().questionIndex >= kQuestions) return;
  Controls().answerTimer.SetEnabled(false);
  const bool right = IsRight(choice);
  // The mark is centred on the clicked choice, moved 20 px right, and lowered by the question
  // bar's height. A choice at left 0 and 400 px wide gives x = 136 + 20 = 156.
  const int x = choice->Left() + (choice->Width() - 128) / 2 + 20;
  const int y = choice->Top() + Controls().questionBar->Height();
  w.JudgeAndGoOn(right, x, y, kPointsPerQuestion);
}

void CardKind::HighlightChoice(TLabel* choice) { choice->SetColor(clYellow); }

void CardKind::UnhighlightChoice(TLabel* choice) { choice->SetColor(clWindow); }

FlashCardKind::FlashCardKind(ExerciseWindow& window, int kind) : CardKind(window), pool_(FlashPool(kind)) {}

void FlashCardKind::SetupQuestion() { ShowFlashCard(pool_); }

QPoint FlashCardKind::TimeoutMarkPosition() const {
  const TPanel* p = Controls().flashCardPanel;
  // The time-out mark is centred across the panel, 2·79 + 100 = 258 px below its top.
  return {p->Left() + (p->Width() - 128) / 2, p->Top() + 2 * kCardHeight + 100};
}

void FlashCardKind::ShowFlashCard(const QByteArray& pool) {
  ExerciseWindow& w = window_;
  ShowEmptyCard();
  w.SetSecondsLeft(State().answerSeconds);
  Controls().questionBar->SetVisible(true);
  // The weak pointer expires when this runner and its life_ are destroyed, so after each wait an
  // expired pointer means nothing more is touched.
  const std::weak_ptr<void> alive = life_.Watch();
  w.WaitMs(kFlashMs);
  if (alive.expired()) return;

  group_ = DrawFlashGroup(pool);
  ShowOnCard(CardText(group_));
  w.WaitMs(kFlashMs);
  if (alive.expired()) return;

  const FlashChoices choices = DrawFlashChoices(group_, pool);
  std::array<QString, 4> captions;
  // The captions go through CardText just as the flashed group does, so IsRight can compare them
  // as plain text.
  for (size_t i = 0; i < captions.size(); ++i) captions[i] = CardText(choices.captions[i]);
  SetChoices(captions);
  StartAnswerCountdown();
}

QString FlashCardKind::FlashedText() const { return CardText(group_); }

bool FlashCardKind::IsRight(const TLabel* choice) const { return choice->Caption() == CardText(group_); }

}  // namespace morva
