#include "opener/downloads.h"

#include <cctype>
#include <filesystem>
#include <string_view>

#include "json/text.h"
#include "platform/files.h"
#include "platform/known_folders.h"
#include "platform/path_text.h"

namespace tarnel::opener {
namespace fs = std::filesystem;

namespace {

// The last component of `name`, or nothing (see download_file_name).
std::optional<std::string> last_component(const std::string& name) {
  std::string rest = name;
  if (rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]))) rest.erase(0, 2);
  std::string last;
  std::size_t start = 0;
  while (start <= rest.size()) {
    auto sep = rest.find_first_of("/\\", start);
    auto end = sep == std::string::npos ? rest.size() : sep;
    auto part = rest.substr(start, end - start);
    if (!part.empty() && part != ".") last = part;
    if (sep == std::string::npos) break;
    start = sep + 1;
  }
  if (last.empty() || last == "..") return std::nullopt;
  return last;
}

bool refused_by_windows(char c) {
  return static_cast<unsigned char>(c) < 0x20 || std::string_view("<>:\"|?*").find(c) != std::string_view::npos;
}

// Windows drops dots and blanks at the end of a name.
void drop_trailing_dots_and_blanks(std::string& s) {
  while (!s.empty() && (s.back() == '.' || s.back() == ' ')) s.pop_back();
}

// A device's name (CON, NUL, COM1, ...) before the first dot, blanks after it ignored.
bool names_a_device(const std::string& file_name) {
  std::string base = text::lower_ascii(file_name.substr(0, file_name.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  for (const char* device : {"con", "prn", "aux", "nul"})
    if (base == device) return true;
  return base.size() == 4 && (base.starts_with("com") || base.starts_with("lpt")) && base[3] >= '1' && base[3] <= '9';
}

}  // namespace

std::optional<std::string> download_file_name(const std::string& name) {
  if (name.find('\0') != std::string::npos) return std::nullopt;
  auto last = last_component(name);
  if (!last) return std::nullopt;
  std::string clean = *last;
  for (char& c : clean)
    if (refused_by_windows(c)) c = '_';
  drop_trailing_dots_and_blanks(clean);
  if (clean.empty()) return std::nullopt;
  if (names_a_device(clean)) clean.insert(0, "_");
  clean = numbered_name(clean, 1);
  drop_trailing_dots_and_blanks(clean);
  return clean;
}

std::string numbered_name(const std::string& file_name, std::uint64_t n) {
  auto dot = file_name.rfind('.');
  std::string stem = dot == std::string::npos ? file_name : file_name.substr(0, dot);
  std::string ext = dot == std::string::npos ? "" : file_name.substr(dot);
  std::string counter = n < 2 ? "" : " (" + std::to_string(n) + ")";
  // A name the file system takes must stay one when numbered: the stem gives
  // way, else (a name that is all extension) the whole name does.
  if (stem.size() + counter.size() + ext.size() > kMaxNameBytes) {
    if (counter.size() + ext.size() > kMaxNameBytes) {
      stem = file_name;
      ext.clear();
    }
    stem = text::utf8_prefix(stem, kMaxNameBytes - counter.size() - ext.size());
  }
  return stem + counter + ext;
}

Json save_to_downloads(const std::string& name, const std::string& content) {
  auto profile = platform::home_first_profile();
  if (!profile) return nullptr;
  auto file_name = download_file_name(name);
  if (!file_name) return nullptr;
  const fs::path folder = platform::user_folder(platform::UserFolder::downloads, *profile);
  // A new profile may have no Downloads folder yet.
  if (!platform::make_folder(folder)) return nullptr;
  for (std::uint64_t n = 1;; ++n) {
    fs::path candidate = folder / platform::path_from_utf8(numbered_name(*file_name, n));
    switch (platform::create_new_file(candidate, content)) {
      case platform::CreateStatus::created: return platform::utf8_from_path(candidate);
      case platform::CreateStatus::failed: return nullptr;
      case platform::CreateStatus::exists: break;
    }
  }
}

}  // namespace tarnel::opener
