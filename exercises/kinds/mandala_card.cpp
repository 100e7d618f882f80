#include "exercises/kinds/mandala_card.h"

#include "course/course_state.h"
#include "exercises/answer_mark.h"
#include "exercises/exercise_window.h"
#include "exercises/kinds/mandala_fill.h"
#include "exercises/kinds/mandala_pick.h"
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
constexpr Swatch kSwatches[4] = {{"Label3", 43, kMandalaGreen},
                                 {"Label4", 91, kMandalaRed},
                                 {"Label5", 140, kMandalaYellow},
                                 {"Label18", 188, kMandalaBlue}};

QString CardFile(int n, char kind) {
  return QStringLiteral("pic/%1%2.jpg").arg(n, 2, 10, QLatin1Char('0')).arg(QLatin1Char(kind));
}
}  // namespace

std::unique_ptr<KindRunner> MakeMandalaCardKind(TForm3& window) { return std::make_unique<MandalaCardKind>(window); }

MandalaCardKind::MandalaCardKind(TForm3& window) : KindRunner(window) {
  TPanel* area = window.Panel10;
  area->SetColor(clWhite);
  TPanel* palette = window.Panel11;
  palette->SetBounds(area->Width() - 77, 0, 77, area->Height());
  palette->SetColor(RGB(0xEE, 0xF2, 0xF8));
  palette->SetAlign(TAlign::alRight);
  Image5 = KindControl<TImage>(area, "Image5");
  Image5->Stretch = true;
  Image5->SetBounds(0, 0, kPictureSize, kPictureSize);
  Image6 = KindControl<TImage>(area, "Image6");
  Image6->SetBounds(0, 0, kPictureSize, kPictureSize);
  Image6->OnMouseDown = [&window](Qt::MouseButton, int x, int y) {
    if (auto* kind = dynamic_cast<MandalaCardKind*>(window.Runner())) kind->Image6MouseDown(x, y);
  };
  for (int i = 0; i < 4; ++i) {
    TLabel* swatch = KindControl<TLabel>(palette, QString::fromLatin1(kSwatches[i].name));
    swatch->AutoSize = false;
    swatch->SetBounds(16, kSwatches[i].top, 49, 25);
    swatch->SetColor(FromQColor(QColor::fromRgb(kSwatches[i].colour)));
    swatch->setCursor(Qt::PointingHandCursor);
    swatch->SetVisible(true);
    swatch->OnClick = [&window, swatch] {
      if (auto* kind = dynamic_cast<MandalaCardKind*>(window.Runner())) kind->Label3Click(swatch);
    };
    swatches[size_t(i)] = swatch;
  }
}

TPanel* MandalaCardKind::MarkPanel() const { return window_.Panel10; }

QPoint MandalaCardKind::TimeoutMarkPosition() const {
  const TPanel* p = window_.Panel10;
  return {p->Left() + (p->Width() - window_.Panel11->Width() - 128) / 2, p->Top() + p->Height() / 2};
}

void MandalaCardKind::OnTimeout() { window_.FStepCount = 0; }

void MandalaCardKind::SetupQuestion() {
  TForm3& w = window_;
  const auto life = life_;
  const int question = ++life->question;
  TPanel* area = w.Panel10;
  TPanel* palette = w.Panel11;
  area->SetEnabled(true);
  area->SetAlign(TAlign::alClient);
  palette->SetVisible(false);
  area->SetVisible(true);

  intptr_t counter = w.btn1->Tag();
  card = ChooseMandalaCard(w.FPracticeMode, &counter, CurrentLesson, &w.FUsedMandalas);
  if (w.FPracticeMode) {
    w.btn1->SetTag(counter);
    w.btn1->SetVisible(true);
  } else {
    w.btn1->SetVisible(false);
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
  Image5->SetPicture(model);
  Image6->SetPicture(learner);
  Image6->SetVisible(false);
  palette->SetVisible(true);

  // The question bar first, then the picture centred in the part of the card area left of the palette.
  w.Panel7->SetTag(kMemoriseSeconds);
  w.ShowCountdownDigits(kMemoriseSeconds);
  w.Panel7->SetVisible(true);
  auto centre = [area, palette](TImage* image) {
    image->SetBounds(((area->Width() - palette->Width()) - image->Width()) / 2, (area->Height() - image->Height()) / 2,
                     image->Width(), image->Height());
  };
  centre(Image5);
  Image5->SetVisible(true);
  w.FMemoriseSeconds = kMemoriseSeconds;
  w.WaitSeconds(kMemoriseSeconds, true);
  if (life->retired || life->question != question) return;

  w.Panel7->SetTag(kColourSeconds);
  w.ShowCountdownDigits(kColourSeconds);
  w.Panel7->SetVisible(true);
  fillClicks = 0;
  Image6->SetTag(0);
  w.Timer2.SetEnabled(true);
  Image6->SetVisible(true);
  Image5->SetVisible(false);
  centre(Image6);
  fillColour = kMandalaWhite;
}

void MandalaCardKind::Label3Click(TLabel* swatch) {
  for (int i = 0; i < 4; ++i)
    if (swatches[size_t(i)] == swatch) fillColour = kSwatches[i].colour;
  Image6->setCursor(Qt::DragMoveCursor);
}

void MandalaCardKind::Image6MouseDown(int x, int y) {
  TForm3& w = window_;
  if (w.FQuestionIndex >= kQuestions || fillColour == kMandalaWhite) return;
  // Nothing more once the question is judged or its time is up.
  if (w.FAnswered || w.Panel7->Tag() == 0 || !Image6->Visible()) return;
  const int limit = MandalaFillLimit(card);
  ++fillClicks;
  Image6->SetTag(fillClicks);
  if (fillClicks > limit) return;
  if (FloodFillWhite(&learner, QPoint(x, y), fillColour) > 0) Image6->SetPicture(learner);
  const bool right = CheckMandalaRegions(card, model, learner);

  const TPanel* p = w.Panel10;
  const int markSize = window_.AnswerMarkSize();
  const int markX = p->Left() + ((p->Width() - w.Panel11->Width()) - markSize) / 2 + 20;
  const int markY = p->Top() + p->Height() / 2 + 20;
  if (!right && fillClicks < limit) return;
  w.FAnswered = true;
  w.Timer2.SetEnabled(false);
  w.JudgeAndGoOn(right, markX, markY, kPoints);
}

}  // namespace morva
