/*
 * Points the machine-wide http and https open commands at the fake browser program for the
 * object's lifetime. The constructor saves each key's current default value before overwriting it.
 * The destructor writes saved values back, or deletes keys that had none. opened reads the fake's
 * recorded calls.
 */
#pragma once
// The desktop's handler for web addresses, for the length of a test: the fake
// program records what it was asked to open. Wine's own handler is put back.
#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/windows/registry.h"
#include "platform/windows/wide.h"
#include "support/fake_programs.h"

namespace tarnel::testing {

class RecordedOpener {
 public:
  explicit RecordedOpener(FakePrograms& fakes) : fakes_(fakes) {
    fakes.respond("browser", "", "");
    // The program path and %1 are each quoted, so an address with spaces arrives as one last
    // argument.
    std::string command = "\"" + (fakes.dir() / "browser.exe").string() + "\" \"%1\"";
    for (const char* scheme : {"http", "https"}) {
      std::string key = std::string("Software\\Classes\\") + scheme + "\\shell\\open\\command";
      // Read before set, so a key with no value is saved as nullopt and deleted later rather than
      // restored.
      saved_.emplace_back(key, platform::windows::registry_text(HKEY_LOCAL_MACHINE, key, ""));
      set(key, command);
    }
  }
  ~RecordedOpener() {
    for (const auto& [key, value] : saved_)
      value ? set(key, *value) : void(RegDeleteTreeW(HKEY_LOCAL_MACHINE, platform::windows::wide(key).c_str()));
  }
  std::vector<std::string> opened() const {
    std::vector<std::string> all;
    // The address is each call's last argument; a call with none gives an empty string, keeping
    // one entry per call.
    for (const auto& c : fakes_.calls("browser")) all.push_back(c.empty() ? "" : c.back());
    return all;
  }

 private:
  static void set(const std::string& key, const std::string& value) {
    std::wstring v = platform::windows::wide(value);
    // The size in bytes includes the terminating wide NUL.
    RegSetKeyValueW(HKEY_LOCAL_MACHINE, platform::windows::wide(key).c_str(), nullptr, REG_SZ, v.c_str(),
                    DWORD((v.size() + 1) * sizeof(wchar_t)));
  }
  FakePrograms& fakes_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace tarnel::testing
