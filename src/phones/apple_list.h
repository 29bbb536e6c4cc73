#pragma once
// The USB multiplexing daemon's device list, read in a reader process: the
// library may take a flood of a list to the last byte, so only the few UDIDs
// we use come back to the program.
#include <chrono>
#include <string>
#include <vector>

#include "json/json.h"

namespace tarnel::phones {

struct AppleList {
  bool reachable = true;               // false: the daemon cannot be reached at all
  bool listed = false;                 // the list was had
  std::vector<std::string> to_read;    // what ios_devices reads (udids_to_read)
  std::vector<std::string> usb;        // what the cable watcher shows (usb_udids_of)
};

// The reader's side: one list request, bounded by `limit`.
AppleList apple_list_here(std::chrono::milliseconds limit);
void to_json(SortedJson& j, const AppleList& list);

// The program's side. A reader that fails or is ended answers a daemon that
// is there without a list.
AppleList read_apple_list(std::chrono::milliseconds limit);

}  // namespace tarnel::phones
