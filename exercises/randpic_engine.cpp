// The exercise engine: starting a kind, setting up its questions, the answer countdown and its
// time-out, the judgement of an answer, and the buttons that repeat, go on or leave.
#include <QPoint>

#include "exercises/exercise_kinds.h"
#include "exercises/exercise_result.h"
#include "exercises/randpic_form.h"
#include "exercises/schulte_table.h"
#include "exercises/showme_form.h"
#include "platform/dialogs.h"
#include "platform/random.h"
#include "shell/globals.h"
#include "shell/lessons.h"
#include "shell/services.h"

namespace morva {

namespace {
// Clears the re-entry guard however the start ends, an exception included.
struct BusyGuard {
  bool& flag;
  ~BusyGuard() { flag = false; }
};
}  // namespace

void TForm3::StartExercise(int kind) {
  if (kind < 1 || kind > kKindCount) return;
  if (!KindAvailable(kind)) {
    if (FPracticeMode) {
      MessageBox(QStringLiteral("“%1”暂未开放，敬请期待！").arg(KindInfo(kind).title), QStringLiteral("温馨提示"),
                 MB_OK | MB_ICONINFORMATION);
      CloseForNow();
      return;
    }
    // A lesson goes on with the next kind that can run; the Schulte table then gets the lesson's size,
    // as it does when it follows the flash cards.
    const int next = NextAvailableKind(kind);
    if (next == 0) {
      CloseForNow();
      return;
    }
    if (kind <= 10 && next == 11) {
      const int cells = SchulteCellCountForLesson(CurrentLesson);
      if (cells == 0) {
        CloseForNow();
        return;
      }
      FCellCount = cells;
    }
    kind = next;
  }

  SetKindMark(kind, 0);
  Panel27->setVisible(false);
  if (FBusy) return;
  FBusy = true;
  BusyGuard guard{FBusy};
  FKind = kind;
  ++FRunId;
  FFinished = false;
  const ExerciseKind& info = KindInfo(kind);

  SetAlphaBlend(true);
  SetAlphaBlendValue(0);
  HideExercisePanels();
  FStopRequested = true;
  if (FShowIntro) {
    if (ShowIntroPage(info.title, info.description, 5)) return;
    if (Application->Terminated()) return;
  }
  SetAlphaBlend(false);
  SetLessonDrillParameters();
  Label27->SetCaption(QStringLiteral("当前速率:") + QString::number(FFlashMs));
  RunExercise();
  FScore = 0;
  FQuestionIndex = 0;
  FRightCount = 0;
  FWrongCount = 0;
}

void TForm3::CloseForNow() {
  Panel27->setVisible(false);
  Timer1.SetEnabled(false);
  Timer2.SetEnabled(false);
  Timer3.SetEnabled(false);
  FStopRequested = true;
  Close();
}

void TForm3::RunExercise() {
  HideExercisePanels();
  Button83->setVisible(true);
  Button84->setVisible(true);
  btn1->setVisible(false);
  FStopRequested = false;
  FPictureSet = PickPictureSet();
  Timer1.SetInterval(500);
  Timer1.SetEnabled(false);
  Timer2.SetEnabled(false);
  Timer3.SetEnabled(false);
  Panel3->setVisible(false);
  Image1->setVisible(false);
  FShownSequence.fill(-1);
  Randomize();
  FTargetPicture = Random(9);
  FTargetCount = 0;
  Panel7->SetTag(12);
  ShowCountdownDigits(12);
  Panel7->setVisible(false);
  Panel7->SetCaption(QString());
  FAnswered = false;
  RunKindSetup();
}

void TForm3::RunKindSetup() {
  switch (FKind) {
    case 11: SetupSchulteTable(); break;
    default: break;  // the other kinds are refused before they get here
  }
}

QPoint TForm3::TimeoutMarkPosition() const {
  auto centre = [](const TControl* p) {
    return QPoint(p->Left() + (p->Width() - 128) / 2, p->Top() + (p->Height() - 128) / 2);
  };
  switch (FKind) {
    case 1: case 2: case 3: case 4: case 5: return centre(Panel3);
    case 6: return centre(Panel4);
    // The flash cards place it lower, below their text.
    case 7: case 8: case 9: case 10: return {centre(Panel5).x(), Panel5->Top() + 100};
    case 11: return centre(Panel6);
    case 12: return centre(Panel9);
    case 13:
      return {Panel10->Left() + (Panel10->Width() - Panel11->Width() - 128) / 2, Panel10->Top() + Panel10->Height() / 2};
    case 14: return {centre(Panel12).x(), Panel12->Top() + Panel12->Height() / 2};
    case 15: return centre(Panel5);
    case 16: return {centre(Panel15).x(), Panel15->Top() + Panel15->Height() / 2};
    case 17: return centre(Panel20);
    case 18: return centre(Panel26);
    default: return {0, 0};
  }
}

void TForm3::Timer2Timer() {
  if (!Panel7->Visible()) Panel7->setVisible(true);
  Panel7->SetTag(Panel7->Tag() - 1);
  ShowCountdownDigits(int(Panel7->Tag()));
  if (!FShown) {
    Timer2.SetEnabled(false);
    return;
  }
  if (Panel7->Tag() != 0) return;
  for (TPanel* panel : {Panel3, Panel4, Panel5, Panel6, Panel9, Panel10, Panel12, Panel15, Panel20, Panel26}) {
    panel->SetEnabled(false);
  }
  Timer2.SetEnabled(false);
  if (FAnswered) return;
  // Time is up: the question counts as wrong.
  FAnswered = true;
  const QPoint at = TimeoutMarkPosition();
  if (!JudgeAnswer(false, at.x() + 20, at.y() + 20, 0)) return;
  if (FKind >= 13 && FKind <= 17) FStepCount = 0;
  NextQuestionOrFinish();
}

bool TForm3::JudgeAnswer(bool right, int markX, int markY, float points) {
  const int run = FRunId;
  if (right) {
    PlayRightSound();
  } else {
    PlayErrorSound();
  }
  ShowAnswerMark(markX, markY, right ? 1 : 2);
  WaitSeconds(1, false);
  ShowAnswerMark(markX, markY, 0);
  // Left, closed or started anew while the mark showed: this question is over without a result.
  if (run != FRunId || !FShown || Application->Terminated()) return false;
  if (right) {
    ++FRightCount;
    FScore += points;
  } else {
    ++FWrongCount;
  }
  return true;
}

void TForm3::NextQuestionOrFinish() {
  ++FQuestionIndex;
  if (FQuestionIndex < KindInfo(FKind).questions) {
    RunExercise();
  } else {
    FinishExercise(ScoreText(FScore));
  }
}

void TForm3::Button1Click() { CloseForNow(); }

void TForm3::Button83Click() {
  FUsedMandalas.clear();
  FUsedPictureGroups.clear();
  StartExercise(FKind);
}

void TForm3::Button84Click() {
  FUsedMandalas.clear();
  FUsedPictureGroups.clear();
  if (FKind >= 18) return;
  if (FKind == 10) {
    const int cells = SchulteCellCountForLesson(CurrentLesson);
    if (cells == 0) return;
    FCellCount = cells;
    StartExercise(11);
    return;
  }
  StartExercise(FKind + 1);
}

void TForm3::btn1Click() {
  FShowIntro = false;
  Timer2.SetEnabled(false);
  FBusy = false;
  FStopRequested = true;
  FUsedMandalas.clear();
  FPracticeMode = true;
  StartExercise(13);
}

}  // namespace morva
