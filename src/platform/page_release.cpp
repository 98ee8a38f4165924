#include "platform/page_release.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

void ReleaseFront(std::string& bytes, std::size_t upTo) {
#if defined(__linux__)
    static const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    if (page == 0 || upTo > bytes.size()) {
        return;
    }
    // Only pages that lie wholly inside the bytes: the allocator's own
    // records before them stay untouched.
    const auto begin = reinterpret_cast<std::uintptr_t>(bytes.data());
    const std::uintptr_t first = (begin + page - 1) / page * page;
    const std::uintptr_t end = (begin + upTo) / page * page;
    if (end > first) {
        // A failure only means the memory stays in use a little longer.
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
    }
#else
    (void)bytes;
    (void)upTo;
#endif
}
