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
constexpr Swatch kSwatches[4] = {{"greenSwatch", 43, kMandalaGreen},
                                 {"redSwatch", 91, kMandalaRed},
                                 {"yellowSwatch", 140, kMandalaYellow},
                                 {"blueSwatch", 188, kMandalaBlue}};

QString CardFile(int n, char kind) {
  return QStringLiteral("pic/%1%2.jpg").arg(n, 2, 10, QLatin1Char('0')).arg(QLatin1Char(kind));
}
}  // namespace

std::unique_ptr<KindRunner> MakeMandalaCardKind(ExerciseWindow& window) { return std::make_unique<MandalaCardKind>(window); }

MandalaCardKind::MandalaCardKind(ExerciseWindow& window) : KindRunner(window) {
  TPanel* area = Controls().mandalaPanel;
  area->SetColor(clWhite);
  TPanel* palette = Controls().mandalaPalette;
  palette->SetBounds(area->Width() - 77, 0, 77, area->Height());
  palette->SetColor(RGB(0xEE, 0xF2, 0xF8));
  palette->SetAlign(TAlign::alRight);
  modelImage = KindControl<TImage>(area, "modelImage");
  modelImage->Stretch = true;
  modelImage->SetBounds(0, 0, kPictureSize, kPictureSize);
  learnerImage = KindControl<TImage>(area, "learnerImage");
  learnerImage->SetBounds(0, 0, kPictureSize, kPictureSize);
  learnerImage->OnMouseDown = [&window](Qt::MouseButton, int x, int y) {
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
    swatches[size_t(i)] = swatch;
  }
}

TPanel* MandalaCardKind::MarkPanel() const { return Controls().mandalaPanel; }

QPoint MandalaCardKind::TimeoutMarkPosition() const {
  const TPanel* p = Controls().mandalaPanel;
  return {p->Left() + (p->Width() - Controls().mandalaPalette->Width() - 128) / 2, p->Top() + p->Height() / 2};
}

void MandalaCardKind::OnTimeout() { State().stepCount = 0; }

void MandalaCardKind::SetupQuestion() {
  ExerciseWindow& w = window_;
  const auto life = life_;
  const int question = ++life->question;
  TPanel* area = Controls().mandalaPanel;
  TPanel* palette = Controls().mandalaPalette;
  area->SetEnabled(true);
  area->SetAlign(TAlign::alClient);
  palette->SetVisible(false);
  area->SetVisible(true);

  card = ChooseMandalaCard(w.PracticeMode(), &State().practiceMandalaCard, CurrentLesson, &State().usedMandalas);
  if (w.PracticeMode()) {
    Controls().nextMandalaCardButton->SetVisible(true);
  } else {
    Controls().nextMandalaCardButton->SetVisible(false);
  }

  model = LoadPicture(ProgramDir() + QLatin1Char('/') + CardFile(card, 's'));
  if (model.isNull() || model.size() != QSize(kPictureSize, kPictureSize)) {
    EndKindForMissingPicture(w, CardFile(card, 's'));
    return;
  }
  learner = LoadPicture(ProgramDir() + QLatin1Char('/') + CardFile(card, 'n'));
  if (learner.isNull() || learner.size() != model.size()) {
    EndKindForMissingPicture(w, CardFile(card, 'n'));
    return;
  }
  model.convertTo(QImage::Format_RGB32);
  WhitenOutlinePicture(&learner);
  modelImage->SetPicture(model);
  learnerImage->SetPicture(learner);
  learnerImage->SetVisible(false);
  palette->SetVisible(true);

  // The question bar first, then the picture centred in the part of the card area left of the palette.
  w.SetSecondsLeft(kMemoriseSeconds);
  w.ShowCountdownDigits(kMemoriseSeconds);
  Controls().questionBar->SetVisible(true);
  auto centre = [area, palette](TImage* image) {
    image->SetBounds(((area->Width() - palette->Width()) - image->Width()) / 2, (area->Height() - image->Height()) / 2,
                     image->Width(), image->Height());
  };
  centre(modelImage);
  modelImage->SetVisible(true);
  State().memoriseSeconds = kMemoriseSeconds;
  w.WaitSeconds(kMemoriseSeconds, true);
  if (life->retired || life->question != question) return;

  w.SetSecondsLeft(kColourSeconds);
  w.ShowCountdownDigits(kColourSeconds);
  Controls().questionBar->SetVisible(true);
  fillClicks = 0;
  learnerImage->SetTag(0);
  Controls().answerTimer.SetEnabled(true);
  learnerImage->SetVisible(true);
  modelImage->SetVisible(false);
  centre(learnerImage);
  fillColour = kMandalaWhite;
}

void MandalaCardKind::ChooseSwatch(TLabel* swatch) {
  for (int i = 0; i < 4; ++i)
    if (swatches[size_t(i)] == swatch) fillColour = kSwatches[i].colour;
  learnerImage->setCursor(Qt::DragMoveCursor);
}

void MandalaCardKind::FillRegionAt(int x, int y) {
  ExerciseWindow& w = window_;
  if (State().questionIndex >= kQuestions || fillColour == kMandalaWhite) return;
  // Nothing more once the question is judged or its time is up.
  if (State().answered || w.SecondsLeft() == 0 || !learnerImage->Visible()) return;
  const int limit = MandalaFillLimit(card);
  ++fillClicks;
  learnerImage->SetTag(fillClicks);
  if (fillClicks > limit) return;
  if (FloodFillWhite(&learner, QPoint(x, y), fillColour) > 0) learnerImage->SetPicture(learner);
  const bool right = CheckMandalaRegions(card, model, learner);

  const TPanel* p = Controls().mandalaPanel;
  const QPoint mark = AnswerMarkPlace(p, MarkHeight::FromMiddle, Controls().mandalaPalette->Width());
  if (!right && fillClicks < limit) return;
  State().answered = true;
  Controls().answerTimer.SetEnabled(false);
  w.JudgeAndGoOn(right, mark.x(), mark.y(), kPoints);
}

}  // namespace morva
