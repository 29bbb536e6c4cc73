/*
 * Derives Windows version texts from registry figures. It gives the product name, corrected to
 * Windows 11 when the build number is 22000 or above, or else a short form of major version and
 * build.
 */
#include "platform/windows_rules/windows_version.h"

#include <charconv>

namespace tarnel::platform {

static constexpr std::uint64_t kWindows11Build = 22000;

static bool is_windows11_build(const std::optional<std::string>& build) {
  if (!build) return false;
  std::uint64_t n = 0;
  auto [p, ec] = std::from_chars(build->data(), build->data() + build->size(), n);
  // The whole text must be digits: a build of 22631.1, or an empty one, counts as not Windows 11.
  return ec == std::errc() && p == build->data() + build->size() && n >= kWindows11Build;
}

std::optional<std::string> windows_long_name(const std::optional<std::string>& product_name,
                                             const std::optional<std::string>& build_number) {
  if (!product_name) return std::nullopt;
  std::string name = *product_name;
  if (!is_windows11_build(build_number)) return name;
  // The registry still calls Windows 11 "Windows 10".
  const std::string from = "Windows 10 ", to = "Windows 11 ";
  // Both texts have the same length, so the search resumes just past each replacement: Windows 10
  // Pro becomes Windows 11 Pro.
  for (std::size_t at = name.find(from); at != std::string::npos; at = name.find(from, at + to.size()))
    name.replace(at, from.size(), to);
  return name;
}

std::string windows_short_version(const std::optional<std::uint32_t>& major_version,
                                  const std::optional<std::string>& build_number) {
  std::optional<std::uint32_t> major = is_windows11_build(build_number) ? 11 : major_version;
  std::string build = build_number.value_or("");
  std::string version = major ? std::to_string(*major) : "";
  if (build.empty()) return version;
  // Major 10 with build 19045 gives 10 (19045); no build gives 10; no major gives the build alone;
  // neither gives an empty string.
  return version.empty() ? build : version + " (" + build + ")";
}

std::string windows_os_version(const std::optional<std::string>& product_name,
                               const std::optional<std::uint32_t>& major_version,
                               const std::optional<std::string>& build_number) {
  if (auto name = windows_long_name(product_name, build_number)) return *name;
  return windows_short_version(major_version, build_number);
}

}  // namespace tarnel::platform
