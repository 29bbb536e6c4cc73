/*
 * Keeps each network interface's current and previous counters. refresh reads the system's
 * counters, and refresh_from rebuilds the list in the newly reported order, matching old entries
 * by name.
 */
#include "platform/sysinfo.h"

namespace tarnel::platform {

NetworkList::NetworkList(SysRoots roots) : roots_(std::move(roots)) {}

void NetworkList::refresh() { refresh_from(read_network(roots_)); }

void NetworkList::refresh_from(const std::vector<NetCounters>& current) {
  std::vector<NetInterface> next;
  next.reserve(current.size());
  for (const auto& c : current) {
    // A new interface starts with previous equal to now, so its first difference is zero.
    NetInterface i{c.name, c, c};
    for (const auto& old : interfaces_) {
      if (old.name == c.name) {
        i.previous = old.now;
        break;
      }
    }
    next.push_back(std::move(i));
  }
  interfaces_ = std::move(next);
}

}  // namespace tarnel::platform
