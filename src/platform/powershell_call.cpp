/*
 * Builds PowerShell argument lists. Both forms end with -Command and the script after the UTF-8
 * output line; the long form also passes -ExecutionPolicy Bypass.
 */
#include "platform/powershell_call.h"

namespace tarnel::platform {

std::string powershell_script(std::string_view script) {
  std::string out(kUtf8OutputLine);
  out += script;
  return out;
}

std::vector<std::string> powershell_short(std::string_view script) {
  return {"-NoProfile", "-Command", powershell_script(script)};
}

std::vector<std::string> powershell_long(std::string_view script) {
  return {"-NoProfile", "-ExecutionPolicy", "Bypass", "-Command", powershell_script(script)};
}

}  // namespace tarnel::platform
