#pragma once
// Crash history of the last 90 days from the event logs.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/json.h"

namespace tarnel::inspect {

extern const std::string kCrashScanScript;

struct CrashEvent {
  std::string kind;
  std::uint64_t at_ms = 0;
  std::optional<std::string> detail;
};
void to_json(Json& j, const CrashEvent& event);

struct CrashApp {
  std::string name;
  std::uint32_t count = 0;
};
void to_json(Json& j, const CrashApp& app);

struct CrashSummary {
  std::uint64_t days = 0;
  bool ok = false;
  std::optional<std::uint64_t> since_ms;
  std::uint32_t system = 0;
  std::optional<std::uint32_t> power, hw;
  std::uint32_t app = 0;
  std::vector<CrashEvent> recent;  // newest first
  std::vector<CrashApp> top_apps;
};
void to_json(Json& j, const CrashSummary& summary);

inline constexpr std::uint64_t kCrashWindowDays = 90;

// The script's output as printed; the failure record when it is not JSON.
CrashSummary read_crash_output(std::string_view output);

CrashSummary scan_crashes();
Json system_crashes();
Json system_crashes_fallback();

}  // namespace tarnel::inspect
