// The readers of what phones and headsets print through adb (getprop,
// dumpsys, service call, df, the device listings) and the Apple names.
// Input pieces (joined with NUL): 0 the "adb devices" listing, then one piece
// per shell command, its first line the command and the rest its answer; a
// command without a piece answers nothing.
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

// Generic objects, written in byte order.
template <class Record>
void write(const Record& record) {
  fuzz::write_reply(SortedJson(record));
}

void read_texts(std::string_view s) {
  (void)battery_from(s, s);
  (void)ram_gb_from(s);
  (void)storage_from(s);
  (void)adb_device_lines(s);
  write(controllers_from(s));
  (void)horizon_from(s);
  (void)headset_name(s);
  (void)is_headset_maker(s);
  (void)apple_model_name(s);
  (void)ios_system_name(s, s);
  auto imei = imei_from_parcel(s);
  if (valid_imei(imei)) FUZZ_CHECK(imei.size() == 15);
  if (auto mac = valid_mac(s)) FUZZ_CHECK(mac->size() == 17);
  (void)value_after_key(s, "level");
  (void)number_after_key(s, "Capacity");
  (void)parse_number(std::string(s));
  for (auto line : text::lines(s)) (void)line_field(line, "Battery");
  for (auto word : text::words(s)) FUZZ_CHECK(!word.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto p = fuzz::pieces(fuzz::as_text(data, size), SIZE_MAX);
  for (auto piece : p) read_texts(piece);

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
  return 0;
}
