/*
 * One Mersenne twister for the whole process, seeded with 0 on first use, so draws repeat until
 * Randomize or SeedRandom seeds it again.
 */
#include "platform/random.h"

#include <chrono>
#include <random>

namespace {

std::mt19937& Generator() {
    static std::mt19937 generator(0);
    return generator;
}

}  // namespace

int RandomBelow(int bound) {
    std::uniform_int_distribution<int> pick(0, bound - 1);
    return pick(Generator());
}

void Randomize() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // Folding the upper 32 bits in lets both halves of the tick count affect the seed.
    Generator().seed(static_cast<std::uint32_t>(ticks ^ (ticks >> 32)));
}

void SeedRandom(std::uint32_t seed) {
    Generator().seed(seed);
}
