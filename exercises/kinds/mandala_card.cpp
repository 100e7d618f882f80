/*
 * Runs the mandala kind. The constructor builds the model and learner images and the four palette
 * swatches. SetupQuestion picks a card, loads its coloured and uncoloured pictures, shows the
 * model for the memorise time and then swaps in the learner picture for colouring. ChooseSwatch
 * sets the fill colour. Each click on the learner picture then reaches FillRegionAt, which fills,
 * counts the click against the card's limit and judges once the picture is right or the limit is
 * used up.
 */
#include "exercises/kinds/mandala_card.h"

#include "course/course_state.h"
#include "views/answer_mark.h"
#include "exercises/exercise_window.h"
#include "exercises/kinds/logic/mandala_fill.h"
#include "exercises/kinds/logic/mandala_pick.h"
#include "platform/image_codec.h"
#include "platform/paths.h"

namespace morva {

namespace {
constexpr int kQuestions = 2;
constexpr float kPoints = 2.0f;
constexpr int kMemoriseSeconds = 30;
constexpr int kColourSeconds = 46;
constexpr int kPictureSize = 273;

struct Swatch {
  const char* name;
  int top;
  QRgb colour;
};
// The swatch tops place the four labels one below another in the palette; each label carries the
// colour it fills with.
constexpr Swatch kSwatches[4] = {{"greenSwatch", 43, kMandalaGreen},
                                 {"redSwatch", 91, kMandalaRed},
                                 {"yellowSwatch", 140, kMandalaYellow},
                                 {"blueSwatch", 188, kMandalaBlue}};

// Card 3 with kind 's' gives "pic/03s.jpg": the number is padded to two digits.
QString CardFile(int n, char kind) {
  return QStringLiteral("pic/%1%2.jpg").arg(n, 2, 10, QLatin1Char('0')).arg(QLatin1Char(kind));
}
}  // namespace

std::unique_ptr<KindRunner> MakeMandalaCardKind(ExerciseWindow& window) { return std::make_unique<MandalaCardKind>(window); }

MandalaCardKind::MandalaCardKind(ExerciseWindow& window) : KindRunner(window) {
  TPanel* area = Controls().mandalaPanel;
  area->SetColor(clWhite);
  TPanel* palette = Controls().mandalaPalette;
  // The palette is 77 pixels wide on the right edge of the card area; picture centring later
  // leaves this width out.
  palette->SetBounds(area->Width() - 77, 0, 77, area->Height());
  palette->SetColor(RGB(0xEE, 0xF2, 0xF8));
  palette->SetAlign(TAlign::alRight);
  modelImage_ = KindControl<TImage>(area, "modelImage");
  modelImage_->Stretch = true;
  modelImage_->SetBounds(0, 0, kPictureSize, kPictureSize);
  learnerImage_ = KindControl<TImage>(area, "learnerImage");
  learnerImage_->SetBounds(0, 0, kPictureSize, kPictureSize);
  // The click goes through the window's current runner, so it only reaches a live MandalaCardKind
  // and never this object after it has been replaced.
  learnerImage_->OnMouseDown = [&window](Qt::MouseButton, int x, int y) {
    if (auto* kind = dynamic_cast<MandalaCardKind*>(window.Runner())) kind->FillRegionAt(x, y);
  };
  for (int i = 0; i < 4; ++i) {
    TLabel* swatch = KindControl<TLabel>(palette, QString::fromLatin1(kSwatches[i].name));
    swatch->AutoSize = false;
    swatch->SetBounds(16, kSwatches[i].top, 49, 25);
    swatch->SetColor(FromQColor(QColor::fromRgb(kSwatches[i].colour)));
    swatch->setCursor(Qt::PointingHandCursor);
    swatch->SetVisible(true);
    swatch->OnClick = [&window, swatch] {
      if (auto* kind = dynamic_cast<MandalaCardKind*>(window.Runner())) kind->ChooseSwatch(swatch);
    };
    swatches_[size_t(i)] = swatch;
  }
}

TPanel* MandalaCardKind::MarkPanel() const { return Controls().mandalaPanel; }

QPoint MandalaCardKind::TimeoutMarkPosition() const {
  const TPanel* p = Controls().mandalaPanel;
  return {p->Left() + (p->Width() - Controls().mandalaPalette->Width() - 128) / 2, p->Top() + p->Height() / 2};
}

// A timeout only resets the step count.
void MandalaCardKind::OnTimeout() { State().stepCount = 0; }

void MandalaCardKind::SetupQuestion() {
  ExerciseWindow& w = window_;
  // The local copy of life_ keeps the RunnerLife alive past the destructor, so the check after the
  // wait can read `retired`.
  const auto life = life_;
  // The question number lets the check after the wait notice that a newer SetupQuestion has
  // started in the meantime.
  const int question = ++life->question;
  TPanel* area = Controls().mandalaPanel;
  TPanel* palette = Controls().mandalaPalette;
  area->SetEnabled(true);
  area->SetAlign(TAlign::alClient);
  palette->SetVisible(false);
  area->SetVisible(true);

  card_ = ChooseMandalaCard(w.PracticeMode(), &State().practiceMandalaCard, CurrentLesson, &State().usedMandalas);
  if (w.PracticeMode()) {
    Controls().nextMandalaCardButton->SetVisible(true);
  } else {
    Controls().nextMandalaCardButton->SetVisible(false);
  }

  model_ = LoadPicture(ProgramDir() + QLatin1Char('/') + CardFile(card_, 's'));
  // The model must load as 273x273, and the learner picture must match its size, before any
  // colouring starts; otherwise the kind ends naming the missing file.
  if (model_.isNull() || model_.size() != QSize(kPictureSize, kPictureSize)) {
    EndKindForMissingPicture(w, CardFile(card_, 's'));
    return;
  }
  learner_ = LoadPicture(ProgramDir() + QLatin1Char('/') + CardFile(card_, 'n'));
  if (learner_.isNull() || learner_.size() != model_.size()) {
    EndKindForMissingPicture(w, CardFile(card_, 'n'));
    return;
  }
  model_.convertTo(QImage::Format_RGB32);
  // Whitening gives the pale outline pixels exact white, so FloodFillWhite can fill them and an
  // uncoloured point counts as white.
  WhitenOutlinePicture(&learner_);
  modelImage_->SetPicture(model_);
  learnerImage_->SetPicture(learner_);
  learnerImage_->SetVisible(false);
  palette->SetVisible(true);

  // The question bar first, then the picture centred in the part of the card area left of the palette.
  w.SetSecondsLeft(kMemoriseSeconds);
  Controls().questionBar->SetVisible(true);
  auto centre = [area, palette](TImage* image) {
    image->SetBounds(((area->Width() - palette->Width()) - image->Width()) / 2, (area->Height() - image->Height()) / 2,
                     image->Width(), image->Height());
  };
  centre(modelImage_);
  modelImage_->SetVisible(true);
  State().memoriseSeconds = kMemoriseSeconds;
  w.WaitSeconds(kMemoriseSeconds, true);
  // Nothing more is done when the runner went away or another question began during the memorise
  // wait.
  if (life->retired || life->question != question) return;

  w.SetSecondsLeft(kColourSeconds);
  Controls().questionBar->SetVisible(true);
  // The click count restarts with each question, because the fill limit applies per question.
  fillClicks_ = 0;
  Controls().answerTimer.SetEnabled(true);
  learnerImage_->SetVisible(true);
  modelImage_->SetVisible(false);
  centre(learnerImage_);
  // White means no swatch is chosen yet, so clicks are ignored until one is picked.
  fillColour_ = kMandalaWhite;
}

void MandalaCardKind::ChooseSwatch(TLabel* swatch) {
  for (int i = 0; i < 4; ++i)
    if (swatches_[size_t(i)] == swatch) fillColour_ = kSwatches[i].colour;
  learnerImage_->setCursor(Qt::DragMoveCursor);
}

void MandalaCardKind::FillRegionAt(int x, int y) {
  ExerciseWindow& w = window_;
  // No fill after the last question or while no swatch is chosen; a click here does not count
  // against the limit.
  if (State().questionIndex >= kQuestions || fillColour_ == kMandalaWhite) return;
  // Nothing more once the question is judged or its time is up.
  if (State().answered || w.SecondsLeft() == 0 || !learnerImage_->Visible()) return;
  const int limit = MandalaFillLimit(card_);
  ++fillClicks_;
  // Every click past the guards counts, even one on a non-white pixel; clicks beyond the limit
  // change nothing.
  if (fillClicks_ > limit) return;
  if (FloodFillWhite(&learner_, QPoint(x, y), fillColour_) > 0) learnerImage_->SetPicture(learner_);
  const bool right = CheckMandalaRegions(card_, model_, learner_);

  const TPanel* p = Controls().mandalaPanel;
  const QPoint mark = AnswerMarkPlace(p, MarkHeight::FromMiddle, Controls().mandalaPalette->Width());
  // Judging waits until the picture is right or the last allowed click is used: with a limit of 8,
  // wrong clicks 1-7 return here and the 8th is judged.
  if (!right && fillClicks_ < limit) return;
  // The question is marked answered before judging, so further clicks return at the guard above.
  State().answered = true;
  Controls().answerTimer.SetEnabled(false);
  w.JudgeAndGoOn(right, mark.x(), mark.y(), kPoints);
}

}  // namespace morva
