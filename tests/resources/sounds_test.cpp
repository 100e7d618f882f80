// The sounds: the WAV effects compiled into the program (":/wav/<name>.wav") and the files of the
// program's sound folder (pacing beat, background music, meditation tracks and their stand-ins).
#include <QAudioOutput>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QCoreApplication>
#include <QUrl>
#include <gtest/gtest.h>

#include "platform/named_resources.h"

namespace morva {
namespace {

struct Wav {
  int format = 0, channels = 0, rate = 0, bits = 0;
  QByteArray samples;
  double Seconds() const { return rate && channels && bits ? samples.size() / double(rate * channels * bits / 8) : 0; }
  int Peak() const {
    int peak = 0;
    const auto* s = reinterpret_cast<const qint16*>(samples.constData());
    for (qsizetype i = 0; i < samples.size() / 2; ++i) peak = std::max(peak, std::abs(int(s[i])));
    return peak;
  }
};

quint32 Le32(const QByteArray& b, qsizetype at) {
  return quint8(b[at]) | quint8(b[at + 1]) << 8 | quint8(b[at + 2]) << 16 | quint32(quint8(b[at + 3])) << 24;
}
quint16 Le16(const QByteArray& b, qsizetype at) { return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8); }

// A complete RIFF WAVE file: its "fmt " and "data" chunks.
Wav ParseWav(const QByteArray& b) {
  Wav w;
  if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE") return w;
  EXPECT_EQ(Le32(b, 4) + 8, quint32(b.size())) << "RIFF size";
  for (qsizetype at = 12; at + 8 <= b.size();) {
    const QByteArray id = b.mid(at, 4);
    const quint32 size = Le32(b, at + 4);
    if (id == "fmt ") {
      w.format = Le16(b, at + 8);
      w.channels = Le16(b, at + 10);
      w.rate = int(Le32(b, at + 12));
      w.bits = Le16(b, at + 22);
    } else if (id == "data") {
      w.samples = b.mid(at + 8, size);
    }
    at += 8 + size + (size & 1);
  }
  return w;
}

TEST(Sounds, EffectsArePlainPcmOfTheirLength) {
  struct Case {
    const char* name;
    double min_s, max_s;
  };
  const Case cases[] = {{"right", 1.5, 1.9}, {"err", 0.7, 0.9}, {"btn", 0.02, 0.04}, {"mybeep", 0.04, 0.06}, {"click", 0.03, 0.15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Wav w = ParseWav(LoadResource(QStringLiteral("WAV"), QString::fromLatin1(c.name)));
    EXPECT_EQ(w.format, 1) << "PCM";
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.bits, 16);
    EXPECT_GE(w.rate, 22050);
    EXPECT_GE(w.Seconds(), c.min_s);
    EXPECT_LE(w.Seconds(), c.max_s);
    EXPECT_GT(w.Peak(), 8000) << "audible";
    EXPECT_LT(w.Peak(), 32767) << "not clipped";
  }
}

const QString kSoundDir = QStringLiteral(MORVA_SOURCE_DIR "/resources/program/sound/");

TEST(Sounds, PacingBeatIsAShortWav) {
  QFile file(kSoundDir + "beep.wav");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const Wav w = ParseWav(file.readAll());
  EXPECT_EQ(w.format, 1);
  EXPECT_GT(w.Seconds(), 0.03);
  EXPECT_LT(w.Seconds(), 0.2);
  EXPECT_GT(w.Peak(), 8000);
}

struct Mp3Summary {
  int frames = 0;
  double seconds = 0;
  int min_kbps = 1000, max_kbps = 0;
  bool all_layer3 = true;
};

// Walks the MPEG audio frames after an optional ID3v2 tag.
Mp3Summary WalkMp3(const QByteArray& b) {
  static const int kRates[2][16] = {{0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},   // MPEG 1
                                    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}};      // MPEG 2, 2.5
  static const int kSampleRates[3] = {44100, 48000, 32000};
  Mp3Summary s;
  qsizetype at = 0;
  if (b.startsWith("ID3") && b.size() > 10)
    at = 10 + ((quint8(b[6]) & 0x7F) << 21 | (quint8(b[7]) & 0x7F) << 14 | (quint8(b[8]) & 0x7F) << 7 | (quint8(b[9]) & 0x7F));
  while (at + 4 <= b.size()) {
    const quint8 h1 = quint8(b[at + 1]), h2 = quint8(b[at + 2]);
    if (quint8(b[at]) != 0xFF || (h1 & 0xE0) != 0xE0) break;
    const int version = (h1 >> 3) & 3;  // 3 MPEG 1, 2 MPEG 2, 0 MPEG 2.5
    const bool mpeg1 = version == 3;
    if (((h1 >> 1) & 3) != 1) s.all_layer3 = false;
    const int kbps = kRates[mpeg1 ? 0 : 1][h2 >> 4];
    const int rate_index = (h2 >> 2) & 3;
    if (kbps == 0 || rate_index == 3) break;
    const int rate = kSampleRates[rate_index] / (mpeg1 ? 1 : version == 2 ? 2 : 4);
    const int samples = mpeg1 ? 1152 : 576;
    const int length = samples / 8 * kbps * 1000 / rate + ((h2 >> 1) & 1);
    s.frames++;
    s.seconds += double(samples) / rate;
    s.min_kbps = std::min(s.min_kbps, kbps);
    s.max_kbps = std::max(s.max_kbps, kbps);
    at += length;
  }
  return s;
}

// The background music, the four meditation tracks and the stand-ins that the track buttons fall
// back to are all real MP3 files of a few minutes at a modest bit rate.
TEST(Sounds, MusicAndMeditationTracksAreMp3OfAFewMinutes) {
  const char* files[] = {"bgm.mp3", "mx.mp3", "aa.mp3", "bb.mp3", "海边冥想.mp3", "自然冥想.mp3", "河边冥想.mp3"};
  for (const char* name : files) {
    SCOPED_TRACE(name);
    QFile file(kSoundDir + QString::fromUtf8(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const Mp3Summary s = WalkMp3(bytes);
    EXPECT_GT(s.frames, 1000);
    EXPECT_TRUE(s.all_layer3);
    EXPECT_GE(s.seconds, 60);
    EXPECT_LE(s.seconds, 300);
    EXPECT_GE(s.min_kbps, 48);
    EXPECT_LE(s.max_kbps, 96);
  }
}

// The program's own players accept the formats: the effects load into QSoundEffect from the
// resources, and the media player reports the length of an MP3 (no audio device is needed).
TEST(Sounds, QtPlayersLoadTheEffectsAndTheMusic) {
  for (const char* name : {"right", "err", "btn", "mybeep", "click"}) {
    QSoundEffect effect;
    effect.setSource(QUrl(QStringLiteral("qrc:/wav/%1.wav").arg(QLatin1String(name))));
    QElapsedTimer t;
    t.start();
    while (effect.status() == QSoundEffect::Loading && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(effect.status(), QSoundEffect::Ready) << name;
  }
  QMediaPlayer player;
  QAudioOutput output;
  player.setAudioOutput(&output);
  player.setSource(QUrl::fromLocalFile(kSoundDir + "bgm.mp3"));
  QElapsedTimer t;
  t.start();
  while (player.duration() <= 0 && player.mediaStatus() != QMediaPlayer::InvalidMedia && t.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_NEAR(player.duration() / 1000.0, 124, 2);
}

}  // namespace
}  // namespace morva
