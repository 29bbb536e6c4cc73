#pragma once
// The update manifest at the configured endpoint:
//   {"version": "0.4.0", "notes": "...", "pub_date": "2025-05-01T10:00:00Z",
//    "platforms": {"linux-x86_64": {"url": "https://...", "signature": "<Base64 of the .minisig file>"}}}
// notes and pub_date may be missing; the other members are required.
#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"

namespace tarnel::update {

struct Manifest {
  std::string version;
  std::optional<std::string> notes;
  std::optional<std::string> pub_date;
  std::string url;        // the download for the target asked for
  std::string signature;  // its wrapped minisign signature
};

// The manifest's entry for `target` (as "linux-x86_64"), or why there is none.
Result<Manifest> read_manifest(std::string_view text, std::string_view target);

}  // namespace tarnel::update
