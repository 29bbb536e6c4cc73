/*
 * Builds the table of every command the page can call and routes each call by name through
 * core::dispatch. Front-end rows pair each inspection, opener, USB and phone body with where it
 * runs, a fallback answered when the body throws, and a reads() binding of its named arguments.
 * Host rows wrap HostEnvironment calls and one shared updater, and each carries its own name as
 * the permission it needs. The constructor appends the host rows after the front-end rows, and
 * invoke_handler checks each row's permission against the host's grants.
 */
#include "app/command_table.h"

#include <string>

#include "inspect/apps.h"
#include "inspect/bench.h"
#include "inspect/cpuz.h"
#include "inspect/crashes.h"
#include "inspect/deep.h"
#include "inspect/hardware.h"
#include "inspect/ids.h"
#include "inspect/live_stats.h"
#include "inspect/samples.h"
#include "inspect/security.h"
#include "inspect/startup.h"
#include "inspect/storage.h"
#include "inspect/stress.h"
#include "inspect/device_info.h"
#include "inspect/updates.h"
#include "inspect/winextra.h"
#include "json/reply_text.h"
#include "json/text.h"
#include "opener/downloads.h"
#include "opener/opener.h"
#include "phones/android.h"
#include "phones/cable.h"
#include "phones/ios.h"
#include "update/updater.h"
#include "usb/speed.h"
#include "usb/stock.h"
#include "usb/verify.h"
#include "usb/volumes.h"

