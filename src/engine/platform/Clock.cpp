/*
 * Reads std::chrono::steady_clock as fractional seconds and hands out one shared instance.
 */
#include "engine/platform/Clock.h"

#include <chrono>

namespace engine {

double SteadyClock::now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

Clock& steadyClock() {
    static SteadyClock clock;
    return clock;
}

}  // namespace engine
