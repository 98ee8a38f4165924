#pragma once
// What the two files of the learning session share. For learn_session only.

#include <cstddef>

#include "learn/fsrs.h"

namespace learn_session_parts {

inline bool IsLearningStep(CardState state) {
    return state == CardState::Learning || state == CardState::Relearning;
}

inline std::size_t Combine(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

}  // namespace learn_session_parts
