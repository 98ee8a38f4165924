#include "search/parallel_match.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <system_error>
#include <thread>

#include "platform/eight_bytes.h"

namespace {

using eight_bytes::LowestBit;

// Below this many pairs a thread costs more than it saves.
constexpr std::size_t kPairsPerPart = 50000;

unsigned ChosenParts(std::size_t pairs) {
    const unsigned cores = std::max(1U, std::thread::hardware_concurrency());
    const std::size_t useful = std::max<std::size_t>(1, pairs / kPairsPerPart);
    return static_cast<unsigned>(std::min<std::size_t>({cores, useful, 8}));
}

// `markRun(begin, end, hits)` marks the matching pairs among [begin, end)
// and returns how many there are.
template <typename MarkRun>
std::vector<std::size_t> Collect(std::size_t count, const MarkRun& markRun, unsigned parts) {
    const std::size_t words = (count + 63) / 64;
    if (parts == 0) {
        parts = ChosenParts(count);
    }
    parts = static_cast<unsigned>(std::max<std::size_t>(1, std::min<std::size_t>(parts, words)));
    // Each part marks its own run of pairs, a whole number of 64, then the
    // marks are read in order: the results keep the order of the lists.
    std::vector<std::uint64_t> hits(words);
    const auto bounds = [&](unsigned part) { return std::min(count, words * part / parts * 64); };
    std::vector<std::size_t> found(parts);
    std::vector<std::exception_ptr> failures(parts);
    const auto run = [&](unsigned part) {
        try {
            found[part] = markRun(bounds(part), bounds(part + 1), hits);
        } catch (...) {
            failures[part] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(parts - 1);  // so adding one never fails with threads running
    for (unsigned part = 1; part < parts; ++part) {
        // Without a thread to be had, this one does that part too.
        try {
            threads.emplace_back(run, part);
        } catch (const std::system_error&) {
            run(part);
        }
    }
    run(0);
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
    std::size_t total = 0;
    for (const std::size_t n : found) {
        total += n;
    }
    std::vector<std::size_t> pairs;
    pairs.reserve(total);
    for (std::size_t w = 0; w < words; ++w) {
        for (std::uint64_t bits = hits[w]; bits != 0; bits &= bits - 1) {
            pairs.push_back(w * 64 + static_cast<std::size_t>(LowestBit(bits)));
        }
    }
    return pairs;
}

std::vector<std::size_t> AllPairs(std::size_t count) {
    std::vector<std::size_t> all(count);
    for (std::size_t i = 0; i < count; ++i) {
        all[i] = i;
    }
    return all;
}

}  // namespace

std::vector<std::size_t> MatchingPairs(const TextList& firstWords, const TextList& secondWords,
                                       const Text& needle, MatchCase mode, unsigned parts) {
    if (needle.empty()) {
        return AllPairs(firstWords.size());
    }
    return Collect(
        firstWords.size(),
        [&](std::size_t begin, std::size_t end, std::vector<std::uint64_t>& hits) {
            return MarkMatchingPairs(firstWords, secondWords, needle, mode, begin, end, hits);
        },
        parts);
}

std::vector<std::size_t> MatchingPairs(const PairWords& words, const Text& needle, MatchCase mode,
                                       unsigned parts) {
    if (needle.empty()) {
        return AllPairs(words.Pairs());
    }
    return Collect(
        words.Pairs(),
        [&](std::size_t begin, std::size_t end, std::vector<std::uint64_t>& hits) {
            return MarkMatchingPairs(words, needle, mode, begin, end, hits);
        },
        parts);
}
