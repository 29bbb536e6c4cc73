/*
 * Declares the live reading taken from the shared state, and its fallback.
 */
#pragma once
#include <cstdint>
#include <string>

#include "core/live_state.h"
#include "json/json.h"

namespace tarnel::core {

Json live_stats(LiveState& state);
Json live_stats_fallback();

}  // namespace tarnel::core
