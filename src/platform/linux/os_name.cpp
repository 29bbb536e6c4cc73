/*
 * Names the operating system from /etc/os-release, falling back to the kernel release or to plain
 * Linux.
 */
#include "json/text.h"
#include "platform/linux/proc_files.h"
#include "platform/sysinfo.h"

namespace tarnel::platform {

using namespace linux_files;

static std::string unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  std::string out;
  for (std::size_t i = 0; i < v.size(); ++i) {
    // A backslash keeps the next character as it is, so \" gives a quote; a trailing backslash
    // stays.
    if (v[i] == '\\' && i + 1 < v.size()) ++i;
    out.push_back(v[i]);
  }
  return out;
}

static std::string os_release_value(const SysRoots& roots, std::string_view field) {
  auto text = read_text(roots.etc / "os-release");
  std::string value;
  if (text) {
    text::for_each_line(*text, [&](std::string_view line) {
      // The = check keeps NAME from matching a line such as NAMEX=; a later line for the same
      // field replaces an earlier one.
      if (line.size() > field.size() && line.substr(0, field.size()) == field && line[field.size()] == '=')
        value = unquote(line.substr(field.size() + 1));
    });
  }
  return value;
}

std::string os_long_name(const SysRoots& roots) {
  // Each call reads os-release again; nothing is cached.
  auto pretty = os_release_value(roots, "PRETTY_NAME");
  if (!pretty.empty()) return pretty;
  auto release = read_line(roots.proc / "sys" / "kernel" / "osrelease");
  if (release && !release->empty()) return "Linux " + *release;
  return "Linux";
}

std::string os_short_name(const SysRoots& roots) {
  auto name = os_release_value(roots, "NAME");
  return name.empty() ? "Linux" : name;
}

}  // namespace tarnel::platform
