#pragma once
// The one pseudo-random generator of the program: a fixed seed at start,
// re-seeded from the clock where a feature asks for it.

#include <cstdint>

// A uniform whole number from 0 to bound - 1; bound must be positive.
int RandomBelow(int bound);
// Re-seeds from a high-resolution clock.
void Randomize();
// Sets a known seed (the start state; tests use it too).
void SeedRandom(std::uint32_t seed);
