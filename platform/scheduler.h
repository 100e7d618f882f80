// One clock and one scheduler for the whole program. All time is read here (GetTickCount), all timers
// and waits run here. In the program the clock is the system's monotonic clock and waits sleep in the
// event loop; in tests the clock is virtual and jumps to the next thing that is due.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

class QTimer;
class QElapsedTimer;

namespace morva {

class TTimer;

// Raised in tests when a loop would wait forever (nothing scheduled, no deadline).
class StalledError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Scheduler : public QObject {
  Q_OBJECT
 public:
  static Scheduler& Instance();

  // Milliseconds since start, 64-bit; GetTickCount() gives the wrapping 32-bit view.
  uint64_t NowMs() const;

  // Switches to virtual time (tests): the clock only moves when a loop has nothing else to do.
  void UseVirtualTime(uint64_t startMs = 1'000'000);
  void UseRealTime();
  // Moves virtual time on without running anything (a handler that took long, in tests).
  void AdvanceVirtualTime(uint64_t ms) { virtualNow_ += ms; }
  bool IsVirtual() const { return virtual_; }

  // Runs events and timers until done() is true, the deadline (absolute ms) has passed, or the
  // program terminates. Returns true when done() became true.
  bool RunUntil(const std::function<bool()>& done, std::optional<uint64_t> deadline = std::nullopt);
  // Waits ms milliseconds while processing events; ends early when *stop becomes true or the program
  // terminates. Returns true when the full time has passed.
  bool Wait(uint32_t ms, const bool* stop = nullptr);
  // Processes what is pending now without waiting. Without userInput, the learner's mouse, wheel and
  // keys that came meanwhile are dropped: a long job keeps the window painted but can't be re-entered,
  // and nothing pressed during it is played back after it (a Return would answer the message that
  // ends the job before the learner saw it). A job ends with such a call, to drop what came last.
  void ProcessMessages(bool userInput = true);

  void Terminate();
  bool Terminated() const { return terminated_; }
  void ResetTerminated() { terminated_ = false; }  // tests only: a new program run in the same process

  // Deferred work run by the next loop turn (counts as activity in virtual time).
  void Post(std::function<void()> work);

  // Work on another thread whose end reaches this thread as a queued event (a network transfer).
  // While some is running, a virtual-time loop with nothing to do waits a moment for it and moves
  // its clock on by the real time that passed, instead of jumping ahead or reporting a stall.
  // Begin returns a token for End; work begun before a switch to virtual time no longer counts.
  uint64_t BeginBackgroundWork() {
    ++background_;
    return clockGeneration_;
  }
  void EndBackgroundWork(uint64_t token) {
    if (token == clockGeneration_ && background_ > 0) --background_;
    ++backgroundEnded_;
  }

  // Scripted actions (tests): run when their time has come or their condition holds, once each.
  void AddAction(QString label, std::optional<uint64_t> at, std::function<bool()> condition, std::function<void()> run);
  void ClearActions();
  void Note(const QString& line);

  // Timers register themselves while enabled.
  void ArmTimer(TTimer* timer, uint32_t intervalMs);
  void DisarmTimer(TTimer* timer);
  bool IsArmed(const TTimer* timer) const { return timers_.count(const_cast<TTimer*>(timer)) > 0; }

 private:
  Scheduler();
  bool FireDueTimers();
  bool RunPosted();
  bool RunDueActions();
  std::optional<uint64_t> NextDue() const;
  void ArmWake();
  void VirtualTurn();

  bool virtual_ = false;
  bool terminated_ = false;
  int background_ = 0;
  uint64_t clockGeneration_ = 0;
  uint64_t backgroundEnded_ = 0;
  uint64_t virtualNow_ = 0;
  QElapsedTimer* elapsed_;
  QTimer* wake_;
  struct TimerEntry {
    uint64_t due;
    uint32_t interval;
    uint64_t order;
  };
  std::map<TTimer*, TimerEntry> timers_;
  uint64_t timerOrder_ = 0;
  std::vector<uint64_t> deadlines_;  // of the running waits, innermost last
  std::vector<std::function<void()>> posted_;
  struct Action {
    QString label;
    std::optional<uint64_t> at;
    std::function<bool()> condition;
    std::function<void()> run;
  };
  std::vector<Action> actions_;
  QStringList trace_;  // what ran, for the message of a stalled test
};

// The clock of the program: milliseconds, 32-bit, wrapping.
uint32_t GetTickCount();
// Calendar time: whole seconds since 1970-01-01 00:00 UTC. Under virtual time it is a fixed day moved on
// by the virtual clock, so tests see the same values every run.
int64_t UnixTimeSeconds();

// A timer as the windows use it: Enabled, Interval, OnTimer. A late timer fires once, not once per
// missed interval. Setting Interval restarts it; enabling a stopped timer starts a full interval, and
// enabling one that runs changes nothing.
class TTimer {
 public:
  TTimer() = default;
  ~TTimer();
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);
  int Interval() const { return interval_; }
  void SetInterval(int ms);
  QString Name;
  std::function<void()> OnTimer;

  // Called by the scheduler (inside the dispatch guard).
  void Fire();
  bool Firing() const { return firing_; }

 private:
  void Rearm();
  bool enabled_ = false;  // armed only once a window enables it
  int interval_ = 1000;
  bool firing_ = false;
  bool armedByOwner_ = false;
  friend class Scheduler;
};

}  // namespace morva