namespace tarnel::app {
namespace {

using core::Bool;
using core::reads;
using core::Text;
using core::U64;

constexpr core::Runs T = core::Runs::task;
constexpr core::Runs I = core::Runs::inline_body;

// Fallback for commands that produce lists, so a body that throws still answers with an empty
// array rather than null.
Json empty_list() { return Json::array(); }

// The usb_verify_status row's fallback is a default VerifyStatus converted the same way, so both
// answers have the same shape.
Json verify_status_body() { return Json(usb::verify_status()); }

// Answers null once the cancel request has been made.
Json verify_cancel_body() {
  usb::cancel_verify();
  return nullptr;
}

// Nothing is shared on this platform, but the address is still required.
Json share_airdrop(const std::string&) { return false; }

// maxGb is read as an unsigned 64-bit integer, so a negative or fractional value rejects the call
// before start_verify runs.
Json verify_start(const std::string& mount, std::uint64_t max_gb) { return usb::start_verify(mount, max_gb); }

// Turns a host call's optional error text into a row result: a text rejects the call with that
// text, and no text answers null.
Result<Json> unless_failed(const std::optional<std::string>& failure) {
  if (failure) return Error{*failure};
  return Json(nullptr);
}

}  // namespace

// Readers listed after a body in reads() are read in order, and the first missing or mistyped one
// rejects the call before any work runs; for example, usb_stock_add reads key, then header, then
// row. live is held by reference, so it must outlive every call of the live_stats row.
std::vector<core::CommandRow> front_end_commands(inspect::LiveState& live) {
  using namespace inspect;
  // Adapts live_stats to a body with no arguments; the lambda keeps a reference to live, not a
  // copy.
  auto sample = [&live] { return live_stats(live); };
  return {
      {"device_info", T, device_info_fallback(), reads(device_info)},
      {"hardware_details", T, hardware_details_fallback(), reads(hardware_details)},
      {"win_extra", T, nullptr, reads(win_extra)},
      {"deep_info", T, deep_info_fallback(), reads(deep_info)},
      {"cpuz_info", T, cpuz_info_fallback(), reads(cpuz_info)},
      {"this_ids", T, nullptr, reads(this_ids)},
      {"full_serial", T, nullptr, reads(full_serial)},
      {"security_checks", T, empty_list(), reads(security_checks)},
      {"software_updates", T, software_updates_fallback(), reads(software_updates)},
      {"list_apps", T, empty_list(), reads(list_apps)},
      {"startup_items", T, empty_list(), reads(startup_items)},
      {"system_crashes", T, system_crashes_fallback(), reads(system_crashes)},
      {"storage_scan", T, storage_scan_fallback(), reads(storage_scan)},
      {"run_benchmarks", T, run_benchmarks_fallback(), reads(run_benchmarks)},
      {"stress_cpu", T, empty_list(), reads(stress_cpu, U64{"secs"})},
      {"battery_sample", T, nullptr, reads(battery_sample)},
      {"gpu_sample", T, nullptr, reads(gpu_sample)},
      {"fan_speeds", T, nullptr, reads(fan_speeds)},
      {"live_stats", I, live_stats_fallback(), reads(sample)},
      {"open_system", I, false, reads(opener::open_system, Text{"target"})},
      {"reveal_file", I, false, reads(opener::reveal_file, Text{"path"})},
      {"save_to_downloads", I, nullptr, reads(opener::save_to_downloads, Text{"name"}, Text{"content"})},
      {"share_airdrop", I, false, reads(share_airdrop, Text{"url"})},
      {"usb_list", T, empty_list(), reads(usb::usb_list)},
      {"usb_speed", T, usb::usb_speed_fallback(), reads(usb::usb_speed, Text{"mount"})},
      {"usb_verify_start", I, false, reads(verify_start, Text{"mount"}, U64{"maxGb"})},
      {"usb_verify_status", I, Json(usb::VerifyStatus{}), reads(verify_status_body)},
      {"usb_verify_cancel", I, nullptr, reads(verify_cancel_body)},
      {"usb_stock_file", T, nullptr, reads(usb::usb_stock_file)},
      {"usb_stock_add", T, nullptr, reads(usb::usb_stock_add, Text{"key"}, Text{"header"}, Text{"row"})},
      {"ios_devices", T, empty_list(), reads(phones::ios_devices)},
      {"android_devices", T, empty_list(), reads(phones::android_devices)},
      {"cable_peek", T, empty_list(), reads(phones::cable_peek)},
      {"phone_keys", T, empty_list(), reads(phones::phone_keys, Text{"action"})},
      {"phone_vibrate", T, false, reads(phones::phone_vibrate)},
  };
}

// They touch the window, so they run on its thread; a failure rejects the
// call. The updater's rows wait on the network and the disk, so they are tasks;
// a download's events reach the page through the listener named by onEvent.
std::vector<core::CommandRow> host_commands(HostEnvironment& host) {
  // These read the host at call time rather than when the table is built, because the lambdas keep
  // a reference to host.
  auto name = [&host] { return Json(host.product_name()); };
  auto version = [&host] { return Json(host.version()); };
  // The label is checked first, so an unknown window rejects with the echoed label instead of
  // reaching set_fullscreen.
  auto fullscreen = [&host](const std::string& label, bool on) -> Result<Json> {
    if (!host.has_window(label)) return Error{"window " + text::echo_prefix(label) + " not found"};
    host.set_fullscreen(label, on);
    return Json(nullptr);
  };
  auto open_url = [&host](const std::string& url) { return unless_failed(host.open_url(url)); };
  auto restart = [&host] { return unless_failed(host.restart()); };
  // Host rows have no fallback, so a body that throws is rejected with its message. The row's name
  // is also its permission, which dispatch checks against the grants before reading any arguments.
  // Rows run inline unless T is passed.
  auto row = [](std::string_view n, core::Prepare p, core::Runs runs = I) {
    return core::CommandRow{n, runs, std::nullopt, std::move(p), n};
  };
  // Shared with the tasks, which may still run when a test's table is gone.
  auto updater = std::make_shared<update::Updater>(host.update_source(), host.version(), host.installation(),
                                                   [&host] { return host.program_file(); });
  // Each download call gets a sink bound to its own onEvent channel, so the events of two
  // downloads in flight reach separate listeners; each event is turned into reply text before it
  // is sent.
  auto to_page = [&host](const std::string& channel) -> update::EventSink {
    return [&host, channel](const Json& event) { host.send_event(channel, json::reply_text(event)); };
  };
  // The updater is captured by shared_ptr value, so each task keeps the updater alive until the
  // task ends.
  auto check = [updater] { return updater->check(); };
  auto download = [updater, to_page](const std::string& channel) { return updater->download(to_page(channel)); };
  auto install = [updater] { return updater->install(); };
  auto both = [updater, to_page](const std::string& channel) {
    return updater->download_and_install(to_page(channel));
  };
  return {
      row("host.app.name", reads(name)),
      row("host.app.version", reads(version)),
      row("host.window.set_fullscreen", reads(fullscreen, Text{"label"}, Bool{"value"})),
      row("host.opener.open_url", reads(open_url, Text{"url"})),
      row("host.process.restart", reads(restart)),
      row("host.updater.check", reads(check), T),
      row("host.updater.download", reads(download, Text{"onEvent"}), T),
      row("host.updater.install", reads(install), T),
      row("host.updater.download_and_install", reads(both, Text{"onEvent"}), T),
  };
}

// Front-end rows come first and host rows are appended after them; rows_ is not changed after
// construction, so spans from rows() stay valid for the table's life.
CommandTable::CommandTable(inspect::LiveState& live, HostEnvironment& host)
    : rows_(front_end_commands(live)), host_(host) {
  for (auto& row : host_commands(host)) rows_.push_back(std::move(row));
}

// Dispatch asks the host about a row's permission only when the permission is not empty.
bool CommandTable::invoke_handler(std::string_view name, std::string_view payload_json,
                                  const core::ReplyPtr& reply) {
  return core::dispatch(rows_, name, payload_json, reply,
                        [this](std::string_view permission) { return host_.granted(permission); });
}

// A true result means the call was taken (answered, rejected or handed to a task), so nothing more
// is done here.
void CommandTable::invoke(std::string_view name, std::string_view payload_json, const core::ReplyPtr& reply) {
  if (invoke_handler(name, payload_json, reply)) return;
  reply->reject("command " + text::echo_prefix(name) + " not found");
}

}  // namespace tarnel::app
