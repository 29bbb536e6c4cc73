#include "phones/ios_device.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>

#include <libimobiledevice/diagnostics_relay.h>
#include <libimobiledevice/libimobiledevice.h>
#include <libimobiledevice/lockdown.h>
#include <usbmuxd.h>

#include "core/mask_serial.h"
#include "json/reply_text.h"
#include "json/text.h"
#include "phones/apple_models.h"
#include "phones/apple_mux.h"
#include "phones/call_thread.h"
#include "phones/listing_time.h"
#include "phones/plist_read.h"

namespace tarnel::phones {
namespace {

// What one device's exchanges hold; made, used and freed on the call thread.
struct Session {
  idevice_t device = nullptr;
  lockdownd_client_t lockdown = nullptr;
  diagnostics_relay_client_t diagnostics = nullptr;

  Session() = default;
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session() {
    close_diagnostics();
    if (lockdown) lockdownd_client_free(lockdown);
    if (device) idevice_free(device);
  }
  void close_diagnostics() {
    if (diagnostics) diagnostics_relay_client_free(diagnostics);
    diagnostics = nullptr;
  }
};
using SessionPtr = std::shared_ptr<Session>;

const char* device_error_text(idevice_error_t e) {
  switch (e) {
    case IDEVICE_E_INVALID_ARG: return "Invalid argument";
    case IDEVICE_E_NO_DEVICE: return "No device found";
    case IDEVICE_E_NOT_ENOUGH_DATA: return "Not enough data";
    case IDEVICE_E_SSL_ERROR: return "SSL error";
    case IDEVICE_E_TIMEOUT: return "Timeout";
    default: return "Unknown error";
  }
}

// One device's time: each request keeps its own limit, but never past what
// is left of the device's whole reading.
class DeviceTime {
 public:
  explicit DeviceTime(const IosLimits& limits)
      : request_(limits.device), ends_(std::chrono::steady_clock::now() + limits.per_device) {}
  std::chrono::milliseconds next() const { return next(request_); }
  std::chrono::milliseconds next(std::chrono::milliseconds limit) const {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(ends_ - std::chrono::steady_clock::now());
    return std::clamp(left, std::chrono::milliseconds(0), limit);
  }

