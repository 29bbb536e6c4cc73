#pragma once
// Whether a processor, judged by its name, is of a generation Windows 11 takes.
#include <optional>
#include <string>
#include <string_view>

namespace tarnel::inspect {

// Nothing when the name does not tell the generation.
std::optional<bool> win11_cpu_supported(std::string_view processor_name);

// The ASCII digits at the start of the text, up to the first other character.
std::string leading_digits(std::string_view s);

}  // namespace tarnel::inspect
