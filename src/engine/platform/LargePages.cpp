#include "engine/platform/LargePages.h"

#include <cstddef>
#include <cstdint>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || \
    __has_feature(thread_sanitizer)
#define TD_OTHER_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TD_OTHER_ALLOCATOR 1
#endif

#if defined(__linux__) && defined(__GLIBC__) && !defined(TD_OTHER_ALLOCATOR)
#define TD_LARGE_PAGE_HEAP 1
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#endif

namespace engine {

namespace {

#ifdef TD_LARGE_PAGE_HEAP
constexpr std::size_t kLargePage = std::size_t(2) << 20;
// Address space, not memory: pages are backed only once the allocator hands them out.
constexpr std::size_t kReserve = std::size_t(256) << 20;
constexpr std::size_t kStep = std::size_t(1) << 20;  // below the mmap threshold set below
constexpr int kMostSteps = 64;
constexpr int kDefaultTopPad = 128 * 1024;

char* alignUp(char* p) {
    auto v = reinterpret_cast<std::uintptr_t>(p);
    return reinterpret_cast<char*>((v + kLargePage - 1) & ~(kLargePage - 1));
}
char* alignDown(char* p) {
    auto v = reinterpret_cast<std::uintptr_t>(p);
    return reinterpret_cast<char*>(v & ~(kLargePage - 1));
}

bool reserve() {
    // Keep the reserve: the allocator gives the top of its heap back to the system only past
    // twice the reserve. Blocks up to 4 MB come from the heap too (fixing any of these
    // settings fixes glibc's otherwise sliding mmap threshold; 4 MB is within its range).
    if (mallopt(M_TRIM_THRESHOLD, int(2 * kReserve)) != 1 ||
        mallopt(M_MMAP_THRESHOLD, 4 << 20) != 1 || mallopt(M_TOP_PAD, int(kReserve)) != 1) {
        return false;
    }
    // The next growth of the heap takes the reserve at once (the top pad); taking blocks
    // until the break moves makes it happen now, and giving them back leaves it all free.
    char* const start = static_cast<char*>(sbrk(0));
    void* taken[kMostSteps] = {};
    int count = 0;
    while (count < kMostSteps && static_cast<char*>(sbrk(0)) == start) {
        taken[count] = std::malloc(kStep);
        if (!taken[count]) {
            break;
        }
        ++count;
    }
    char* const end = static_cast<char*>(sbrk(0));
    for (int i = 0; i < count; ++i) {
        std::free(taken[i]);
    }
    mallopt(M_TOP_PAD, kDefaultTopPad);
    char* const from = alignUp(start);
    char* const to = alignDown(end);
    if (end == start || to <= from) {
        return false;
    }
    return madvise(from, std::size_t(to - from), MADV_HUGEPAGE) == 0;
}
#endif

}  // namespace

bool reserveLargePageHeap() {
#ifdef TD_LARGE_PAGE_HEAP
    static const bool reserved = reserve();
    return reserved;
#else
    return false;
#endif
}

}  // namespace engine
