/*
 * Keeps a stock list of rows on the program's own volume or a USB stick, never on the system
 * volume. stock_file_path takes the first candidate root that qualifies and passes a probe write.
 * add_stock_row, holding a lock file beside the list, reads the list, drops any row with the key
 * and rewrites the whole list with the new row at the end.
 */
#include "usb/stock.h"

#include <chrono>
#include <string_view>
#include <system_error>

#include "json/text.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/path_text.h"
#include "platform/volumes.h"
#include "usb/stock_row.h"
#include "usb/volumes.h"

namespace tarnel::usb {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool is_system_root(const std::string& mount) { return platform::same_mount(mount, platform::kSystemMount); }

// True when any entry at the root has a name that, lowercased, starts with "tarnel"; a listing
// error counts as no marker.
bool has_marker(const fs::path& root) {
  std::error_code ec;
  fs::directory_iterator it(root, ec);
  if (ec) return false;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return false;
    auto name = platform::utf8_from_path(it->path().filename());
    if (text::lower_unicode(name).rfind("tarnel", 0) == 0) return true;
  }
  return false;
}

// The first candidate always qualifies; any other one only if it already has the stock file (even
// as a link, which is not followed) or a marker.
bool qualifies(const fs::path& root, const fs::path& first) {
  if (root == first) return true;
  std::error_code ec;
  if (fs::exists(fs::symlink_status(root / kStockFileName, ec))) return true;
  return has_marker(root);
}

std::vector<std::string_view> kept_lines(std::string_view content) {
  std::vector<std::string_view> out;
  text::for_each_line(content, [&](std::string_view line) {
    if (!text::trim(line).empty()) out.push_back(line);
  });
  return out;
}

std::string stock_text(std::string_view existing, const std::string& key, const std::string& header,
                       const std::string& row) {
  // Blank and whitespace-only lines are dropped, and a list that is empty or all blank starts with
  // the given header.
  auto lines = kept_lines(text::skip_boms(existing));
  if (lines.empty()) lines.push_back(header);
  // The existing first line stays the header, and its serial column decides which rows hold the
  // key.
  const auto column = serial_column(lines[0]);
  std::string out(kBom);
  out.append(lines[0]).append("\r\n");
  for (std::size_t i = 1; i < lines.size(); ++i) {
    // Rows for this key are dropped so that the new row replaces them; e.g. lines h, A, B, with B
    // holding the key, become the BOM, then h, A and the row, each ended by CRLF.
    if (row_holds_key(lines[i], key, column)) continue;
    out.append(lines[i]).append("\r\n");
  }
  out.append(row).append("\r\n");
  return out;
}

// Two additions at once, from two threads or two programs, would each
// rewrite the whole file from the same old text, and one row would be lost.
constexpr auto kLockWait = std::chrono::seconds(10);

fs::path lock_file(const fs::path& stock_file) {
  // A hidden ".<list name>.lock" beside the list, so every writer of the same list locks the same
  // file.
  return stock_file.parent_path() / ("." + stock_file.filename().string() + ".lock");
}

}  // namespace

StockPlaces system_stock_places() {
  return {[] { return platform::program_volume(); },
          [] {
            std::vector<std::string> mounts;
            for (auto& v : list_usb_volumes()) mounts.push_back(std::move(v.mount));
            return mounts;
          }};
}

std::vector<fs::path> stock_candidates(const StockPlaces& places) {
  std::vector<fs::path> out;
  // The program's own volume comes first, then each USB mount.
  if (auto own = places.program_volume(); own && !is_system_root(*own)) out.push_back(platform::path_from_utf8(*own));
  for (const auto& mount : places.usb_mounts())
    if (!is_system_root(mount)) out.push_back(platform::path_from_utf8(mount));
  return out;
}

std::optional<fs::path> stock_file_path(const StockPlaces& places) {
  auto candidates = stock_candidates(places);
  if (candidates.empty()) return std::nullopt;
  for (const auto& root : candidates) {
    if (!qualifies(root, candidates.front())) continue;
    // A root that cannot be written is passed over for the next one.
    if (!platform::write_probe(root / ".tarnel-write-test")) continue;
    return root / kStockFileName;
  }
  return std::nullopt;
}

std::optional<std::string> add_stock_row(const std::string& key, const std::string& header, const std::string& row,
                                         const StockPlaces& places) {
  auto path = stock_file_path(places);
  if (!path) return std::nullopt;
  auto lock = platform::FileLock::take(lock_file(*path), kLockWait);
  // Without the lock within kLockWait, nothing is written.
  if (!lock) return std::nullopt;
  // A write cut short (a pulled stick, a killed program) left its temporary
  // file beside the list; under the lock none is being written.
  platform::remove_stale_staged_files(*path);
  std::string existing;
  switch (platform::read_whole_file(*path, existing)) {
    case platform::ReadStatus::ok: break;
    // A missing list counts as empty, so stock_text starts it with the header.
    case platform::ReadStatus::missing: existing.clear(); break;
    case platform::ReadStatus::failed: return std::nullopt;
  }
  // A file in another encoding is not ours to convert: its lines stay as they are.
  if (text::valid_utf8(existing) != existing) return std::nullopt;
  if (!platform::replace_file(*path, stock_text(existing, key, header, row))) return std::nullopt;
  return platform::utf8_from_path(*path);
}

Json usb_stock_file() {
  auto path = stock_file_path();
  if (!path) return nullptr;
  return platform::utf8_from_path(*path);
}

Json usb_stock_add(const std::string& key, const std::string& header, const std::string& row) {
  auto path = add_stock_row(key, header, row);
  if (!path) return nullptr;
  return *path;
}

}  // namespace tarnel::usb
