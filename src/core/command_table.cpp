/*
 * Builds the front end's command table in the CommandSpec form. In this form each row's prepare
 * reads its arguments from Args and returns the body as a Work closure that holds the values read.
 * Small factories cover the common shapes: none for bodies without arguments, text1 for a single
 * string argument, and one factory for each command with other arguments. The table is built once
 * on first use and never freed.
 */
#include <vector>

#include "core/commands.h"
#include "core/downloads.h"
#include "core/live_stats.h"
#include "core/opener.h"
#include "inspect/apps.h"
#include "inspect/bench.h"
#include "inspect/cpuz.h"
#include "inspect/crashes.h"
#include "inspect/deep.h"
#include "inspect/hardware.h"
#include "inspect/ids.h"
#include "inspect/samples.h"
#include "inspect/security.h"
#include "inspect/startup.h"
#include "inspect/storage.h"
#include "inspect/stress.h"
#include "inspect/summary.h"
#include "inspect/updates.h"
#include "inspect/winextra.h"
#include "phones/android.h"
#include "phones/cable.h"
#include "phones/ios.h"
#include "usb/speed.h"
#include "usb/stock.h"
#include "usb/verify.h"
#include "usb/volumes.h"

namespace tarnel::core {
namespace {

using Prepare = std::function<Result<Work>(const Args&, CommandContext&)>;

// A command without arguments.
Prepare none(Json (*body)()) {
  // No arguments are read, so nothing in the payload can reject the call.
  return [body](const Args&, CommandContext&) -> Result<Work> { return Work(body); };
}

// Only the pointer to key is captured, so it must point to text that outlives the table; the
// string literals passed here do.
Prepare text1(const char* key, Json (*body)(const std::string&)) {
  return [key, body](const Args& args, CommandContext&) -> Result<Work> {
    auto a = args.text(key);
    if (!a) return Error{a.error()};
    // The value is copied into the closure so the work can run later on a worker after the Args
    // are gone.
    return Work([body, a = *a] { return body(a); });
  };
}

// secs must be a non-negative integer, and the value read goes to stress_cpu unchanged.
Prepare stress() {
  return [](const Args& args, CommandContext&) -> Result<Work> {
    auto secs = args.unsigned_integer("secs");
    if (!secs) return Error{secs.error()};
    return Work([s = *secs] { return inspect::stress_cpu(s); });
  };
}

// The work dereferences ctx.live when it runs, so the context given to dispatch must carry a
// LiveState.
Prepare live() {
  return [](const Args&, CommandContext& ctx) -> Result<Work> {
    return Work([state = ctx.live] { return live_stats(*state); });
  };
}

// name is read before content, and the first failure rejects the call, so a payload missing both
// reports name.
Prepare save() {
  return [](const Args& args, CommandContext&) -> Result<Work> {
    auto name = args.text("name");
    if (!name) return Error{name.error()};
    auto content = args.text("content");
    if (!content) return Error{content.error()};
    return Work([n = *name, c = *content] { return save_to_downloads(n, c); });
  };
}

// url must still be a string for the call to be accepted, but its value is dropped and the answer
// is always false.
Prepare airdrop() {
  return [](const Args& args, CommandContext&) -> Result<Work> {
    auto url = args.text("url");
    if (!url) return Error{url.error()};
    return Work([] { return Json(false); });
  };
}

// Reads key, header and row in that order; a payload with key and row but no header is rejected
// for header.
Prepare stock_add() {
  return [](const Args& args, CommandContext&) -> Result<Work> {
    auto key = args.text("key");
    if (!key) return Error{key.error()};
    auto header = args.text("header");
    if (!header) return Error{header.error()};
    auto row = args.text("row");
    if (!row) return Error{row.error()};
    return Work([k = *key, h = *header, r = *row] { return usb::usb_stock_add(k, h, r); });
  };
}

// maxGb goes through the unsigned reader, so a value of -1 or 1.5 rejects the call before
// start_verify runs.
Prepare verify_start() {
  return [](const Args& args, CommandContext&) -> Result<Work> {
    auto mount = args.text("mount");
    if (!mount) return Error{mount.error()};
    auto max_gb = args.unsigned_integer("maxGb");
    if (!max_gb) return Error{max_gb.error()};
    return Work([m = *mount, g = *max_gb] { return Json(usb::start_verify(m, g)); });
  };
}

Json verify_status_body() { return usb::verify_status(); }

// Only sets the shared cancel flag and answers null at once; it does not wait for the verify to
// end.
Json verify_cancel_body() {
  usb::VERIFY_CANCEL.store(true);
  return nullptr;
}

Json empty_list() { return Json::array(); }

// Task rows (T) are handed to the blocking pool and inline rows (I) run on the dispatching thread.
// Each row's fallback is the answer given when its work ends abnormally.
std::vector<CommandSpec> build_table() {
  using namespace inspect;
  const Runs T = Runs::task, I = Runs::inline_body;
  return {
      {"device_info", T, device_info_fallback(), none(device_info)},
      {"hardware_details", T, hardware_details_fallback(), none(hardware_details)},
      {"win_extra", T, nullptr, none(win_extra)},
      {"deep_info", T, deep_info_fallback(), none(deep_info)},
      {"cpuz_info", T, cpuz_info_fallback(), none(cpuz_info)},
      {"this_ids", T, nullptr, none(this_ids)},
      {"full_serial", T, nullptr, none(full_serial)},
      {"security_checks", T, empty_list(), none(security_checks)},
      {"software_updates", T, software_updates_fallback(), none(software_updates)},
      {"list_apps", T, empty_list(), none(list_apps)},
      {"startup_items", T, empty_list(), none(startup_items)},
      {"system_crashes", T, system_crashes_fallback(), none(system_crashes)},
      {"storage_scan", T, storage_scan_fallback(), none(storage_scan)},
      {"run_benchmarks", T, run_benchmarks_fallback(), none(run_benchmarks)},
      {"stress_cpu", T, empty_list(), stress()},
      {"battery_sample", T, nullptr, none(battery_sample)},
      {"gpu_sample", T, nullptr, none(gpu_sample)},
      {"fan_speeds", T, nullptr, none(fan_speeds)},
      {"live_stats", I, live_stats_fallback(), live()},
      {"open_system", I, false, text1("target", open_system)},
      {"reveal_file", I, false, text1("path", reveal_file)},
      {"save_to_downloads", I, nullptr, save()},
      {"share_airdrop", I, false, airdrop()},
      {"usb_list", T, empty_list(), none(usb::usb_list)},
      {"usb_speed", T, usb::usb_speed_fallback(), text1("mount", usb::usb_speed)},
      {"usb_verify_start", I, false, verify_start()},
      {"usb_verify_status", I, usb::VerifyStatus{}, none(verify_status_body)},
      {"usb_verify_cancel", I, nullptr, none(verify_cancel_body)},
      {"usb_stock_file", T, nullptr, none(usb::usb_stock_file)},
      {"usb_stock_add", T, nullptr, stock_add()},
      {"ios_devices", T, empty_list(), none(phones::ios_devices)},
      {"android_devices", T, empty_list(), none(phones::android_devices)},
      {"cable_peek", T, empty_list(), none(phones::cable_peek)},
      {"phone_keys", T, empty_list(), text1("action", phones::phone_keys)},
      {"phone_vibrate", T, false, none(phones::phone_vibrate)},
  };
}

}  // namespace

// A function-local static is initialised once, even when first calls race, and is never destroyed,
// so the span stays valid until the process exits.
std::span<const CommandSpec> command_table() {
  static const auto* table = new std::vector<CommandSpec>(build_table());
  return *table;
}

}  // namespace tarnel::core
