// The mix of the effects: every request sounds whole over whatever else sounds, however the output
// stream cuts the mix into pieces; and the effects are read from their WAV files exactly.
#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

#include "platform/effect_mixer.h"

namespace morva::test {
namespace {

std::shared_ptr<const EffectSamples> Effect(std::initializer_list<int16_t> samples) {
  return std::make_shared<const EffectSamples>(samples);
}

// Mixes `total` samples in pieces of `piece` samples.
std::vector<int16_t> MixAll(EffectMixer& mixer, size_t total, size_t piece) {
  std::vector<int16_t> out(total);
  for (size_t at = 0; at < total; at += piece) mixer.Mix(out.data() + at, std::min(piece, total - at));
  return out;
}

TEST(EffectMixer, EveryVoiceSoundsWholeOverTheOthers) {
  const auto beep = Effect({100, 200, -300});
  const auto loud = Effect({32700, 30000, -32700, -30000});
  for (size_t piece : {1, 2, 5, 64}) {
    SCOPED_TRACE(piece);
    EffectMixer mixer;
    mixer.Start(beep);
    mixer.Start(beep);  // the same effect twice at once: twice as loud, neither lost
    mixer.Start(loud);  // over them, held within 16 bits
    EXPECT_EQ(MixAll(mixer, 6, piece), (std::vector<int16_t>{32767, 30400, -32768, -30000, 0, 0}));
    EXPECT_TRUE(mixer.Idle());
  }

  // A voice started between two pieces begins at the start of the next one, from its first sample.
  EffectMixer mixer;
  mixer.Start(beep);
  std::vector<int16_t> out(4);
  EXPECT_TRUE(mixer.Mix(out.data(), 2));
  mixer.Start(beep);
  mixer.Mix(out.data() + 2, 2);
  EXPECT_EQ(out, (std::vector<int16_t>{100, 200, -200, 200}));
  EXPECT_FALSE(mixer.Idle());
  mixer.StopAll();
  EXPECT_FALSE(mixer.Mix(out.data(), 4)) << "a stop ends every voice";
  EXPECT_EQ(out, (std::vector<int16_t>{0, 0, 0, 0}));
}

TEST(EffectMixer, PastTheVoiceLimitTheOldestGivesWay) {
  EffectMixer mixer;
  mixer.Start(Effect({1000, 1000}));
  for (size_t i = 0; i < EffectMixer::kMaxVoices; ++i) mixer.Start(Effect({1, 1}));
  EXPECT_EQ(MixAll(mixer, 2, 2), (std::vector<int16_t>{32, 32}));
}

// What the output reads: the lead of silence, then the mix, as much as it asks for; and no end, before,
// between and after the effects, which a reader would take as the last of the stream.
TEST(MixDevice, HandsOverTheMixAfterItsLeadAndNeverEnds) {
  EffectMixer mixer;
  MixDevice device(mixer);
  EXPECT_FALSE(device.atEnd()) << "nothing sounds yet";
  device.LeadWithSilence(3);
  mixer.Start(Effect({100, 200, -300}));
  const auto read = [&](qint64 samples) {
    std::vector<int16_t> out(size_t(samples), 1);
    EXPECT_EQ(device.read(reinterpret_cast<char*>(out.data()), samples * 2), samples * 2);
    return out;
  };
  EXPECT_EQ(read(2), (std::vector<int16_t>{0, 0}));
  EXPECT_EQ(read(4), (std::vector<int16_t>{0, 100, 200, -300})) << "the effect starts after the lead, whole";
  EXPECT_EQ(device.SilentSamples(), 0);
  EXPECT_EQ(read(5), std::vector<int16_t>(5, 0));
  EXPECT_EQ(device.SilentSamples(), 5);
  EXPECT_FALSE(device.atEnd()) << "every effect has ended, the mix has not";
}

QByteArray Wave(int channels, int rate, int bits, const QByteArray& chunksBeforeData, const QByteArray& data) {
  QByteArray fmt(16, '\0');
  qToLittleEndian<quint16>(1, fmt.data());
  qToLittleEndian<quint16>(channels, fmt.data() + 2);
  qToLittleEndian<quint32>(rate, fmt.data() + 4);
  qToLittleEndian<quint32>(rate * channels * bits / 8, fmt.data() + 8);
  qToLittleEndian<quint16>(channels * bits / 8, fmt.data() + 12);
  qToLittleEndian<quint16>(bits, fmt.data() + 14);
  const auto chunk = [](const char* id, const QByteArray& body, qsizetype size) {
    QByteArray c(id);
    c.resize(8);
    qToLittleEndian<quint32>(quint32(size), c.data() + 4);
    return c + body + (body.size() % 2 ? QByteArray(1, '\0') : QByteArray());
  };
  const QByteArray body = "WAVE" + chunk("fmt ", fmt, 16) + chunksBeforeData + chunk("data", data, data.size());
  QByteArray riff("RIFF....");
  qToLittleEndian<quint32>(quint32(body.size()), riff.data() + 4);
  return riff + body;
}

TEST(EffectWave, ReadsThePcmSamplesAndRefusesWhatItCannotPlay) {
  const QByteArray samples("\x01\x00\xff\xff\x00\x80", 6);  // 1, -1, -32768
  QByteArray list("LIST\x03\x00\x00\x00" "abc\0", 12);           // an odd-sized chunk, padded
  const struct {
    const char* what;
    QByteArray wave;
    std::optional<EffectSamples> expected;
  } cases[] = {
      {"plain", Wave(1, 22050, 16, {}, samples), EffectSamples{1, -1, -32768}},
      {"a padded chunk before the data", Wave(1, 22050, 16, list, samples), EffectSamples{1, -1, -32768}},
      {"stereo", Wave(2, 22050, 16, {}, samples), std::nullopt},
      {"another rate", Wave(1, 44100, 16, {}, samples), std::nullopt},
      {"8 bits", Wave(1, 22050, 8, {}, samples), std::nullopt},
      {"data cut short", Wave(1, 22050, 16, {}, samples).chopped(2), std::nullopt},
      {"not a wave", QByteArray("ID3\x04 some mp3"), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QString why;
    EXPECT_EQ(DecodeEffectWave(c.wave, &why), c.expected);
    EXPECT_EQ(why.isEmpty(), c.expected.has_value()) << why.toStdString();
  }

  // The program's own effects, at the lengths they were made with.
  for (const auto& [name, length] : {std::pair{"right", 37485}, {"err", 17640}, {"btn", 662}, {"mybeep", 1103}}) {
    QFile file(QStringLiteral(":/wav/%1.wav").arg(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    const auto effect = DecodeEffectWave(file.readAll(), nullptr);
    ASSERT_TRUE(effect) << name;
    EXPECT_EQ(effect->size(), size_t(length)) << name;
  }
}

}  // namespace
}  // namespace morva::test
