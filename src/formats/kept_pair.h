#pragma once
// A pair of an edited list as it goes back into another program's file kept
// as it was read (a table in its dialect, a KVTML document).

#include <cstdint>
#include <string_view>

// Its words, and the pair of the list as read it comes from (kNewPair for
// one added since).
struct KeptPair {
    static constexpr std::uint32_t kNewPair = UINT32_MAX;
    std::string_view first;
    std::string_view second;
    std::uint32_t origin = kNewPair;
};
