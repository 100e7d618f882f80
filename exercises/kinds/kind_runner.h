// What one exercise kind does inside the exercise window. The window makes the kind's runner when the
// kind starts and drops it when another kind starts; the runner keeps the kind's own state.
#pragma once

#include <QPoint>
#include <memory>

namespace morva {

class ExerciseWindow;
struct ExerciseControls;
struct ExerciseState;
class TPanel;

class KindRunner {
 public:
  explicit KindRunner(ExerciseWindow& window) : window_(window) {}
  virtual ~KindRunner() = default;
  KindRunner(const KindRunner&) = delete;
  KindRunner& operator=(const KindRunner&) = delete;

  // Sets up one question: shows it on the kind's panel and starts the answer countdown. Called once per
  // question, after the window reset the question state.
  virtual void SetupQuestion() = 0;
  // The panel the kind asks its questions on.
  virtual TPanel* MarkPanel() const = 0;
  // Top-left corner of the 128 x 128 cross of a time-out, in window coordinates; the default centres
  // it on MarkPanel().
  virtual QPoint TimeoutMarkPosition() const;
  // Runs when the answer time is up, before the question is judged wrong.
  virtual void OnTimeout() {}
  // Runs after a question was judged (answered or timed out) and its mark has gone, before the next
  // question or the score card; a kind that shows the answer for a while waits here.
  virtual void AfterJudgement() {}
  // Runs when the window closes or another kind starts: stop what the kind started.
  virtual void Stop() {}

 protected:
  // The state of the running exercise the window shares with its kinds.
  ExerciseState& State() const;
  // The window's bars, question panels and question timers that the kind sets up and drives.
  ExerciseControls& Controls() const;
  // Where the answer mark of a judged question goes: centred across `panel` (less a strip of
  // `rightStrip` pixels at its right) and, in height, centred or with its top at the panel's middle.
  enum class MarkHeight { Centred, FromMiddle };
  QPoint AnswerMarkPlace(const TPanel* panel, MarkHeight height, int rightStrip = 0) const;

  ExerciseWindow& window_;
};

using KindFactory = std::unique_ptr<KindRunner> (*)(ExerciseWindow&);

// The runner factory of kind 1..18; nullptr for any other number.
KindFactory FindKind(int kind);

}  // namespace morva
