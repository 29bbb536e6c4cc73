#pragma once
// The masked form of a serial number that the summary and the readers show.
#include <string>
#include <string_view>

namespace tarnel::core {

// Trimmed; 8 or more characters keep the first 4 and last 3 around four
// bullets, shorter ones become one bullet per character.
std::string mask_serial(std::string_view serial);

}  // namespace tarnel::core
