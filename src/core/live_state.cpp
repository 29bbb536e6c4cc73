/*
 * The previous sample time starts as the moment the state is constructed.
 */
#include "core/live_state.h"

namespace tarnel::core {

LiveState::LiveState() : previous_sample(std::chrono::steady_clock::now()) {}

}  // namespace tarnel::core
