// SIGTERM and SIGINT as a request to stop: a program's loop asks stopRequested() each turn and
// ends as it would when closed (logs flushed, stored state written), so `timeout`, a service
// manager or Ctrl+C stop a run promptly and cleanly, also one that never reads a window.
#pragma once

namespace engine {

/// Routes SIGTERM and SIGINT to the stop request from now on (again: nothing more).
void installStopSignals();
/// True once either signal came.
bool stopRequested();
/// The signal that asked to stop, or 0.
int stopSignal();

}  // namespace engine
