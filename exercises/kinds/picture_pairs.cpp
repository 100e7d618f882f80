#include "exercises/kinds/picture_pairs.h"

#include "views/answer_mark.h"
#include "exercises/exercise_window.h"
#include "platform/random.h"
#include "course/course_state.h"
#include "services/sounds.h"

namespace morva {

namespace {
constexpr int kQuestions = 4;
constexpr float kPoints = 1.0f;
constexpr int kCardSize = 81;
constexpr int kMemoriseSeconds = 3;
constexpr int kAnswerSeconds = 20;
constexpr unsigned kLookMs = 300;
}  // namespace

std::unique_ptr<KindRunner> MakePicturePairsKind(ExerciseWindow& window) { return std::make_unique<PicturePairsKind>(window); }

PicturePairsKind::PicturePairsKind(ExerciseWindow& window) : KindRunner(window) {
  Controls().picturePairsPanel->SetColor(RGB(0xE8, 0xEE, 0xF6));
  for (int i = 0; i < 12; ++i) {
    TSpeedButton* card = KindControl<TSpeedButton>(Controls().picturePairsPanel, QStringLiteral("pairCard%1").arg(i));
    card->SetBounds(0, 0, kCardSize, kCardSize);
    card->SetColor(RGB(0x9D, 0xB8, 0xDA));
    card->setCursor(Qt::PointingHandCursor);
    card->SetVisible(true);
    card->OnClick = [&window, card] {
      if (auto* kind = dynamic_cast<PicturePairsKind*>(window.Runner())) kind->CardClicked(card);
    };
    cards_[size_t(i)] = card;
  }
}

TPanel* PicturePairsKind::MarkPanel() const { return Controls().picturePairsPanel; }

void PicturePairsKind::ShowCard(int i, bool open) {
  TSpeedButton* card = cards_[size_t(i)];
  ShowListPicture(card, PictureList(list_), open ? board_.picture[size_t(i)] : -1);
  card->SetColor(open ? clWhite : RGB(0x9D, 0xB8, 0xDA));
}

int PicturePairsKind::PairOf(int card) const {
  for (int i = 0; i < 12; ++i)
    if (i != card && board_.picture[size_t(i)] == board_.picture[size_t(card)]) return i;
  return -1;
}

void PicturePairsKind::SetupQuestion() {
  ExerciseWindow& w = window_;
  const auto life = life_;
  const int question = ++life->question;
  answering_ = false;
  looking_ = false;
  TPanel* field = Controls().picturePairsPanel;
  field->SetEnabled(true);
  field->SetVisible(true);
  field->SetAlign(TAlign::alClient);
  // The question bar first, so that the cards are centred in the room left below it.
  Controls().questionBar->SetVisible(true);

  // Four columns and three rows, 20 px apart, centred in the field.
  const int d = kCardSize + 20;
  const int x0 = (field->Width() - (4 * d - 20)) / 2;
  const int y0 = (field->Height() - (3 * d - 20)) / 2;
  for (int i = 0; i < 12; ++i) cards_[size_t(i)]->SetBounds(x0 + (i % 4) * d, y0 + (i / 4) * d, kCardSize, kCardSize);

  list_ = Random(3);
  if (!PictureListReady(w, list_)) return;
  board_ = PairingBoard();
  board_.picture = DrawPairs();
  for (int i = 0; i < 12; ++i) ShowCard(i, true);

  Controls().questionBar->SetVisible(true);
  w.SetSecondsLeft(kMemoriseSeconds);
  State().memoriseSeconds = kMemoriseSeconds;
  w.WaitSeconds(kMemoriseSeconds, true);
  if (life->retired || life->question != question) return;

  for (int i = 0; i < 12; ++i) ShowCard(i, false);
  board_.open = -1;
  board_.found.clear();
  State().answerSeconds = kAnswerSeconds;
  w.SetSecondsLeft(kAnswerSeconds);
  answering_ = true;
  Controls().answerTimer.SetEnabled(true);
}

void PicturePairsKind::CardClicked(TSpeedButton* card) {
  ExerciseWindow& w = window_;
  const auto life = life_;
  // During the look at a second card the try is not over: a click then would pair against the first card
  // and strand the second face up, so it is ignored.
  if (!answering_ || looking_ || State().questionIndex >= kQuestions || State().answered) return;
  int index = -1;
  for (int i = 0; i < 12; ++i)
    if (cards_[size_t(i)] == card) index = i;
  switch (ClassifyPairClick(board_, index)) {
    case PairClick::Ignore: return;
    case PairClick::OpenFirst:
      board_.open = index;
      ShowCard(index, true);
      return;
    case PairClick::OpenSecond: break;
  }
  ShowCard(index, true);
  const int question = life->question;
  looking_ = true;
  w.WaitMs(kLookMs);
  // A new question or a new start leaves nothing for this click to do.
  if (life->retired) return;
  looking_ = false;
  if (life->question != question || State().answered) return;
  if (board_.open < 0) return;
  const int first = board_.open;
  if (!ResolvePair(&board_, index)) {
    PlayErrorSound();
    ShowCard(first, false);
    ShowCard(index, false);
    return;
  }
  if (!AllPairsFound(board_) || w.SecondsLeft() == 0) {
    PlayRightSound();
    return;
  }
  // The last pair: its sound is the sound of the judgement.
  State().answered = true;
  Controls().answerTimer.SetEnabled(false);
  const TPanel* p = Controls().picturePairsPanel;
  const QPoint mark = AnswerMarkPlace(p, MarkHeight::Centred);
  w.JudgeAndGoOn(true, mark.x(), mark.y(), kPoints);
}

}  // namespace morva
