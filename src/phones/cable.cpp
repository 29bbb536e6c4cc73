/*
 * Lists the devices that are on a cable, for the watcher. iPhone and iPad UDIDs come from the
 * Apple list reader, and Android serials come from "adb devices -l" when adb can be found. Each
 * device becomes a CableDevice with an "ios:" or "and:" id, a name and a kind. Each source is
 * capped at kMaxDevices entries.
 */
#include "phones/cable.h"

#include <utility>

#include "json/text.h"
#include "phones/apple_list.h"
#include "phones/device_bounds.h"

namespace tarnel::phones {

void to_json(SortedJson& j, const CableDevice& d) {
  j = SortedJson::object();
  j["id"] = d.id;
  j["kind"] = d.kind;
  j["name"] = d.name;
}

std::vector<std::string> usb_udids(std::chrono::milliseconds daemon_limit) {
  return read_apple_list(daemon_limit).usb;
}

std::vector<std::string> usb_udids_of(const std::vector<MuxEntry>& entries) {
  std::vector<std::string> out;
  for (const auto& e : entries) {
    if (out.size() == kMaxDevices) break;
    if (e.usb) out.push_back(e.udid);
  }
  return out;
}

std::vector<AdbEntry> adb_device_lines(std::string_view listing) {
  std::vector<AdbEntry> out;
  bool header = true;
  text::for_each_line(listing, [&](std::string_view row) {
    // std::exchange returns the old value, so only the first line, the listing's header, is
    // skipped.
    if (std::exchange(header, false)) return true;
    auto w = text::words(row);
    // Blank rows and serials that begin with "emulator-" are left out.
    if (w.empty() || w[0].starts_with("emulator-")) return true;
    AdbEntry e;
    e.serial = device_text(w[0]);
    e.name = "Android";
    for (auto word : w) {
      // "model:Pixel_7" gives the name "Pixel 7". A row with no model word keeps the name
      // "Android".
      if (word.size() < 6 || !word.starts_with("model:")) continue;
      e.name = device_text(word.substr(6));
      for (char& c : e.name)
        if (c == '_') c = ' ';
      break;
    }
    // "model:Quest_3" becomes "Quest 3", and then "Meta Quest 3", which is marked as a headset and
    // so gets the kind "vr".
    if (e.name.find("Quest") != std::string::npos) {
      e.name = "Meta " + e.name;
      e.headset = true;
    }
    out.push_back(std::move(e));
    // The callback answers false once kMaxDevices entries are held.
    return out.size() < kMaxDevices;
  });
  return out;
}

std::vector<CableDevice> peek_cable(std::chrono::milliseconds daemon_limit, const AdbSearch& search,
                                    const AdbLimits& limits) {
  std::vector<CableDevice> out;
  for (auto& udid : usb_udids(daemon_limit)) out.push_back({"ios:" + udid, "iPhone / iPad", "ios"});
  if (auto adb = find_adb(search, limits)) {
    for (auto& e : adb_device_lines(run_adb(*adb, {"devices", "-l"}, limits.list_secs)))
      out.push_back({"and:" + e.serial, e.name, e.headset ? "vr" : "android"});
  }
  return out;
}

Json cable_peek() {
  Json list = Json::array();
  // Each record is built as a SortedJson first, so the keys come out in the same order as in the
  // other records.
  for (const auto& d : peek_cable(kDaemonRequestLimit, {}, {})) list.push_back(Json(SortedJson(d)));
  return list;
}

Json phone_keys(const std::string&) { return Json::array(); }

Json phone_vibrate() { return false; }

}  // namespace tarnel::phones
