#include "engine/platform/StopSignals.h"

#include <csignal>

namespace engine {

namespace {

volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void onStopSignal(int signal) {
    g_stopSignal = signal;  // all a handler may safely do; the loop does the rest
}

}  // namespace

void installStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool stopRequested() {
    return g_stopSignal != 0;
}

int stopSignal() {
    return g_stopSignal;
}

}  // namespace engine
