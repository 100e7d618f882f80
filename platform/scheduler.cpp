/*
 * Keeps one process-wide clock and runs timers, posted work and scripted test actions from it. In
 * real time a single-shot precise QTimer is re-armed by ArmWake for the earliest due timer,
 * deadline or pending post, and its timeout fires due timers and then posted work. In virtual time
 * that QTimer stays idle and RunUntil drives VirtualTurn, which does one kind of work per turn or
 * else moves the clock to the next due time. RunUntil pushes its deadline on a stack that NextDue
 * reads and pops it on every exit. TTimer registers through ArmTimer and DisarmTimer, and
 * FireDueTimers calls back into TTimer::Fire.
 */
#include "platform/scheduler.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <algorithm>

#include "platform/dispatch.h"

namespace morva {

namespace {
// 2026-01-01 00:00 UTC, the calendar day virtual time starts from.
constexpr int64_t kVirtualEpochSeconds = 1767225600;
}  // namespace

Scheduler& Scheduler::Instance() {
  // Never deleted, so a TTimer destructor can still reach it during static destruction.
  static Scheduler* instance = new Scheduler();
  return *instance;
}

Scheduler::Scheduler() : elapsed_(new QElapsedTimer), wake_(new QTimer(this)) {
  elapsed_->start();
  wake_->setSingleShot(true);
  wake_->setTimerType(Qt::PreciseTimer);
  connect(wake_, &QTimer::timeout, this, [this] {
    // Under virtual time the loop does this work itself, so a timeout left over from real time
    // does nothing.
    if (virtual_) return;
    FireDueTimers();
    RunPosted();
    ArmWake();
  });
}

// Real time is elapsed time plus 1000, so a fresh process reads 1000 ms, not 0.
uint64_t Scheduler::NowMs() const { return virtual_ ? virtualNow_ : uint64_t(elapsed_->elapsed()) + 1000; }

uint32_t GetTickCount() { return uint32_t(Scheduler::Instance().NowMs()); }

int64_t UnixTimeSeconds() {
  const Scheduler& s = Scheduler::Instance();
  // The virtual milliseconds count as seconds past the fixed start: a virtual clock at 1,000,000
  // ms gives the start plus 1000 s.
  if (s.IsVirtual()) return kVirtualEpochSeconds + int64_t(s.NowMs() / 1000);
  return QDateTime::currentSecsSinceEpoch();
}

void Scheduler::UseVirtualTime(uint64_t startMs) {
  virtual_ = true;
  virtualNow_ = startMs;
  wake_->stop();
  // Due times queued under the old clock mean nothing on the new one; the generation bump makes
  // EndBackgroundWork ignore tokens from work begun before.
  timers_.clear();
  posted_.clear();
  actions_.clear();
  deadlines_.clear();
  trace_.clear();
  background_ = 0;
  ++clockGeneration_;
  terminated_ = false;
}

void Scheduler::UseRealTime() {
  virtual_ = false;
  actions_.clear();
  // Timers and posted work stay queued; ArmWake schedules them on the real clock.
  ArmWake();
}

void Scheduler::Note(const QString& line) {
  trace_.append(QStringLiteral("%1 ms: %2").arg(NowMs()).arg(line));
  // Only the latest 200 lines are kept.
  if (trace_.size() > 200) trace_.removeFirst();
}

void Scheduler::Terminate() {
  terminated_ = true;
  // Wakes a loop blocked in WaitForMoreEvents so that RunUntil sees terminated_.
  if (auto* d = QAbstractEventDispatcher::instance()) d->wakeUp();
}

void Scheduler::Post(std::function<void()> work) {
  posted_.push_back(std::move(work));
  if (!virtual_) ArmWake();
}

void Scheduler::AddAction(QString label, std::optional<uint64_t> at, std::function<bool()> condition,
                          std::function<void()> run) {
  actions_.push_back({std::move(label), at, std::move(condition), std::move(run)});
}

void Scheduler::ClearActions() { actions_.clear(); }

void Scheduler::ArmTimer(TTimer* timer, uint32_t intervalMs) {
  // Re-arming replaces the entry with a new order, which lets FireDueTimers skip a stale snapshot.
  // Armed at 2000 with 500, it is due at 2500.
  timers_[timer] = {NowMs() + intervalMs, intervalMs, timerOrder_++};
  if (!virtual_) ArmWake();
}

void Scheduler::DisarmTimer(TTimer* timer) { timers_.erase(timer); }

bool Scheduler::FireDueTimers() {
  const uint64_t now = NowMs();
  // A snapshot, since handlers may arm or disarm timers while the loop runs.
  std::vector<std::pair<TimerEntry, TTimer*>> due;
  for (const auto& [timer, entry] : timers_) {
    if (entry.due <= now) due.push_back({entry, timer});
  }
  // The map is ordered by pointer; sorting by due time and then arming order makes the firing
  // order repeatable.
  std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
    return a.first.due != b.first.due ? a.first.due < b.first.due : a.first.order < b.first.order;
  });
  bool fired = false;
  for (auto& [entry, timer] : due) {
    auto it = timers_.find(timer);
    if (it == timers_.end() || it->second.order != entry.order) continue;  // disarmed or restarted meanwhile
    if (it->second.due > NowMs()) continue;  // it ticked meanwhile, in a loop run by an earlier handler
    // The next tick keeps the timer's beat (a tick a little late does not delay the ones after it); a
    // timer late by a whole interval or more fires once and starts its beat anew.
    const uint64_t next = it->second.due + it->second.interval;
    // Due 1000, interval 100: at now 1030 the next tick is 1100; at now 1250 it is 1350, not 1100.
    it->second.due = next > NowMs() ? next : NowMs() + it->second.interval;
    // A handler still running in an outer loop is not entered again, but its due time has already
    // moved on.
    if (timer->Firing()) continue;
    if (virtual_) Note(QStringLiteral("timer %1").arg(timer->Name));
    timer->Fire();
    fired = true;
  }
  return fired;
}