 private:
  std::chrono::milliseconds request_;
  std::chrono::steady_clock::time_point ends_;
};

// The device handle and the lockdown client, without the handshake that
// would start pairing; the failure's description when either fails.
std::optional<std::string> connect(CallThread& t, const SessionPtr& s, const std::string& udid,
                                   const DeviceTime& time) {
  auto failure = t.ask<std::string>(
      [s, udid]() -> std::string {
        idevice_error_t de = idevice_new_with_options(&s->device, udid.c_str(), IDEVICE_LOOKUP_USBMUX);
        if (de != IDEVICE_E_SUCCESS) {
          s->device = nullptr;
          return device_error_text(de);
        }
        lockdownd_error_t le = lockdownd_client_new(s->device, &s->lockdown, kClientLabel);
        if (le != LOCKDOWN_E_SUCCESS) {
          s->lockdown = nullptr;
          const char* text = lockdownd_strerror(le);
          return text && *text ? text : "Unknown error";
        }
        return {};
      },
      time.next());
  if (!failure) return kReadingTimedOut;
  if (failure->empty()) return std::nullopt;
  return failure;
}

// The HostID of the pairing record the daemon holds for the device.
std::optional<std::string> host_id(CallThread& t, const std::string& udid, std::chrono::milliseconds limit) {
  auto id = t.ask<std::optional<std::string>>(
      [udid]() -> std::optional<std::string> {
        char* data = nullptr;
        std::uint32_t size = 0;
        if (usbmuxd_read_pair_record(udid.c_str(), &data, &size) != 0 || !data) {
          std::free(data);
          return std::nullopt;
        }
        Plist record = plist_parse(data, size);
        std::free(data);
        return plist_text(plist_item(record.get(), "HostID"));
      },
      limit);
  if (!id || !*id || (*id)->empty()) return std::nullopt;
  return **id;
}

// The library lets a session's TLS go above 1.0 only for a device whose
// version it learnt in its handshake, from iOS 10 on. From iOS 7 on, with the
// pairing record there, that handshake neither validates nor starts pairing.
bool handshake_never_pairs(const std::string& product_version) {
  int major = 0, minor = 0;
  return std::sscanf(product_version.c_str(), "%d.%d", &major, &minor) == 2 && major >= 10;
}

// Whether the device took the session; nothing when it did not answer in time.
std::optional<bool> start_session(CallThread& t, const SessionPtr& s, const std::string& host,
                                  const DeviceTime& time) {
  return t.ask<bool>(
      [s, host] { return lockdownd_start_session(s->lockdown, host.c_str(), nullptr, nullptr) == LOCKDOWN_E_SUCCESS; },
      time.next());
}

// The handshake asks the device its type, its version and for the session:
// each of them a request.
constexpr int kHandshakeRequests = 3;

// A new lockdown client through the handshake, which starts the session with
// the daemon's pairing record and TLS as high as the device allows.
std::optional<bool> start_session_at_device_version(CallThread& t, const SessionPtr& s, const DeviceTime& time,
                                                    std::chrono::milliseconds request) {
  return t.ask<bool>(
      [s] {
        lockdownd_client_free(s->lockdown);
        s->lockdown = nullptr;
        if (lockdownd_client_new_with_handshake(s->device, &s->lockdown, kClientLabel) == LOCKDOWN_E_SUCCESS)
          return true;
        s->lockdown = nullptr;
        return false;
      },
      time.next(request * kHandshakeRequests));
}

// One lockdown value; nothing on a failure of any kind.
Plist get_value(CallThread& t, const SessionPtr& s, const char* domain, const char* key,
                const DeviceTime& time) {
  auto value = t.ask<std::shared_ptr<Plist>>(
      [s, domain, key] {
        plist_t v = nullptr;
        if (lockdownd_get_value(s->lockdown, domain, key, &v) != LOCKDOWN_E_SUCCESS) {
          if (v) plist_free(v);
          v = nullptr;
        }
        return std::make_shared<Plist>(v);
      },
      time.next());
  if (!value || !*value) return nullptr;
  return std::move(**value);
}

std::string lockdown_string(CallThread& t, const SessionPtr& s, const char* key, const DeviceTime& time) {
  Plist v = get_value(t, s, nullptr, key, time);
  return plist_text(v.get()).value_or("");
}

std::optional<double> decimal_gb(plist_t dict, const char* key) {
  auto bytes = plist_signed_integer(plist_item(dict, key));
  if (!bytes) return std::nullopt;
  return json::round1(static_cast<double>(*bytes) / 1e9);
}

std::optional<std::uint32_t> positive_low32(std::optional<std::int64_t> v) {
  if (!v || *v <= 0) return std::nullopt;
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(*v));
}

// The first place that holds an integer decides; 0 or less then gives null.
std::optional<std::int64_t> first_integer(std::initializer_list<plist_t> places) {
  for (plist_t p : places)
    if (auto v = plist_integer(p)) return v;
  return std::nullopt;
}

IosBattery battery_from(plist_t d) {
  plist_t b = plist_item(d, "BatteryData");
  if (!plist_is_dict(b)) b = nullptr;
  auto item = [](plist_t dict, const char* key) { return dict ? plist_item(dict, key) : nullptr; };

  IosBattery out;
  auto design = first_integer({item(b, "DesignCapacity"), item(d, "DesignCapacity")});
  auto full = first_integer({item(d, "AppleRawMaxCapacity"), item(b, "NominalChargeCapacity"),
                             item(d, "NominalChargeCapacity")});
  out.design_mah = positive_low32(design);
  out.full_mah = positive_low32(full);
  if (out.design_mah && out.full_mah) {
    double pct = std::min(static_cast<double>(*full) / static_cast<double>(*design) * 100, 100.0);
    out.health_pct = static_cast<float>(json::round1(pct));
  }
  if (auto cycles = first_integer({item(b, "CycleCount"), item(d, "CycleCount")}))
    out.cycles = static_cast<std::uint32_t>(static_cast<std::uint64_t>(*cycles));
  if (auto level = plist_integer(item(d, "CurrentCapacity"))) out.level_pct = static_cast<float>(*level);
  out.charging = plist_bool(item(d, "IsCharging")).value_or(false);
  if (auto t = plist_signed_integer(item(d, "Temperature")))
    out.temp_c = static_cast<float>(json::round1(static_cast<double>(*t) / 100));
  return out;
}

// The battery entry of the diagnostics relay, which wraps it in an
// "IORegistry" dictionary on the devices that answer this query.
std::optional<IosBattery> read_battery(CallThread& t, const SessionPtr& s, const DeviceTime& time) {
  auto opened = t.ask<bool>(
      [s] {
        lockdownd_service_descriptor_t service = nullptr;
        bool ok = lockdownd_start_service(s->lockdown, DIAGNOSTICS_RELAY_SERVICE_NAME, &service) ==
                      LOCKDOWN_E_SUCCESS &&
                  service && diagnostics_relay_client_new(s->device, service, &s->diagnostics) ==
                                 DIAGNOSTICS_RELAY_E_SUCCESS;
        if (service) lockdownd_service_descriptor_free(service);
        if (!ok) s->diagnostics = nullptr;
        return ok;
      },
      time.next());
  if (!opened.value_or(false)) return std::nullopt;

  auto battery = t.ask<std::optional<IosBattery>>(
      [s]() -> std::optional<IosBattery> {
        plist_t raw = nullptr;
        if (diagnostics_relay_query_ioregistry_entry(s->diagnostics, "AppleSmartBattery", nullptr, &raw) !=
            DIAGNOSTICS_RELAY_E_SUCCESS) {
          if (raw) plist_free(raw);
          return std::nullopt;
        }
        Plist answer(raw);
        plist_t entry = answer.get();
        if (plist_is_dict(plist_item(entry, "IORegistry"))) entry = plist_item(entry, "IORegistry");
        if (!plist_is_dict(entry)) return std::nullopt;
        return battery_from(entry);
      },
      time.next());
  t.run(
      [s] {
        diagnostics_relay_goodbye(s->diagnostics);
        s->close_diagnostics();
      },
      time.next());
  return battery.value_or(std::nullopt);
}

void read_values(CallThread& t, const SessionPtr& s, IosDevice& d, const DeviceTime& time) {
  auto value = [&](const char* key) { return lockdown_string(t, s, key, time); };
  d.name = value("DeviceName");
  d.product_type = value("ProductType");
  d.model_name = apple_model_name(d.product_type);
  d.ios = ios_system_name(d.product_type, value("ProductVersion"));
  d.ids.serial = value("SerialNumber");
  if (!d.ids.serial.empty()) d.serial_masked = core::mask_serial(d.ids.serial);
  for (const char* key : {"InternationalMobileEquipmentIdentity", "InternationalMobileEquipmentIdentity2"}) {
    auto imei = value(key);
    if (!imei.empty()) d.ids.imei.push_back(std::move(imei));
  }
  d.ids.wifi_mac = text::upper_ascii(value("WiFiAddress"));
  d.ids.bt_mac = text::upper_ascii(value("BluetoothAddress"));
  auto model_number = value("ModelNumber");
  d.ids.model_number = model_number + value("RegionInfo");

  Plist usage = get_value(t, s, "com.apple.disk_usage", nullptr, time);
  if (plist_is_dict(usage.get())) {
    d.storage_gb = decimal_gb(usage.get(), "TotalDiskCapacity");
    d.storage_free_gb = decimal_gb(usage.get(), "AmountDataAvailable");
  }
}

}  // namespace

