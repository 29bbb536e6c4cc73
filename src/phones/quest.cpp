/*
 * Fills an Android device record for a Meta or Oculus headset from shell output: its display name,
 * its Horizon OS major version and its hand controllers. read_headset runs the two shell queries
 * and parses them with horizon_from and controllers_from. It sets device.android to the Horizon
 * line only when a version was found.
 */
#include "phones/quest.h"

#include <algorithm>

#include "json/numbers.h"
#include "json/text.h"
#include "phones/android_text.h"
#include "phones/device_bounds.h"

namespace tarnel::phones {

bool is_headset_maker(std::string_view manufacturer) {
  return text::iequals_ascii(manufacturer, "meta") || text::iequals_ascii(manufacturer, "oculus");
}

std::string headset_name(std::string_view model) {
  while (model.starts_with("Meta ")) model.remove_prefix(5);
  while (model.starts_with("Oculus ")) model.remove_prefix(7);
  return "Meta " + std::string(model);
}

std::string horizon_from(std::string_view v) {
  auto eq = v.find('=');
  if (eq == std::string_view::npos) return {};
  auto rest = v.substr(eq + 1);
  // Takes the text after the first '=', up to any second '=', trims it and cuts it at the first
  // dot: "x=52.0.0" gives "52", which becomes "v52".
  auto major = text::trim(rest.substr(0, rest.find('=')));
  major = major.substr(0, major.find('.'));
  if (major.empty()) return {};
  for (char c : major)
    if (c < '0' || c > '9') return {};
  return device_text("v" + std::string(major));
}

std::vector<HeadsetController> controllers_from(std::string_view listing) {
  std::vector<HeadsetController> found;
  text::for_each_line(listing, [&](std::string_view line) {
    auto side = line_field(line, "Type");
    if (!side) return true;
    HeadsetController c;
    c.side = text::lower_unicode(*side);
    if (c.side != "left" && c.side != "right") return true;
    c.serial = device_text(line_field(line, "Serial Number").value_or(""));
    if (auto battery = line_field(line, "Battery")) {
      std::string_view b = *battery;
      while (b.ends_with('%')) b.remove_suffix(1);
      c.battery_pct = json::parse_strict_decimal_f32(text::trim(b));
    }
    c.firmware = device_text(line_field(line, "Firmware").value_or(""));
    c.connected = line_field(line, "ExternalStatus").value_or("").starts_with("CONNECTED");
    found.push_back(std::move(c));
    return found.size() < kMaxControllers;
  });
  if (found.size() < 2) return found;
  // The stable sort by side puts "left" before "right" and keeps line order within each side. A
  // controller whose serial repeats the one just kept is then dropped, so two "left" lines with
  // the same serial give one entry.
  std::stable_sort(found.begin(), found.end(),
                   [](const HeadsetController& a, const HeadsetController& b) { return a.side < b.side; });
  std::vector<HeadsetController> out;
  for (auto& c : found) {
    if (!out.empty() && out.back().serial == c.serial) continue;
    out.push_back(std::move(c));
  }
  return out;
}

void read_headset(const Shell& shell, const std::string& model, const std::string& release, AndroidDevice& device) {
  device.model_name = headset_name(model);
  HeadsetInfo info;
  info.horizon = horizon_from(shell(kHorizonVersion));
  info.controllers = controllers_from(shell(kPairedControllers));
  if (!info.horizon.empty()) device.android = "Horizon OS " + info.horizon + " \xC2\xB7 Android " + release;
  device.vr = std::move(info);
}

}  // namespace tarnel::phones
