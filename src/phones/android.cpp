/*
 * Reads attached Android devices over adb into AndroidDevice records. A listing gives the serials.
 * Each ready device is read in a child reader with a deadline drawn from one listing budget.
 * read_android_device runs the shell queries in process through one Shell and fills names, build,
 * identifiers, memory, storage, battery and accounts.
 */
#include "phones/android.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "core/log.h"
#include "core/mask_serial.h"
#include "json/numbers.h"
#include "json/reply_text.h"
#include "json/text.h"
#include "phones/android_battery.h"
#include "phones/android_text.h"
#include "phones/device_bounds.h"
#include "phones/listing_time.h"
#include "phones/quest.h"
#include "phones/reader_process.h"

namespace tarnel::phones {
namespace {

constexpr const char* kBrandWords[] = {"galaxy", "pixel", "redmi",   "xiaomi", "poco",  "oppo",
                                       "vivo",   "realme", "oneplus", "nokia", "moto", "xperia",
                                       "honor",  "huawei", "nothing", "tecno"};

struct SamsungName {
  const char* code;
  const char* name;
};
constexpr SamsungName kSamsung[] = {
    {"S931", "Galaxy S25"},       {"S936", "Galaxy S25+"},      {"S938", "Galaxy S25 Ultra"},
    {"S937", "Galaxy S25 Edge"},  {"S921", "Galaxy S24"},       {"S926", "Galaxy S24+"},
    {"S928", "Galaxy S24 Ultra"}, {"S721", "Galaxy S24 FE"},    {"S911", "Galaxy S23"},
    {"S916", "Galaxy S23+"},      {"S918", "Galaxy S23 Ultra"}, {"S711", "Galaxy S23 FE"},
    {"S901", "Galaxy S22"},       {"S906", "Galaxy S22+"},      {"S908", "Galaxy S22 Ultra"},
    {"F966", "Galaxy Z Fold7"},   {"F766", "Galaxy Z Flip7"},   {"F956", "Galaxy Z Fold6"},
    {"F741", "Galaxy Z Flip6"},   {"F946", "Galaxy Z Fold5"},   {"F731", "Galaxy Z Flip5"},
    {"A566", "Galaxy A56"},       {"A366", "Galaxy A36"},       {"A556", "Galaxy A55"},
    {"A356", "Galaxy A35"},
};

constexpr double kMarketedGb[] = {1.5, 2, 3, 4, 6, 8, 10, 12, 16, 18, 24, 32};

// A market name wins. Next comes a device name starting with a brand word in any case, then a
// model code looked up in kSamsung.
std::optional<std::string> chosen_name(const std::string& model, const std::string& market,
                                       const std::string& device) {
  if (!market.empty()) return market;
  std::string lower = text::lower_unicode(device);
  for (const char* brand : kBrandWords)
    if (lower.starts_with(brand)) return device;
  std::string upper = text::upper_unicode(model);
  // "sm-s921u" upper-cases to "SM-S921U", and characters 3 to 6, "S921", form the table key.
  // Shorter models are never looked up.
  if (upper.starts_with("SM-") && upper.size() >= 7) {
    std::string_view code = std::string_view(upper).substr(3, 4);
    for (const auto& row : kSamsung)
      if (code == row.code) return std::string(row.name);
  }
  return std::nullopt;
}

std::string first_upper(const std::string& s) {
  if (s.empty()) return s;
  // Only the first character is upper-cased. Its mapping may be longer than the original, so the
  // rest is cut at the original character's byte length.
  std::size_t len = text::char_length(s, 0);
  return text::upper_unicode(s.substr(0, len)) + s.substr(len);
}

// The last 15 digits are the candidate; only a valid number counts.
std::optional<std::string> imei_candidate(const std::string& parcel) {
  std::string digits = imei_from_parcel(parcel);
  if (digits.size() > 15) digits = digits.substr(digits.size() - 15);
  if (!valid_imei(digits)) return std::nullopt;
  return digits;
}

std::vector<std::string> read_imeis(const Shell& shell) {
  std::vector<std::string> out;
  auto slot = [&](int n) {
    return imei_candidate(shell("service call iphonesubinfo 4 i32 " + std::to_string(n) + " s16 com.android.shell"));
  };
  auto first = slot(0);
  if (first) out.push_back(*first);
  auto second = slot(1);
  // A second slot reporting the same number as the first is not listed twice.
  if (second && second != first) out.push_back(*second);
  // The single-slot call is tried only when neither slot gave a valid number.
  if (out.empty()) {
    if (auto fallback = imei_candidate(shell("service call iphonesubinfo 1 s16 com.android.shell")))
      out.push_back(*fallback);
  }
  return out;
}

std::string wifi_mac_from(std::string_view output) {
  std::size_t start = 0;
  for (std::size_t i = 0; i <= output.size();) {
    std::size_t len = i < output.size() ? text::char_length(output, i) : 0;
    // Pieces end at ',' and '=' and at any character that trims to empty, which is Unicode white
    // space. The i == size pass closes the last piece.
    bool cut = i == output.size() || output[i] == ',' || output[i] == '=' ||
               text::trim(output.substr(i, len)).empty();
    if (cut) {
      // The first piece valid_mac accepts is returned as valid_mac gives it. With none, the result
      // is empty.
      if (auto mac = valid_mac(output.substr(start, i - start))) return *mac;
      start = i + len;
    }
    if (i == output.size()) break;
    i += len;
  }
  return {};
}

std::uint32_t count_lines_with(std::string_view output, std::string_view needle) {
  std::uint32_t n = 0;
  text::for_each_line(output, [&](std::string_view line) {
    if (line.find(needle) != std::string_view::npos) ++n;
  });
  return n;
}

// The first `count` lines; a flood of lines after them costs nothing.
std::vector<std::string_view> first_lines(std::string_view output, std::size_t count) {
  std::vector<std::string_view> out;
  text::for_each_line(output, [&](std::string_view line) {
    out.push_back(line);
    return out.size() < count;
  });
  return out;
}

}  // namespace

std::string display_name(const std::string& manufacturer, const std::string& model, const std::string& market_name,
                         const std::string& device_name) {
  auto name = chosen_name(model, market_name, device_name);
  if (name && model.empty()) return *name;
  // A name that equals the model apart from ASCII case would repeat it, so it falls through to
  // manufacturer and model.
  if (name && !text::iequals_ascii(*name, model)) return *name + " (" + model + ")";
  // Trimming drops the joining space when the manufacturer or the model is empty.
  return std::string(text::trim(first_upper(manufacturer) + " " + model));
}

std::optional<double> ram_gb_from(std::string_view meminfo) {
  auto value = value_after_key(meminfo, "MemTotal");
  if (!value) return std::nullopt;
  std::string_view v = *value;
  while (v.ends_with("kB")) v.remove_suffix(2);
  auto kib = parse_number(std::string(text::trim(v)));
  if (!kib) return std::nullopt;
  double bytes = *kib * 1024;
  // Bytes are floored and kept within 0 to 2^64 - 1; a value that is not positive becomes 0.
  double whole = !(bytes > 0) ? 0 : bytes >= 18446744073709551616.0 ? 18446744073709551615.0 : std::floor(bytes);
  double gib = whole / 1073741824.0;
  if (gib <= 1) return 1;
  // Rounds up to a marketed size. MemTotal 7800000 kB is 7987200000 bytes, or 7.44 GiB, which
  // gives 8. Up to 1 GiB gives 1, and beyond 32 gives the whole GiB rounded up.
  for (double size : kMarketedGb)
    if (size >= gib) return size;
  return std::ceil(gib);
}

StorageSizes storage_from(std::string_view df) {
  // Only the header line and the first data row are taken, however long the output.
  auto rows = first_lines(df, 2);
  if (rows.size() < 2) return {};
  auto cols = text::words(rows[1]);
  if (cols.size() < 4) return {};
  auto gb = [](std::string_view col) -> std::optional<double> {
    auto kib = json::parse_strict_decimal(col);
    if (!kib) return std::nullopt;
    return json::round1(*kib * 1024 / 1e9);
  };
  // In df -k output, column 1 is the size in 1K blocks and column 3 the space available. 117000000
  // becomes 119808000000 bytes, reported as 119.8 decimal GB.
  return {gb(cols[1]), gb(cols[3])};
}

std::vector<AndroidDevice> devices_from_listing(std::string_view listing,
                                                const std::function<AndroidDevice(const std::string&)>& read) {
  std::vector<AndroidDevice> out;
  bool header = true;
  text::for_each_line(listing, [&](std::string_view row) {
    if (std::exchange(header, false)) return true;
    auto w = text::words(row);
    // Emulators and rows with fewer than two words are left out.
    if (w.size() < 2 || w[0].starts_with("emulator-")) return true;
    std::string serial = device_text(w[0]);
    if (w[1] == "device") {
      out.push_back(read(serial));
    } else {
      // Any state but "device" and "unauthorized" is reported as offline.
      out.push_back(serial_only(serial, w[1] == "unauthorized" ? "unauthorized" : "offline"));
    }
    // Reading stops once kMaxDevices entries are held, unread entries included.
    return out.size() < kMaxDevices;
  });
  return out;
}

AndroidDevice read_android_device(const Shell& shell, const std::string& serial) {
  AndroidDevice d;
  d.serial = serial;
  // Every query goes through the same Shell. Once its device time is spent, later queries answer
  // empty and their fields are read from empty text.
  auto manufacturer = adb_getprop(shell, "ro.product.manufacturer");
  auto model = adb_getprop(shell, "ro.product.model");
  d.model_code = model;
  auto market = adb_getprop(shell, "ro.product.marketname");
  std::string device_name = device_text(text::trim(shell("settings get global device_name")));
  d.model_name = display_name(manufacturer, model, market, device_name);

  auto release = adb_getprop(shell, "ro.build.version.release");
  auto sdk = adb_getprop(shell, "ro.build.version.sdk");
  if (!release.empty()) d.android = "Android " + release + " (API " + sdk + ")";
  d.security_patch = adb_getprop(shell, "ro.build.version.security_patch");
  auto hardware_serial = adb_getprop(shell, "ro.serialno");
  // The masked form is set only when ro.serialno is non-empty; ids.serial takes the raw value
  // either way.
  if (!hardware_serial.empty()) d.serial_masked = core::mask_serial(hardware_serial);
  d.ids.serial = hardware_serial;

  d.ids.imei = read_imeis(shell);
  d.ids.wifi_mac = wifi_mac_from(shell("dumpsys wifi | grep -i -m5 factory"));
  d.ids.bt_mac = valid_mac(shell("settings get secure bluetooth_address")).value_or("");
  auto sku = adb_getprop(shell, "ro.boot.hardware.sku");
  // Without a SKU property, the model code is used as the model number.
  d.ids.model_number = sku.empty() ? model : sku;

  // For headset makers, read_headset fills extra fields of the same record.
  if (is_headset_maker(manufacturer)) read_headset(shell, model, release, d);

  d.ram_gb = ram_gb_from(shell("cat /proc/meminfo"));
  auto storage = storage_from(shell("df -k /data"));
  d.storage_gb = storage.total_gb;
  d.storage_free_gb = storage.free_gb;
  d.battery = read_android_battery(shell);

  auto accounts = shell("dumpsys account | grep -E 'Account \\{name='");
  // Both counts come from one query, each account line matched on its type suffix.
  d.google_accounts = count_lines_with(accounts, "type=com.google}");
  d.samsung_accounts = count_lines_with(accounts, "type=com.osp.app.signin}");
  return d;
}

namespace {

// Beyond a day a limit is no limit; keeps the clock arithmetic finite.
std::chrono::seconds capped_secs(std::uint64_t secs) { return std::chrono::seconds(std::min<std::uint64_t>(secs, 86400)); }

AndroidDevice not_read(const std::string& serial, const char* detail) {
  core::log_failure("android_devices", detail);
  AndroidDevice d = serial_only(serial, "error");
  d.detail = detail;
  return d;
}

AndroidDevice read_in_reader(const std::string& adb, const std::string& serial, const AdbLimits& limits,
                             std::chrono::milliseconds deadline) {
  auto reading = read_in_child({kAndroidDeviceRequest, adb, serial, std::to_string(limits.shell_secs),
                                std::to_string(limits.device_secs)},
                               deadline);
  // A reader that gave no answer becomes an error entry, with its detail telling a timeout from a
  // failure.
  if (!reading.answer) return not_read(serial, reading.timed_out ? kReadingTimedOut : kReadingFailed);
  AndroidDevice d = android_device_from(*reading.answer);
  d.serial = serial;
  return d;
}

}  // namespace

std::vector<AndroidDevice> read_android_devices(const AdbSearch& search, const AdbLimits& limits) {
  auto adb = find_adb(search, limits);
  // Without adb the list holds one entry with an empty serial and state "no_adb".
  if (!adb) return {serial_only("", "no_adb")};
  auto listing = run_adb(*adb, {"devices"}, limits.list_secs);
  // One ListingTime spans the whole listing. Each device asks it for a deadline of its capped
  // device time plus kReaderGrace.
  const ListingTime time(capped_secs(limits.listing_secs));
  return devices_from_listing(listing, [&](const std::string& serial) {
    auto deadline = time.next(capped_secs(limits.device_secs) + kReaderGrace);
    // When next gives no deadline, the device is reported as timed out without starting a reader.
    return deadline ? read_in_reader(*adb, serial, limits, *deadline) : not_read(serial, kReadingTimedOut);
  });
}

AndroidDevice read_android_device_here(const std::string& adb, const std::string& serial, const AdbLimits& limits) {
  // Runs the queries in this process, with no child reader and no listing deadline.
  return read_android_device(adb_shell(adb, serial, limits), serial);
}

Json android_devices() {
  Json list = Json::array();
  for (const auto& d : read_android_devices()) list.push_back(Json(SortedJson(d)));
  return list;
}

}  // namespace tarnel::phones
