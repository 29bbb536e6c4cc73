/*
 * Reads per-interface byte counters from /proc/net/dev, one NetCounters for each interface line.
 */
#include "json/text.h"
#include "platform/linux/proc_files.h"
#include "platform/sysinfo.h"

namespace tarnel::platform {

using namespace linux_files;

std::vector<NetCounters> read_network(const SysRoots& roots) {
  std::vector<NetCounters> out;
  // Reused per thread, so each call does not need a fresh buffer.
  thread_local std::string text;
  if (!read_into((roots.proc / "net" / "dev").c_str(), text)) return out;
  text::for_each_line(text, [&](std::string_view line) {
    auto colon = line.find(':');
    if (colon == std::string_view::npos) return;  // the two header lines
    auto name = line.substr(0, colon);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    auto f = fields(line.substr(colon + 1));
    // After the colon, field 0 holds received bytes and field 8 transmitted bytes, after the eight
    // receive columns.
    if (name.empty() || f.size() < 9) return;
    NetCounters c;
    c.name.assign(name);
    c.received_bytes = to_u64(f[0]).value_or(0);
    c.transmitted_bytes = to_u64(f[8]).value_or(0);
    out.push_back(std::move(c));
  });
  return out;
}

}  // namespace tarnel::platform
