/*
 * Answers each page call once: host-command names resolve or reject from their result, other names
 * go to the command table, and a throw or an unknown name rejects.
 */
#include "host/call_router.h"

#include <exception>
#include <string>

namespace tarnel::host {

void CallRouter::route(std::string_view name, std::string_view payload_json, core::ReplyPtr reply) {
  if (is_host_command_name(name)) {
    auto answer = call_host_command(host_commands_, context_, name, payload_json, env_);
    answer ? reply->resolve(std::move(*answer)) : reply->reject(answer.error());
    return;
  }
  try {
    // On true the handler owns the reply and answers it.
    if (core::invoke_handler(name, payload_json, reply, core_)) return;
  } catch (const std::exception& e) {
    reply->reject("command " + std::string(name) + " failed: " + e.what());
    return;
  }
  reply->reject("command " + std::string(name) + " not found");
}

}  // namespace tarnel::host
