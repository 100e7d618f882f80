/*
 * Draws come first from a queue of scripted values and then from one Mersenne Twister with a fixed
 * starting seed, so runs repeat until Randomize seeds it from the clock.
 */
#include "platform/random.h"

#include <chrono>
#include <deque>
#include <random>

namespace morva {

namespace {
std::mt19937& Engine() {
  static std::mt19937 engine(12345u);
  return engine;
}
std::deque<int>& Script() {
  static std::deque<int> script;
  return script;
}
bool g_seedFixed = false;
}  // namespace

int Random(int n) {
  if (n <= 0) return 0;
  if (!Script().empty()) {
    const int v = Script().front();
    Script().pop_front();
    // A scripted value is brought into 0..n-1 even when it is negative: -1 with n = 6 gives 5.
    return ((v % n) + n) % n;
  }
  return int(std::uniform_int_distribution<uint32_t>(0, uint32_t(n - 1))(Engine()));
}

void Randomize() {
  if (g_seedFixed) return;  // a test fixed the seed: keep the sequence repeatable
  Engine().seed(uint32_t(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

void SetRandomSeed(uint32_t seed) {
  Engine().seed(seed);
  g_seedFixed = true;
}

void SetRandomScript(std::vector<int> values) { Script().assign(values.begin(), values.end()); }

}  // namespace morva
