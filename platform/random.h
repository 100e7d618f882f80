// One pseudo-random generator for the whole program: uniform draws from 0 to n - 1. Tests seed it or
// feed it a script of values to reach rare branches.
#pragma once

#include <cstdint>
#include <vector>

namespace morva {

int Random(int n);
// Seeds from the clock.
void Randomize();
void SetRandomSeed(uint32_t seed);
// The next draws return these values (each taken modulo n) before the generator resumes.
void SetRandomScript(std::vector<int> values);

}  // namespace morva
