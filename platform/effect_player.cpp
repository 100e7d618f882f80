/*
 * Keeps, for each effect name, a pool of voices made on first use by the maker, and chooses which
 * voice a Play starts. A name whose maker returns null is marked missing, and its plays do
 * nothing. Each start stamps its voice with a rising counter, so a full pool can find the voice
 * started longest ago.
 */
#include "platform/effect_player.h"

namespace morva {

EffectPlayer::Pool& EffectPlayer::PoolOf(const QString& name) {
  // try_emplace makes the pool only on the first request, so the maker runs once per name and a
  // missing effect is not looked for again.
  auto [it, made] = pools_.try_emplace(name);
  Pool& pool = it->second;
  if (made) {
    if (auto voice = maker_(name)) pool.voices.push_back(std::move(voice));
    else pool.missing = true;
  }
  return pool;
}

void EffectPlayer::Preload(const QStringList& names) {
  for (const QString& name : names) PoolOf(name);
}

void EffectPlayer::Start(Pool& pool, size_t voice) {
  // Voices are pushed before Start, so startedAs grows to match before it is indexed; the stamps
  // start at 1.
  pool.startedAs.resize(pool.voices.size());
  pool.startedAs[voice] = ++pool.starts;
  pool.voices[voice]->Play();
}

void EffectPlayer::Play(const QString& name) {
  Pool& pool = PoolOf(name);
  if (pool.missing) return;
  for (size_t i = 0; i < pool.voices.size(); ++i)
    if (!pool.voices[i]->Playing()) return Start(pool, i);
  if (pool.voices.size() < size_t(kVoicesPerEffect)) {
    if (auto voice = maker_(name)) {
      pool.voices.push_back(std::move(voice));
      return Start(pool, pool.voices.size() - 1);
    }
  }
  // Every voice still sounds: the one started longest ago gives way.
  size_t oldest = 0;
  // For example, stamps 5, 2, 7 and 4 pick voice 1, which is restarted with stamp 8.
  for (size_t i = 1; i < pool.voices.size(); ++i)
    if (pool.startedAs[i] < pool.startedAs[oldest]) oldest = i;
  pool.voices[oldest]->Stop();
  Start(pool, oldest);
}

void EffectPlayer::StopAll() {
  for (auto& [name, pool] : pools_)
    for (auto& voice : pool.voices)
      if (voice->Playing()) voice->Stop();
}

}  // namespace morva
