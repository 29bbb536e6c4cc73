#pragma once
// One listing reads its phones one after another: each phone keeps its own
// limit, but never past what is left of the listing's one overall limit, so
// many slow phones cannot hold the command for minutes.
#include <algorithm>
#include <chrono>
#include <optional>

namespace tarnel::phones {

inline constexpr std::chrono::milliseconds kListingLimit{60000};

// The detail of a phone whose reading was ended, or never started, for want of time.
inline constexpr const char* kReadingTimedOut = "Reading timed out";
// The detail of a phone whose reader ended without an answer.
inline constexpr const char* kReadingFailed = "Reading failed";

class ListingTime {
 public:
  explicit ListingTime(std::chrono::milliseconds limit) : ends_(std::chrono::steady_clock::now() + limit) {}
  // The next phone's time; nothing once the listing's is spent.
  std::optional<std::chrono::milliseconds> next(std::chrono::milliseconds phone_limit) const {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(ends_ - std::chrono::steady_clock::now());
    if (left <= std::chrono::milliseconds(0)) return std::nullopt;
    return std::min(left, phone_limit);
  }

 private:
  std::chrono::steady_clock::time_point ends_;
};

}  // namespace tarnel::phones
