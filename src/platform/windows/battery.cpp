/*
 * Reads Windows batteries through the battery class's device interfaces. Each present interface's
 * path is opened and its tag fetched. Then its static information, live status and name texts are
 * gathered into BatteryAnswers, which battery_from_answers turns into a Battery. A device that
 * fails to open, has no tag, or refuses information or status is skipped. first_battery keeps only
 * the first of the list.
 */
#include "platform/battery.h"

#include <windows.h>

#include <batclass.h>
#include <devguid.h>
#include <setupapi.h>

#include <vector>

#include "platform/windows_rules/battery_record.h"
#include "platform/windows/handle.h"
#include "platform/windows/wide.h"

namespace tarnel::platform {
namespace {

using windows::Handle;

// Sends one information query for the battery's current tag; the reply fills `answer` up to its
// size and counts only if some bytes came back.
template <typename Answer>
bool query(HANDLE h, ULONG tag, BATTERY_QUERY_INFORMATION_LEVEL level, Answer& answer) {
  BATTERY_QUERY_INFORMATION q{};
  q.BatteryTag = tag;
  q.InformationLevel = level;
  DWORD got = 0;
  return ::DeviceIoControl(h, IOCTL_BATTERY_QUERY_INFORMATION, &q, sizeof q, &answer, sizeof answer, &got, nullptr) &&
         got > 0;
}

std::string query_text(HANDLE h, ULONG tag, BATTERY_QUERY_INFORMATION_LEVEL level) {
  wchar_t text[256] = {};
  if (!query(h, tag, level, text)) return {};
  // Terminated by hand, since a reply that fills all 256 characters has no terminator of its own.
  text[255] = L'\0';
  return windows::narrow(text);
}

std::optional<Battery> read_device(const wchar_t* device_path) {
  Handle h(::CreateFileW(device_path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h) return std::nullopt;
  ULONG wait = 0, tag = 0;
  DWORD got = 0;
  // A wait of zero returns at once, and every later query carries the tag it gives.
  if (!::DeviceIoControl(h.get(), IOCTL_BATTERY_QUERY_TAG, &wait, sizeof wait, &tag, sizeof tag, &got, nullptr) ||
      tag == BATTERY_TAG_INVALID)
    return std::nullopt;
  BATTERY_INFORMATION info{};
  if (!query(h.get(), tag, BatteryInformation, info)) return std::nullopt;
  BATTERY_WAIT_STATUS ask{};
  ask.BatteryTag = tag;
  BATTERY_STATUS status{};
  if (!::DeviceIoControl(h.get(), IOCTL_BATTERY_QUERY_STATUS, &ask, sizeof ask, &status, sizeof status, &got,
                         nullptr))
    return std::nullopt;
  BatteryAnswers a;
  a.power_state = status.PowerState;
  a.capacity_mwh = status.Capacity;
  a.voltage_mv = status.Voltage;
  // Kept signed, since the driver reports a discharge as a negative rate.
  a.rate_mw = static_cast<std::int32_t>(status.Rate);
  a.full_capacity_mwh = info.FullChargedCapacity;
  a.design_capacity_mwh = info.DesignedCapacity;
  a.cycle_count = info.CycleCount;
  // Chemistry is a fixed four-byte field, not always terminated, so it is cut at the first zero
  // byte if there is one.
  a.chemistry.assign(reinterpret_cast<const char*>(info.Chemistry), sizeof info.Chemistry);
  a.chemistry.resize(a.chemistry.find('\0') == std::string::npos ? a.chemistry.size() : a.chemistry.find('\0'));
  a.maker = query_text(h.get(), tag, BatteryManufactureName);
  a.model = query_text(h.get(), tag, BatteryDeviceName);
  return battery_from_answers(a);
}

}  // namespace

// The present devices of the battery class in device order; the root is a
// Linux fixture's and means nothing here.
std::vector<Battery> read_batteries(const std::filesystem::path&) {
  std::vector<Battery> out;
  HDEVINFO set = ::SetupDiGetClassDevsW(&GUID_DEVCLASS_BATTERY, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
  if (set == INVALID_HANDLE_VALUE) return out;
  SP_DEVICE_INTERFACE_DATA item{};
  item.cbSize = sizeof item;
  for (DWORD i = 0; ::SetupDiEnumDeviceInterfaces(set, nullptr, &GUID_DEVCLASS_BATTERY, i, &item); ++i) {
    DWORD size = 0;
    ::SetupDiGetDeviceInterfaceDetailW(set, &item, nullptr, 0, &size, nullptr);
    if (size < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) continue;
    std::vector<unsigned char> memory(size);
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(memory.data());
    // cbSize is the fixed header's size, not the buffer's, as the call requires.
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
    if (!::SetupDiGetDeviceInterfaceDetailW(set, &item, detail, size, nullptr, nullptr)) continue;
    if (auto b = read_device(detail->DevicePath)) out.push_back(std::move(*b));
  }
  ::SetupDiDestroyDeviceInfoList(set);
  return out;
}

std::optional<Battery> first_battery(const std::filesystem::path& root) {
  auto all = read_batteries(root);
  if (all.empty()) return std::nullopt;
  return std::move(all.front());
}

}  // namespace tarnel::platform
