// Cache hints for passes over a crowd of heap objects: a pass asks for the objects a few
// places ahead, so that its waits for memory overlap instead of following one another.
#pragma once

#include <cstddef>

namespace engine {

/// Asks for the cache lines of `bytes` bytes from `from`. Only a hint: reads nothing, so any
/// address will do.
inline void prefetchLines(const void* from, std::size_t bytes) {
    const char* at = static_cast<const char*>(from);
    for (const char* end = at + bytes; at < end; at += 64) {
        __builtin_prefetch(at);
    }
}

}  // namespace engine
