// The readers of the inspection scripts' JSON output, each record written as
// its reply: cpuz, crashes, deep information, Windows extras, the hardware
// inventory, installed apps and startup items.
#include "fuzz_input.h"
#include "inspect/app_entry.h"
#include "inspect/apps.h"
#include "inspect/cpuz.h"
#include "inspect/crashes.h"
#include "inspect/deep.h"
#include "inspect/hardware.h"
#include "inspect/startup.h"
#include "inspect/winextra.h"
#include "json/lenient.h"

namespace {

using namespace tarnel;
using namespace tarnel::inspect;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view s = fuzz::as_text(data, size);
  std::optional<std::string> output{std::string(s)};

  fuzz::write_reply(read_cpuz_output(s));
  fuzz::write_reply(read_crash_output(s));
  if (auto extra = read_win_extra_output(s)) fuzz::write_reply(*extra);

  auto root = json::parse_output(s).value_or(Json());
  fuzz::write_reply(build_hardware_details(root));
  DeepInfo deep;
  read_deep_script(root, deep);
  fuzz::write_reply(deep);

  fuzz::write_reply(installed_apps_from_output(output));
  fuzz::write_reply(startup_items_from_output(output));
  return 0;
}
