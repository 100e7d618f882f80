// The effect player over a recording audio output: every request for an effect must reach the output
// as a sound of its own, played whole, whatever else is still sounding.
#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <vector>

#include "platform/effect_player.h"

namespace morva::test {
namespace {

// The audio output as the effect player meets it, on a clock of its own. A voice sounds for the length
// of its effect. A stop cuts the sound, and the voice winds down for a while before it can start again;
// a play on a voice that still sounds or winds down is dropped, as the sound server does.
struct RecordingOutput {
  uint64_t now = 0;
  int sounded = 0;  // starts that reached the output
  int dropped = 0;  // plays lost on a busy voice
  int cut = 0;      // sounds stopped before their end
  std::map<QString, int> soundedOf;

  static constexpr uint64_t kWindDownMs = 100;
  static uint64_t LengthMs(const QString& name) {
    static const std::map<QString, uint64_t> lengths = {{"right", 1700}, {"err", 800}, {"btn", 30}, {"mybeep", 50}};
    return lengths.at(name);
  }

  class Voice : public EffectVoice {
   public:
    Voice(RecordingOutput& out, QString name) : out_(out), name_(std::move(name)) {}
    void Play() override {
      if (out_.now < busyUntil_) {
        ++out_.dropped;
        return;
      }
      ++out_.sounded;
      ++out_.soundedOf[name_];
      soundsUntil_ = busyUntil_ = out_.now + LengthMs(name_);
    }
    void Stop() override {
      if (out_.now >= soundsUntil_) return;
      ++out_.cut;
      soundsUntil_ = out_.now;
      busyUntil_ = out_.now + kWindDownMs;
    }
    bool Playing() const override { return out_.now < busyUntil_; }

   private:
    RecordingOutput& out_;
    QString name_;
    uint64_t soundsUntil_ = 0;
    uint64_t busyUntil_ = 0;
  };

  EffectVoiceMaker Maker() {
    return [this](const QString& name) -> std::unique_ptr<EffectVoice> {
      if (name == "missing") return nullptr;
      return std::make_unique<Voice>(*this, name);
    };
  }
};

struct Request {
  uint64_t at;
  const char* effect;
};

// `count` requests of `effect`, `gap` ms apart from `first`.
std::vector<Request> Series(uint64_t first, uint64_t gap, int count, const char* effect) {
  std::vector<Request> series;
  for (int i = 0; i < count; ++i) series.push_back({first + uint64_t(i) * gap, effect});
  return series;
}

std::vector<Request> Joined(std::vector<Request> a, const std::vector<Request>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(EffectPlayer, EveryRequestSoundsWholeWhateverStillPlays) {
  const struct {
    const char* name;
    std::vector<Request> requests;
  } cases[] = {
      {"a beep on every step of a moving picture, then the error sound",
       Joined(Series(0, 250, 40, "mybeep"), {{10'000, "err"}})},
      {"twelve table clicks 1.2 s apart, then the right sound", Joined(Series(0, 1200, 12, "mybeep"), {{14'400, "right"}})},
      {"a beep while the right sound plays", {{0, "right"}, {500, "mybeep"}, {900, "mybeep"}}},
      {"the right sound again before the first has ended", {{0, "right"}, {1200, "right"}, {1300, "err"}}},
      {"beeps quicker than their own length", Series(0, 20, 30, "mybeep")},
      {"button sounds as the pointer sweeps over a page", Series(0, 10, 12, "btn")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingOutput out;
    EffectPlayer player(out.Maker());
    player.Preload({"right", "err", "btn", "mybeep"});
    std::map<QString, int> asked;
    for (const Request& r : c.requests) {
      out.now = r.at;
      player.Play(QString::fromLatin1(r.effect));
      ++asked[QString::fromLatin1(r.effect)];
    }
    EXPECT_EQ(out.soundedOf, asked);
    EXPECT_EQ(out.dropped, 0);
    EXPECT_EQ(out.cut, 0) << "no sound is cut off by another request";
  }
}

TEST(EffectPlayer, StopCutsWhatSoundsAndAMissingEffectIsSilent) {
  RecordingOutput out;
  EffectPlayer player(out.Maker());
  player.Play("right");
  out.now = 100;
  player.Play("err");
  player.Play("missing");
  out.now = 1000;  // the error sound has ended, the right sound has not
  player.StopAll();
  EXPECT_EQ(out.sounded, 2);
  EXPECT_EQ(out.cut, 1);

  // After the stop, the effect is asked for again and sounds (on another voice while the first winds down).
  player.Play("right");
  EXPECT_EQ(out.soundedOf["right"], 2);
  EXPECT_EQ(out.dropped, 0);
}

}  // namespace
}  // namespace morva::test
