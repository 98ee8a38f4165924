#include "platform/memory_pages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

#if defined(__linux__)
// Advises on the pages that lie wholly inside [data, data + size): the
// allocator's own records around them stay untouched.
void AdviseWholePages(char* data, std::size_t size, int advice) {
    static const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    if (page == 0) {
        return;
    }
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + page - 1) / page * page;
    const std::uintptr_t end = (begin + size) / page * page;
    if (end > first) {
        // Advice only: a failure changes how fast, never what is read.
        ::madvise(reinterpret_cast<void*>(first), end - first, advice);
    }
}
#endif

}  // namespace

void ReleaseFront(std::string& bytes, std::size_t upTo) {
#if defined(__linux__)
    if (upTo <= bytes.size()) {
        AdviseWholePages(bytes.data(), upTo, MADV_DONTNEED);
    }
#else
    (void)bytes;
    (void)upTo;
#endif
}

void PreferLargePages(char* data, std::size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Below a few large pages the advice would only cut the allocator's
    // memory into more pieces.
    constexpr std::size_t kWorthIt = std::size_t{4} << 20;
    if (size >= kWorthIt) {
        AdviseWholePages(data, size, MADV_HUGEPAGE);
    }
#else
    (void)data;
    (void)size;
#endif
}
