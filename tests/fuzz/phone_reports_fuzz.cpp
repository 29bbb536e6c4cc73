// The readers of what phones and headsets print through adb (getprop,
// dumpsys, service call, df, the device listings) and the Apple names.
// The input's first byte picks the family (see fuzz::family); the rest is
// pieces joined with NUL. Family 0 reads devices: piece 0 is the "adb
// devices" listing, then one piece per shell command, its first line the
// command and the rest its answer; a command without a piece answers nothing.
// The other families run their readers on every piece.
#include <array>
#include <map>

#include "fuzz_input.h"
#include "json/text.h"
#include "phones/android.h"
#include "phones/android_battery.h"
#include "phones/android_text.h"
#include "phones/apple_models.h"
#include "phones/cable.h"
#include "phones/ios_records.h"
#include "phones/quest.h"

namespace {

using namespace tarnel;
using namespace tarnel::phones;
using Pieces = std::vector<std::string_view>;

// Generic objects, written in byte order.
template <class Record>
void write(const Record& record) {
  fuzz::write_reply(SortedJson(record));
}

void read_devices(const Pieces& p) {
  std::map<std::string, std::string, std::less<>> answers;
  for (std::size_t i = 1; i < p.size(); ++i) {
    auto lf = p[i].find('\n');
    if (lf != std::string_view::npos) answers.emplace(std::string(p[i].substr(0, lf)), std::string(p[i].substr(lf + 1)));
  }
  Shell shell = [&answers](const std::string& command) {
    auto it = answers.find(command);
    return it == answers.end() ? std::string() : it->second;
  };
  auto devices = devices_from_listing(p[0], [&shell](const std::string& serial) { return read_android_device(shell, serial); });
  write(devices);
}

void read_battery(std::string_view s) { (void)battery_from(s, s); }

void read_sizes(std::string_view s) {
  (void)ram_gb_from(s);
  (void)storage_from(s);
}

void read_cable(std::string_view s) { (void)adb_device_lines(s); }

void read_headset(std::string_view s) {
  write(controllers_from(s));
  (void)horizon_from(s);
  (void)headset_name(s);
  (void)is_headset_maker(s);
}

void read_apple(std::string_view s) {
  (void)apple_model_name(s);
  (void)ios_system_name(s, s);
}

void read_ids(std::string_view s) {
  auto imei = imei_from_parcel(s);
  if (valid_imei(imei)) FUZZ_CHECK(imei.size() == 15);
  if (auto mac = valid_mac(s)) FUZZ_CHECK(mac->size() == 17);
}

void read_text(std::string_view s) {
  (void)value_after_key(s, "level");
  (void)number_after_key(s, "Capacity");
  (void)parse_number(std::string(s));
  for (auto line : text::lines(s)) (void)line_field(line, "Battery");
  for (auto word : text::words(s)) FUZZ_CHECK(!word.empty());
}

template <void (*Read)(std::string_view)>
void each_piece(const Pieces& p) {
  for (auto piece : p) Read(piece);
}

using Reader = void (*)(const Pieces&);
// Seeds start with the digit of their family: 0 devices, 1 battery, 2 memory
// and storage, 3 the cable's listing, 4 headsets, 5 Apple names, 6 IMEI and
// MAC, 7 the text helpers.
constexpr std::array<Reader, 8> kFamilies = {read_devices,           each_piece<read_battery>, each_piece<read_sizes>,
                                             each_piece<read_cable>, each_piece<read_headset>, each_piece<read_apple>,
                                             each_piece<read_ids>,   each_piece<read_text>};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto f = fuzz::family(fuzz::as_text(data, size), kFamilies.size());
  if (!f) return 0;
  kFamilies[f->index](fuzz::pieces(f->rest, SIZE_MAX));
  return 0;
}
