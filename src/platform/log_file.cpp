/*
 * Writes log lines through an AppendFile kept open between calls and reopened after any failure.
 * Before a line that would push a non-empty file past the cap, start_anew closes the file, renames
 * it to its previous name and opens a fresh one.
 */
#include "platform/log_file.h"

#include <string>

#include "json/text.h"

namespace tarnel::platform {

std::filesystem::path LogFile::previous(const std::filesystem::path& path) {
  std::filesystem::path out = path;
  out += ".1";
  return out;
}

// A log that cannot be set aside stops growing: nothing is written until it can.
bool LogFile::start_anew() {
  // The handle is dropped before the rename, so if the rename fails file_ stays empty and the next
  // write reopens path_ and tries again.
  file_.reset();
  if (!rename_over(path_, previous(path_))) return false;
  file_ = AppendFile::open(path_);
  return file_.has_value();
}

bool LogFile::write(std::string_view line) {
  std::string cut;
  if (line.size() > cap_) line = cut = text::utf8_prefix(line, cap_);
  if (!file_) file_ = AppendFile::open(path_);
  if (!file_) return false;
  auto size = file_->size();
  if (!size) {
    file_.reset();
    return false;
  }
  // An empty file always takes the line. With cap 100, size 90 and a 20-byte line, 110 exceeds the
  // cap and the file is set aside first.
  if (*size > 0 && *size + line.size() > cap_ && !start_anew()) return false;
  if (file_->append(line)) return true;
  file_.reset();
  return false;
}

}  // namespace tarnel::platform