bool Scheduler::RunPosted() {
  if (posted_.empty()) return false;
  // Moved out first, so work posted by these calls waits for the next turn.
  auto work = std::move(posted_);
  posted_.clear();
  for (auto& w : work) GuardedCall(w);
  return true;
}

bool Scheduler::RunDueActions() {
  const uint64_t now = NowMs();
  for (size_t i = 0; i < actions_.size(); ++i) {
    const Action& a = actions_[i];
    if (a.at && *a.at > now) continue;
    if (a.condition && !a.condition()) continue;
    // Moved out and erased before run(), so the action may add or clear actions; only one action
    // runs per call.
    Action taken = std::move(actions_[i]);
    actions_.erase(actions_.begin() + long(i));
    Note(QStringLiteral("action %1").arg(taken.label));
    taken.run();
    return true;
  }
  return false;
}

std::optional<uint64_t> Scheduler::NextDue() const {
  std::optional<uint64_t> next;
  auto consider = [&next](uint64_t t) { next = next ? std::min(*next, t) : t; };
  for (const auto& [timer, entry] : timers_) consider(entry.due);
  // Actions only run under virtual time, so only there do their times count.
  if (virtual_) {
    for (const auto& a : actions_) {
      if (a.at) consider(*a.at);
    }
  }
  // Only the innermost wait's deadline counts; UINT64_MAX marks a wait without one.
  if (!deadlines_.empty() && deadlines_.back() != UINT64_MAX) consider(deadlines_.back());
  return next;
}

void Scheduler::ArmWake() {
  if (virtual_) return;
  if (!posted_.empty()) {
    // Posted work runs on the next event-loop turn.
    wake_->start(0);
    return;
  }
  const auto next = NextDue();
  if (!next) {
    wake_->stop();
    return;
  }
  const uint64_t now = NowMs();
  // Capped at one day so the int conversion stays in range; the next timeout re-arms.
  wake_->start(int(std::min<uint64_t>(*next > now ? *next - now : 0, 24u * 3600u * 1000u)));
}

