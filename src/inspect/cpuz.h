#pragma once
// Processor, main board and memory details.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json/json.h"

namespace tarnel::inspect {

extern const std::string kCpuzScript;

struct CpuzInfo {
  std::string arch;
  std::optional<std::string> vendor;
  std::optional<std::uint32_t> cores, threads, base_mhz, l2_kb, l3_kb;
  std::optional<std::string> board_maker, board_model, board_version;
  std::optional<std::string> ram_type, ram_maker;
  std::optional<std::uint32_t> ram_speed, ram_slots, ram_slots_used, ram_max_gb;
};
void to_json(Json& j, const CpuzInfo& info);

// The script's output as printed; the failure record when it is not JSON.
CpuzInfo read_cpuz_output(std::string_view output);

CpuzInfo collect_cpuz_info();
Json cpuz_info();
Json cpuz_info_fallback();

}  // namespace tarnel::inspect
