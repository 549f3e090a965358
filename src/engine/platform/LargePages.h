// Large memory pages for the heap. A battle's crowd keeps its units' nodes, skeletons, skills
// and states spread over tens of megabytes, and every frame touches some of each unit: with
// the processor's ordinary 4 KB pages the address translations alone no longer fit its
// translation cache at a few thousand units, and every frame pays a table walk for most units.
// With 2 MB pages a whole crowd needs a few dozen translations.
#pragma once

namespace engine {

/// Once per process (later calls answer as the first): grows the heap by a reserve that the
/// allocator keeps, and asks the system to back it with large pages. True when the system
/// took the request; false where it cannot (other allocators, sanitizers, no large pages),
/// which changes nothing else. The Director calls it when it is first made.
bool reserveLargePageHeap();

}  // namespace engine
