#pragma once
// Sends each call from the page to the host's commands or the command table,
// so that every call is answered exactly once.
#include <string_view>

#include "core/commands.h"
#include "host/app_context.h"
#include "host/host_commands.h"

namespace tarnel::host {

class CallRouter {
 public:
  CallRouter(const AppContext& context, const HostCommandTable& host_commands, core::CommandContext& core,
             HostEnvironment& env)
      : context_(context), host_commands_(host_commands), core_(core), env_(env) {}

  // On the main thread; a task's reply may come later from any thread.
  void route(std::string_view name, std::string_view payload_json, core::ReplyPtr reply);

 private:
  const AppContext& context_;
  const HostCommandTable& host_commands_;
  core::CommandContext& core_;
  HostEnvironment& env_;
};

}  // namespace tarnel::host
