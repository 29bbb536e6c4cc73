/*
 * Gives the page one command, host.process.restart, which reports the environment's restart
 * failure text as its error.
 */
#include "host/process_plugin.h"

namespace tarnel::host {
namespace {

Result<Json> restart(const SortedJson&, const AppContext&, HostEnvironment& env) {
  if (auto failure = env.restart()) return Error{*failure};
  return Json(nullptr);
}

}  // namespace

Plugin process_plugin() { return {"process", {}, {{"host.process.restart", restart}}}; }

}  // namespace tarnel::host
