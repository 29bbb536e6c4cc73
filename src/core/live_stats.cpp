/*
 * Both the reading and its fallback answer an empty JSON object, and the state is left as it is.
 */
#include "core/live_stats.h"

namespace tarnel::core {

Json live_stats(LiveState&) { return Json::object(); }

Json live_stats_fallback() { return Json::object(); }

}  // namespace tarnel::core
