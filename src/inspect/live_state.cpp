/*
 * Builds the shared live state and takes the first readings later samples measure against.
 */
#include "inspect/live_state.h"

namespace tarnel::inspect {

LiveState::LiveState(platform::SysRoots r)
    : roots(r), processors(r), processes(r), network(r) {
  processors.refresh();
  network.refresh();
  previous_sample = std::chrono::steady_clock::now();
}

}  // namespace tarnel::inspect
