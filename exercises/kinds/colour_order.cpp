/*
 * Runs the colour-order exercise. SetupQuestion flashes five coloured cards in the middle of the
 * field, then lays them in a row at drawn places and arms a 5-second answer. CardClicked bevels
 * each clicked card, records its flash number through AddCardClick, and judges once five cards are
 * in. ColourCard is the card panel, and it paints a raised edge when bevelled. The shared
 * RunnerLife lets code that resumes after each wait stop if the runner was destroyed or a newer
 * question began.
 */
#include "exercises/kinds/colour_order.h"

#include <QPainter>

#include "views/answer_mark.h"
#include "exercises/exercise_window.h"
#include "exercises/kinds/logic/picture_draws.h"
#include "course/course_state.h"
#include "services/window_pictures.h"

namespace morva {

namespace {
constexpr int kQuestions = 2;
constexpr float kPoints = 1.0f;
constexpr int kCardSize = 112;
constexpr int kAnswerSeconds = 5;
}  // namespace

void ColourCard::Paint(QPainter& painter) {
  TPanel::Paint(painter);
  if (!bevelled_) return;
  // The 1.5 px inset keeps the 3 px lines inside the panel. Light top and left edges against dark
  // bottom and right edges give the raised look, and a thin frame sits 4 px further in.
  const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(255, 255, 255, 220), 3));
  painter.drawLine(r.topLeft(), r.topRight());
  painter.drawLine(r.topLeft(), r.bottomLeft());
  painter.setPen(QPen(QColor(0, 0, 0, 150), 3));
  painter.drawLine(r.bottomLeft(), r.bottomRight());
  painter.drawLine(r.topRight(), r.bottomRight());
  painter.setPen(QPen(QColor(40, 40, 40, 120), 1));
  painter.drawRect(r.adjusted(4, 4, -4, -4));
}

std::unique_ptr<KindRunner> MakeColourOrderKind(ExerciseWindow& window) { return std::make_unique<ColourOrderKind>(window); }

ColourOrderKind::ColourOrderKind(ExerciseWindow& window) : KindRunner(window) {
  TPanel* field = Controls().colourOrderPanel;
  TImage* background = KindControl<TImage>(field, "fieldBackground");
  background->Stretch = true;
  // The picture is loaded only when the control has none yet, so an existing picture is kept.
  if (background->Picture().isNull()) background->SetPicture(WindowPicture("exercise_colour_field", QSize(1024, 620)));
  background->SetAlign(TAlign::alClient);
  background->SetVisible(true);
  for (int i = 0; i < 5; ++i) {
    ColourCard* card = KindControl<ColourCard>(field, QStringLiteral("colourCard%1").arg(i));
    card->SetBounds(0, 0, kCardSize, kCardSize);
    card->OnClick = [&window, i] {
      if (auto* kind = dynamic_cast<ColourOrderKind*>(window.Runner())) kind->CardClicked(i);
    };
    card->OnMouseEnter = [card] { card->setCursor(Qt::PointingHandCursor); };
    card->OnMouseLeave = [card] { card->unsetCursor(); };
    cards_[size_t(i)] = card;
  }
}

TPanel* ColourOrderKind::MarkPanel() const { return Controls().colourOrderPanel; }

void ColourOrderKind::OnTimeout() { State().stepCount = 0; }

void ColourOrderKind::SetupQuestion() {
  ExerciseWindow& w = window_;
  const auto life = life_;
  const int question = ++life->question;
  w.SetSecondsLeft(State().answerSeconds);
  Controls().questionBar->SetVisible(true);
  TPanel* field = Controls().colourOrderPanel;
  field->SetEnabled(true);
  field->SetVisible(true);
  field->SetAlign(TAlign::alClient);
  for (ColourCard* card : cards_) card->SetVisible(false);
  clickOrder_.clear();
  answering_ = false;

  const int x = (field->Width() - kCardSize) / 2;
  const int y = (field->Height() - kCardSize) / 2;
  const std::array<int, 5> colours = DrawCardColours();
  for (int i = 0; i < 5; ++i) {
    ColourCard* card = cards_[size_t(i)];
    card->SetColor(ColourCardColour(colours[size_t(i)]));
    card->SetBounds(x, y, kCardSize, kCardSize);
    card->SetBevelled(false);
    // Each card is set up and then shown only after the next one-second wait. The field is
    // therefore blank for the first second, then each card stays up for one second, the fifth
    // during the wait after the loop.
    w.WaitSeconds(1, false);
    if (life->retired || life->question != question) return;
    for (ColourCard* other : cards_) other->SetVisible(false);
    card->SetVisible(true);
    card->raise();
  }
  w.WaitSeconds(1, false);
  if (life->retired || life->question != question) return;

  const auto places = DrawCardPlaces();
  for (int i = 0; i < 5; ++i) {
    ColourCard* card = cards_[size_t(i)];
    // A card at place p lands at x = 50 + p·122; place 3 gives x = 416.
    card->SetBounds(50 + places[size_t(i)] * (kCardSize + 10), 30, kCardSize, kCardSize);
    card->SetVisible(true);
  }
  clickOrder_.clear();
  Controls().questionBar->SetVisible(true);
  w.SetSecondsLeft(kAnswerSeconds);
  answering_ = true;
  Controls().answerTimer.SetEnabled(true);
}

void ColourOrderKind::CardClicked(int flashed) {
  ExerciseWindow& w = window_;
  if (!answering_ || State().questionIndex >= kQuestions || State().answered) return;
  cards_[size_t(flashed)]->SetBevelled(true);
  // When AddCardClick refuses a click, the card still shows its bevel but nothing is judged.
  if (!AddCardClick(&clickOrder_, flashed + 1)) return;
  // At zero seconds left, even the fifth card is not judged here.
  if (clickOrder_.size() < 5 || w.SecondsLeft() == 0) return;
  State().answered = true;
  Controls().answerTimer.SetEnabled(false);
  const TPanel* p = Controls().colourOrderPanel;
  const QPoint mark = AnswerMarkPlace(p, MarkHeight::Centred);
  w.JudgeAndGoOn(ColourOrderRight(clickOrder_), mark.x(), mark.y(), kPoints);
}

}  // namespace morva
