#pragma once
// Percent-escapes in an address decoded, as a server reads them.
#include <optional>
#include <string>
#include <string_view>

namespace tarnel::host {

// Nothing when an escape is malformed, or decodes to NUL or one of `refused`.
std::optional<std::string> percent_decoded(std::string_view text, std::string_view refused = {});

}  // namespace tarnel::host
