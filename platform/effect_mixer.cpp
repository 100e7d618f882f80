/*
 * Decodes effect files into sample vectors and mixes the playing voices into one 16-bit stream for
 * an audio output to read. Start and StopAll change the voice list from any thread under the
 * mixer's mutex. Mix, reached through MixDevice::readData on the reading thread, adds up and moves
 * on the voices under the same mutex. MixDevice first hands out silence for any lead it was given,
 * then the mix, and counts the silent samples handed out since the last sound.
 */
#include "platform/effect_mixer.h"

#include <QtEndian>
#include <algorithm>

namespace morva {

std::optional<EffectSamples> DecodeEffectWave(const QByteArray& wave, QString* why) {
  const auto fail = [why](const QString& reason) -> std::optional<EffectSamples> {
    if (why) *why = reason;
    return std::nullopt;
  };
  const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(wave.constData() + at); };
  const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(wave.constData() + at); };
  // A file shorter than 12 bytes cannot hold the RIFF header and the WAVE tag, so the chunk walk
  // below always starts on bytes that exist.
  if (wave.size() < 12 || !wave.startsWith("RIFF") || wave.mid(8, 4) != "WAVE") return fail("not a RIFF WAVE file");
  bool formatSeen = false;
  // A chunk header needs 8 bytes, so a trailing fragment shorter than that ends the walk with "no
  // data chunk".
  for (qsizetype at = 12; at + 8 <= wave.size();) {
    const QByteArray id = wave.mid(at, 4);
    const qsizetype size = u32(at + 4);
    const qsizetype body = at + 8;
    // The size is compared with the bytes left after the header. For example, in a 100-byte file,
    // a chunk at 12 that claims 90 bytes fails, because only 80 follow its header.
    if (size > wave.size() - body) return fail("chunk " + QString::fromLatin1(id) + " runs past the end of the file");
    if (id == "fmt ") {
      if (size < 16) return fail("format chunk too short");
      const int tag = u16(body), channels = u16(body + 2), bits = u16(body + 14);
      const int rate = int(u32(body + 4));
      if (tag != 1 || bits != 16 || channels != 1 || rate != EffectMixer::kSampleRate)
        return fail(QString("format %1, %2 channels, %3 bits, %4 Hz; effects are PCM, 1 channel, 16 bits, %5 Hz")
                        .arg(tag).arg(channels).arg(bits).arg(rate).arg(EffectMixer::kSampleRate));
      formatSeen = true;
    } else if (id == "data") {
      if (!formatSeen) return fail("data before the format chunk");
      // An odd data size drops its last byte: 7 bytes give 3 samples.
      EffectSamples samples(size_t(size) / 2);
      for (size_t i = 0; i < samples.size(); ++i) samples[i] = qFromLittleEndian<qint16>(wave.constData() + body + 2 * i);
      return samples;
    }
    at = body + size + (size & 1);  // chunks are padded to an even length
  }
  return fail("no data chunk");
}

void EffectMixer::Start(std::shared_ptr<const EffectSamples> effect) {
  if (!effect || effect->empty()) return;
  std::lock_guard lock(mutex_);
  // The front voice is the oldest, so erasing it keeps the list in start order and never lets it
  // grow past kMaxVoices.
  if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
  voices_.push_back({std::move(effect), 0});
}

void EffectMixer::StopAll() {
  std::lock_guard lock(mutex_);
  voices_.clear();
}

bool EffectMixer::Idle() const {
  std::lock_guard lock(mutex_);
  return voices_.empty();
}

void EffectMixer::SetMixHook(std::function<void()> hook) {
  std::lock_guard lock(mutex_);
  mixHook_ = std::move(hook);
}

bool EffectMixer::Mix(int16_t* out, size_t count) {
  // The hook is copied out and run without the lock, so a hook that blocks, or calls Start or
  // StopAll, does not hold up the mutex.
  std::function<void()> hook;
  {
    std::lock_guard lock(mutex_);
    hook = mixHook_;
  }
  if (hook) hook();
  // The sums are 32-bit, so voices add without wrapping before the clamp: two voices at 30000 sum
  // to 60000, which is written as 32767.
  std::vector<int32_t> sum(count, 0);
  bool sounded = false;
  {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
      const size_t n = std::min(count, v.effect->size() - v.next);
      for (size_t i = 0; i < n; ++i) sum[i] += (*v.effect)[v.next + i];
      v.next += n;
      sounded = sounded || n > 0;
    }
    // Voices that reached their last sample are dropped here, so Idle turns true after the Mix
    // that plays their end.
    std::erase_if(voices_, [](const Voice& v) { return v.next >= v.effect->size(); });
  }
  for (size_t i = 0; i < count; ++i) out[i] = int16_t(std::clamp(sum[i], -32768, 32767));
  return sounded;
}

MixDevice::MixDevice(EffectMixer& mixer, QObject* parent) : QIODevice(parent), mixer_(mixer) {
  open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 MixDevice::readData(char* data, qint64 len) {
  const qint64 count = len / 2;
  int16_t* out = reinterpret_cast<int16_t*>(data);
  // The lead is spent first. For example, a lead of 300 and a read of 512 samples give 300 zeros
  // and then 212 mixed samples.
  const qint64 lead = std::min(lead_, count);
  std::fill_n(out, lead, int16_t(0));
  lead_ -= lead;
  const bool sounded = lead < count && mixer_.Mix(out + lead, size_t(count - lead));
  // Only a read in which some voice sounded resets the count; every other read adds its whole
  // count, lead included.
  silent_ = sounded ? 0 : silent_ + count;
  return count * 2;
}

}  // namespace morva