void Scheduler::VirtualTurn() {
  const uint64_t ended = backgroundEnded_;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  bool did = backgroundEnded_ != ended;  // a result from another thread came in: the loop looks at it first
  // One kind of work per turn, in this order; the clock stays put while any of it runs.
  if (!did) did = RunPosted();
  if (!did) did = RunDueActions();
  if (!did) did = FireDueTimers();
  if (did) return;
  const auto next = NextDue();
  if (background_ > 0) {
    // Another thread is busy and will post its result: give it real time, and let the clock follow.
    QElapsedTimer waited;
    waited.start();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QThread::msleep(2);
    const uint64_t passed = uint64_t(std::max<qint64>(waited.elapsed(), 1));
    // The clock follows real time, at least 1 ms, but never past the next due item: at 5000 with 3
    // ms passed and 5001 due, it becomes 5001.
    virtualNow_ = next ? std::min(virtualNow_ + passed, std::max(*next, virtualNow_)) : virtualNow_ + passed;
    return;
  }
  if (!next) {
    throw StalledError(("the test waits forever: nothing is scheduled and no deadline is set.\nWhat ran:\n" +
                        trace_.join('\n'))
                           .toStdString());
  }
  // Nothing to do and nothing in the background: the clock jumps straight to the next due time.
  if (*next > virtualNow_) virtualNow_ = *next;
}

bool Scheduler::RunUntil(const std::function<bool()>& done, std::optional<uint64_t> deadline) {
  // On the stack, NextDue lets the virtual clock jump to this deadline and the real wake fire at
  // it.
  deadlines_.push_back(deadline.value_or(UINT64_MAX));
  // Pops on every exit, a thrown StalledError included, and re-arms the wake without this
  // deadline.
  struct Pop {
    Scheduler* s;
    ~Pop() {
      s->deadlines_.pop_back();
      s->ArmWake();
    }
  } pop{this};
  while (true) {
    if (!virtual_) {
      FireDueTimers();
      RunPosted();
    }
    if (done()) return true;
    if (terminated_) return false;
    if (deadline && NowMs() >= *deadline) return false;
    if (virtual_) {
      VirtualTurn();
    } else {
      // The wake guarantees the blocking call returns once something is due.
      ArmWake();
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
  }
}

bool Scheduler::Wait(uint32_t ms, const bool* stop) {
  if (terminated_ || (stop && *stop)) return false;
  // The deadline ends the wait; stop or terminate ends it early, which the return value reports as
  // false.
  RunUntil([stop] { return stop && *stop; }, NowMs() + ms);
  return !terminated_ && !(stop && *stop);
}

namespace {
// Swallows the learner's input while it lives.
class InputDropped : public QObject {
 public:
  InputDropped() { QCoreApplication::instance()->installEventFilter(this); }
  ~InputDropped() override { QCoreApplication::instance()->removeEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
      case QEvent::TouchCancel:
      case QEvent::TabletPress:
      case QEvent::TabletMove:
      case QEvent::TabletRelease: return true;
      default: return false;
    }
  }
};
}  // namespace

void Scheduler::ProcessMessages(bool userInput) {
  std::optional<InputDropped> dropped;
  // The filter lives only for this call; its destructor removes it.
  if (!userInput) dropped.emplace();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  RunPosted();
  if (virtual_) RunDueActions();
  FireDueTimers();
  ArmWake();
}

TTimer::~TTimer() { Scheduler::Instance().DisarmTimer(this); }

void TTimer::SetEnabled(bool on) {
  // Enabling a timer that already runs keeps its due time: a window that enables its timer on every
  // activation must not put off what the first one started.
  if (on && enabled_ && Scheduler::Instance().IsArmed(this)) return;
  // A disabled timer is disarmed at once; enabling a stopped one arms a full interval from now.
  enabled_ = on;
  Rearm();
}

void TTimer::SetInterval(int ms) {
  interval_ = ms;
  Rearm();
}

void TTimer::Rearm() {
  auto& s = Scheduler::Instance();
  if (enabled_ && interval_ > 0) {
    s.ArmTimer(this, uint32_t(interval_));
  } else {
    s.DisarmTimer(this);
  }
}

void TTimer::Fire() {
  // firing_ keeps a handler that runs a loop from being entered again; Reset clears it on every
  // exit.
  if (!OnTimer || firing_) return;
  firing_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{firing_};
  GuardedCall(OnTimer);
}

}  // namespace morva
