#pragma once
// Every name the page can call: the front end's commands and the host's
// own, each with where it runs, its fallback, its argument reading and, for
// host rows, the permission it needs.
#include <span>
#include <string_view>
#include <vector>

#include "app/host_environment.h"
#include "core/dispatch.h"
#include "core/reply.h"
#include "inspect/live_state.h"

namespace tarnel::app {

class CommandTable {
 public:
  // Both must outlive the table.
  CommandTable(inspect::LiveState& live, HostEnvironment& host);

  // False only when the name is none of the table's; the call is then left
  // for the caller to reject. On the main thread; a task answers later from
  // a worker.
  bool invoke_handler(std::string_view name, std::string_view payload_json, const core::ReplyPtr& reply);

  // invoke_handler, with an unknown name rejected as the framework does.
  void invoke(std::string_view name, std::string_view payload_json, const core::ReplyPtr& reply);

  std::span<const core::CommandRow> rows() const { return rows_; }

 private:
  std::vector<core::CommandRow> rows_;
  HostEnvironment& host_;
};

// The front end's commands alone, without host rows.
std::vector<core::CommandRow> front_end_commands(inspect::LiveState& live);
std::vector<core::CommandRow> host_commands(HostEnvironment& host);

}  // namespace tarnel::app
