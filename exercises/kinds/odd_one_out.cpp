/*
 * Runs the odd-one-out kind on a fixed 5 x 4 grid of picture buttons made once in the constructor.
 * SetupQuestion draws a question, fills each button from the common or odd picture list, and
 * starts a two-second answer countdown. PictureClicked judges a click once, only while time is
 * left, and hands the result to the window.
 */
#include "exercises/kinds/odd_one_out.h"

#include "views/answer_mark.h"
#include "exercises/exercise_window.h"
#include "course/course_state.h"

namespace morva {

namespace {
constexpr int kQuestions = 5;
constexpr float kPoints = 1.0f;
constexpr int kButtonSize = 89;

}  // namespace

std::unique_ptr<KindRunner> MakeOddOneOutKind(ExerciseWindow& window) { return std::make_unique<OddOneOutKind>(window); }

OddOneOutKind::OddOneOutKind(ExerciseWindow& window) : KindRunner(window) {
  TPanel* field = Controls().oddOneOutPanel;
  field->SetBounds(field->Left(), field->Top(), 586, 448);
  field->SetColor(RGB(0xF4, 0xF7, 0xFB));
  // Equal gaps around and between the cells: (586 - 5*89)/6 = 23 px across and (448 - 4*89)/5 = 18
  // px down.
  const int gapX = (586 - 5 * kButtonSize) / 6;
  const int gapY = (448 - 4 * kButtonSize) / 5;
  for (int i = 0; i < 20; ++i) {
    TSpeedButton* b = KindControl<TSpeedButton>(field, QStringLiteral("oddOneOutCell%1").arg(i));
    // Cell i sits in column i % 5 and row i / 5, so cell 7 is at column 2, row 1.
    b->SetBounds(gapX + (i % 5) * (kButtonSize + gapX), gapY + (i / 5) * (kButtonSize + gapY), kButtonSize,
                 kButtonSize);
    b->SetColor(clWhite);
    b->setCursor(Qt::PointingHandCursor);
    b->SetVisible(true);
    buttons_[size_t(i)] = b;
  }
}

TPanel* OddOneOutKind::MarkPanel() const { return Controls().oddOneOutPanel; }

void OddOneOutKind::EnableButtons(bool on) {
  for (TSpeedButton* b : buttons_) b->SetEnabled(on);
}

void OddOneOutKind::SetupQuestion() {
  ExerciseWindow& w = window_;
  ++life_->question;
  State().answerSeconds = 2;
  w.SetSecondsLeft(2);
  Controls().questionBar->SetVisible(true);

  TPanel* field = Controls().oddOneOutPanel;
  // Centred in the room the window leaves above the bottom bar and the question bar.
  field->SetBounds((w.Width() - field->Width()) / 2,
                   (w.Height() - Controls().bottomBar->Height() - Controls().questionBar->Height() - field->Height()) / 2, field->Width(),
                   field->Height());
  field->SetEnabled(true);
  field->SetVisible(true);

  question_ = DrawOddOneOut();
  // A missing picture list ends the setup here, before any button is filled or the countdown
  // starts.
  if (!PictureListReady(w, question_.commonList) || !PictureListReady(w, question_.oddList)) return;
  oddButton_ = buttons_[size_t(question_.oddPlace)];
  for (int i = 0; i < 20; ++i) {
    TSpeedButton* b = buttons_[size_t(i)];
    const bool odd = i == question_.oddPlace;
    ShowListPicture(b, PictureList(odd ? question_.oddList : question_.commonList), question_.pictures[size_t(i)]);
    // The click goes through the window's current runner, so it reaches no one once another runner
    // has taken over.
    b->OnClick = [&w, b] {
      if (auto* kind = dynamic_cast<OddOneOutKind*>(w.Runner())) kind->PictureClicked(b);
    };
  }
  EnableButtons(true);
  Controls().answerTimer.SetEnabled(true);
}

void OddOneOutKind::PictureClicked(TSpeedButton* button) {
  ExerciseWindow& w = window_;
  // Disabled before the checks, so a second click cannot arrive while this one is judged.
  EnableButtons(false);
  if (State().questionIndex >= kQuestions || w.SecondsLeft() == 0 || State().answered) return;
  // The countdown stops and the question is marked answered before judging, so a time-out cannot
  // judge it again.
  Controls().answerTimer.SetEnabled(false);
  State().answered = true;
  const TPanel* p = Controls().oddOneOutPanel;
  const QPoint mark = AnswerMarkPlace(p, MarkHeight::Centred);
  w.JudgeAndGoOn(button == oddButton_, mark.x(), mark.y(), kPoints);
}

}  // namespace morva
