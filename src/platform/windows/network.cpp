/*
 * Reads per-interface byte counters from GetIfTable2, naming each interface by its alias and
 * skipping filter interfaces and nameless ones; the table is freed with FreeMibTable after the
 * copy, and a failed call gives an empty list.
 */
#include <winsock2.h>
#include <windows.h>

#include <ws2ipdef.h>
#include <iphlpapi.h>
#include <netioapi.h>

#include "platform/sysinfo.h"
#include "platform/windows/wide.h"

namespace tarnel::platform {

std::vector<NetCounters> read_network(const SysRoots&) {
  std::vector<NetCounters> out;
  MIB_IF_TABLE2* table = nullptr;
  if (::GetIfTable2(&table) != NO_ERROR || !table) return out;
  for (ULONG i = 0; i < table->NumEntries; ++i) {
    const MIB_IF_ROW2& row = table->Table[i];
    // Filter drivers show each adapter again under a longer name.
    if (row.InterfaceAndOperStatusFlags.FilterInterface) continue;
    NetCounters c;
    c.name = windows::narrow(row.Alias);
    if (c.name.empty()) continue;
    c.received_bytes = row.InOctets;
    c.transmitted_bytes = row.OutOctets;
    out.push_back(std::move(c));
  }
  ::FreeMibTable(table);
  return out;
}

}  // namespace tarnel::platform
