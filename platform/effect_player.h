// The effects of the program: a small pool of voices per effect, over whatever reaches the audio output.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace morva {

// One voice of one effect: what reaches the audio output. A voice plays its effect from the start; told
// to play again while it still sounds (or winds down from a stop), it may drop the request, so the
// effect player only starts voices that are idle.
class EffectVoice {
 public:
  virtual ~EffectVoice() = default;
  virtual void Play() = 0;
  virtual void Stop() = 0;
  virtual bool Playing() const = 0;
};
// Makes a voice of the named effect; null when the effect is missing (its plays are silent).
using EffectVoiceMaker = std::function<std::unique_ptr<EffectVoice>(const QString& name)>;

// A request starts an idle voice of its effect (a new one while the pool is short of its size); only
// when every voice of the effect still sounds is the one started longest ago started over. Other
// effects play on.
class EffectPlayer {
 public:
  static constexpr int kVoicesPerEffect = 4;
  explicit EffectPlayer(EffectVoiceMaker maker) : maker_(std::move(maker)) {}
  void Preload(const QStringList& names);
  void Play(const QString& name);
  void StopAll();

 private:
  struct Pool {
    bool missing = false;
    std::vector<std::unique_ptr<EffectVoice>> voices;
    std::vector<uint64_t> startedAs;  // per voice: the number of its last start
    uint64_t starts = 0;
  };
  static void Start(Pool& pool, size_t voice);
  Pool& PoolOf(const QString& name);
  EffectVoiceMaker maker_;
  std::map<QString, Pool> pools_;
};

}  // namespace morva
