#include "exercises/kinds/moving_path.h"

#include "course/course_state.h"
#include "exercises/exercise_window.h"
#include "exercises/image_pictures.h"
#include "exercises/kinds/eye_paths.h"
#include "platform/radio_button.h"
#include "platform/random.h"
#include "services/sounds.h"
#include "services/window_pictures.h"

namespace morva {

namespace {
constexpr float kPointsPerQuestion = 1.5f;
constexpr int kPictureSize = 105;  // Image1 and Image2
constexpr int kRadioLefts[4] = {41, 112, 181, 249};
}  // namespace

std::unique_ptr<KindRunner> MakeHorizontalZigzagKind(TForm3& w) { return std::make_unique<MovingPathKind>(w, 1); }
std::unique_ptr<KindRunner> MakeVerticalZigzagKind(TForm3& w) { return std::make_unique<MovingPathKind>(w, 2); }
std::unique_ptr<KindRunner> MakeFigureEightKind(TForm3& w) { return std::make_unique<MovingPathKind>(w, 3); }
std::unique_ptr<KindRunner> MakeDiagonalKind(TForm3& w) { return std::make_unique<MovingPathKind>(w, 4); }
std::unique_ptr<KindRunner> MakeRandomPopupsKind(TForm3& w) { return std::make_unique<MovingPathKind>(w, 5); }

MovingPathKind::MovingPathKind(TForm3& window, int kind) : KindRunner(window), kind_(kind) {
  BuildPanels();
}

MovingPathKind::~MovingPathKind() {
  Stop();
  window_.Timer1.OnTimer = nullptr;
  for (TRadioButton* r : RadioButtons) r->OnClick = nullptr;
}

void MovingPathKind::BuildPanels() {
  TForm3& w = window_;
  w.Panel2->SetBounds(w.Panel2->Left(), w.Panel2->Top(), 275, 193);
  KindControl<TImage>(w.Panel2, "Image10", [](TImage* bg) {
    bg->Stretch = true;
    bg->SetPicture(WindowPicture("TForm3.Image10", QSize(275, 193)));
    bg->SetAlign(TAlign::alClient);
  });
  // The two captions are centred over their panels, so that the whole text shows in the panel's width.
  KindControl<TLabel>(w.Panel2, "Label1", [](TLabel* l) {
    l->AutoSize = false;
    l->Alignment = TAlignment::taCenter;
    l->SetFont(WindowFont("微软雅黑", 19, clWindowText));
    l->SetBounds(0, 22, 275, 34);
    l->SetCaption(QStringLiteral("请记忆图片出现的次数"));
  });
  Image2 = KindControl<TImage>(w.Panel2, "Image2", [](TImage* i) {
    i->Stretch = true;
    i->SetBounds(85, 58, kPictureSize, kPictureSize);
  });

  w.Panel3->SetBounds(w.Panel3->Left(), w.Panel3->Top(), 313, 193);
  KindControl<TImage>(w.Panel3, "Image11", [](TImage* bg) {
    bg->Stretch = true;
    bg->SetPicture(WindowPicture("TForm3.Image11", QSize(313, 193)));
    bg->SetAlign(TAlign::alClient);
  });
  KindControl<TLabel>(w.Panel3, "Label2", [](TLabel* l) {
    l->AutoSize = false;
    l->Alignment = TAlignment::taCenter;
    l->SetFont(WindowFont("微软雅黑", 16, clWindowText, true));
    l->SetBounds(0, 33, 313, 30);
    l->SetCaption(QStringLiteral("请选择图片出现的次数"));
  });
  for (int i = 0; i < 4; ++i) {
    RadioButtons[size_t(i)] = KindControl<TRadioButton>(w.Panel3, QStringLiteral("RadioButton%1").arg(i + 1),
                                                        [i](TRadioButton* r) {
                                                          r->SetFont(WindowFont("华文中宋", 19, clWindowText));
                                                          r->SetBounds(kRadioLefts[i], 132, 65, 36);
                                                        });
  }
}

TPanel* MovingPathKind::MarkPanel() const { return window_.Panel3; }

void MovingPathKind::Stop() {
  window_.Timer1.SetEnabled(false);
  window_.Panel2->SetVisible(false);
}

void MovingPathKind::SetupQuestion() {
  TForm3& w = window_;
  if (!w.FPictureSet || w.FPictureSet->Count() < 9) {
    EndKindForMissingData(w, QStringLiteral("训练图片"));
    return;
  }
  // Bound by every question: the runner of the kind before may have unbound them when it went.
  w.Timer1.OnTimer = [this] {
    if (!window_.FStopRequested) StepMovingPicture();
  };
  for (TRadioButton* r : RadioButtons) {
    r->SetChecked(false);
    r->OnClick = [this, r] { RadioButton1Click(r); };
  }
  w.Panel7->SetVisible(false);
  const std::weak_ptr<void> alive = life_.Watch();
  ShowTargetPicture();
  // Replaced by a new start, or left during the target: no path runs in a window nobody sees.
  if (alive.expired() || w.FStopRequested) return;

  pathPoints = MovingPath(kind_, MovingAreaOf(w.ClientWidth(), w.ClientHeight(), w.Panel1->Height(), kPictureSize),
                          kPictureSize);
  if (pathPoints.empty()) {
    // No place in a window this small: the question shows why and its time runs out.
    w.Panel7->SetCaption(QStringLiteral("窗口太小，无法显示图片"));
    w.Panel7->SetTag(w.FAnswerSeconds);
    w.ShowCountdownDigits(w.FAnswerSeconds);
    w.Panel7->SetVisible(true);
    w.Timer2.SetEnabled(true);
    return;
  }
  // The pictures are made ready once per question, so that a step only moves and swaps them.
  for (int i = 0; i < 9; ++i) pictures_[size_t(i)] = TransparentPicture(*w.FPictureSet, i);
  w.FStepsLeft = int(pathPoints.size());
  w.FStepCount = 0;
  w.Timer1.SetInterval(w.FFlashMs);
  w.Timer1.SetEnabled(true);
}

void MovingPathKind::ShowTargetPicture() {
  TForm3& w = window_;
  TPanel* p = w.Panel2;
  p->SetBounds((w.ClientWidth() - p->Width()) / 2, (w.ClientHeight() - w.Panel1->Height() - p->Height()) / 2, p->Width(),
               p->Height());
  DrawImageListPicture(*w.FPictureSet, w.FTargetPicture, *Image2);
  p->SetVisible(true);
  p->BringToFront();
  const std::weak_ptr<void> alive = life_.Watch();
  w.WaitSeconds(3, false);
  if (alive.expired()) return;
  p->SetVisible(false);
}

void MovingPathKind::StepMovingPicture() {
  TForm3& w = window_;
  Randomize();
  if (w.FStepsLeft < 1 || w.FStepCount >= int(pathPoints.size())) {
    w.Image1->SetVisible(false);
    w.Timer1.SetEnabled(false);
    AskAppearanceCount();
    return;
  }
  const int p = Random(9);
  if (w.FStepCount < int(w.FShownSequence.size())) w.FShownSequence[size_t(w.FStepCount)] = p;
  const QPoint at = pathPoints[size_t(w.FStepCount)];
  w.Image1->SetBounds(at.x(), at.y(), kPictureSize, kPictureSize);
  w.Image1->SetPicture(pictures_[size_t(p)]);
  w.Image1->SetVisible(true);
  w.Image1->BringToFront();
  if (CurrentLesson < 5) PlayBeepSound();
  --w.FStepsLeft;
  ++w.FStepCount;
}

void MovingPathKind::AskAppearanceCount() {
  TForm3& w = window_;
  TPanel* p = w.Panel3;
  p->SetEnabled(true);
  p->SetBounds((w.ClientWidth() - p->Width()) / 2, (w.ClientHeight() - w.Panel1->Height() - p->Height()) / 2, p->Width(),
               p->Height());
  p->SetVisible(true);
  p->BringToFront();
  w.FTargetCount = CountShown(std::vector<int>(w.FShownSequence.begin(), w.FShownSequence.end()), w.FTargetPicture);
  choices = CountChoices(w.FTargetCount);
  for (int i = 0; i < 4; ++i) {
    RadioButtons[size_t(i)]->SetChecked(false);
    RadioButtons[size_t(i)]->SetCaption(QString::number(choices[size_t(i)]));
  }
  w.Panel7->SetTag(w.FAnswerSeconds);
  w.ShowCountdownDigits(w.FAnswerSeconds);
  w.Panel7->SetVisible(true);
  w.Timer2.SetEnabled(true);
}

void MovingPathKind::RadioButton1Click(TRadioButton* sender) {
  TForm3& w = window_;
  // Time is up, or this question is already being judged: the click changes nothing.
  if (w.Panel7->Tag() == 0 || w.FAnswered || !w.Panel3->Visible()) return;
  w.Timer2.SetEnabled(false);
  w.FAnswered = true;
  w.Panel3->SetEnabled(false);
  bool ok = false;
  int n = sender->Caption().toInt(&ok);
  if (!ok) n = -1;
  const TPanel* p = w.Panel3;
  const int x = p->Left() + (p->Width() - 128) / 2;
  const int y = p->Top() + (p->Height() - 128) / 2;
  w.JudgeAndGoOn(n == w.FTargetCount, x + 20, y + 20, kPointsPerQuestion);
}

}  // namespace morva