IosDevice read_ios_device(CallThread& t, const std::string& udid, const IosLimits& limits) {
  IosDevice d;
  d.udid = udid;
  auto session = std::make_shared<Session>();
  // The handles are freed on the call thread, after any job still using them.
  auto release = [&t, &session, &limits] {
    t.run([s = std::move(session)]() mutable { s.reset(); }, limits.device);
  };

  const DeviceTime time(limits);
  if (auto failure = connect(t, session, udid, time)) {
    d.detail = *failure;
    release();
    return d;
  }
  // Without a pairing record the phone stays locked: it is never paired here.
  auto host = host_id(t, udid, time.next(limits.daemon));
  std::string version = host ? lockdown_string(t, session, "ProductVersion", time) : "";
  std::optional<bool> started = false;
  if (host && !t.given_up())
    started = handshake_never_pairs(version) ? start_session_at_device_version(t, session, time, limits.device)
                                             : start_session(t, session, *host, time);
  // A phone that answers too slowly is not read, which says nothing of its trust.
  if (!started || t.given_up()) {
    d.detail = kReadingTimedOut;
    release();
    return d;
  }
  if (!*started) {
    d.status = "locked";
    release();
    return d;
  }
  read_values(t, session, d, time);
  d.battery = read_battery(t, session, time);
  d.status = "ok";
  release();
  return d;
}

}  // namespace tarnel::phones
