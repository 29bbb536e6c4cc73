#pragma once
// The fake program as adb: answers "devices", "devices -l", "version" and
// "-s SERIAL shell COMMAND" from the folder FAKE_ADB_DIR (devices.txt,
// devices-l.txt and SERIAL/answers.json, which maps a command to its output
// text or to {"file": name} of a file beside it). Every call's arguments are
// appended to FAKE_ADB_LOG as a JSON list; the command named by
// FAKE_ADB_HANG ("devices" or a shell command) never ends.
#include <filesystem>
#include <string>
#include <vector>

namespace tarnel::fake {

int answer_as_adb(const std::filesystem::path& root, const std::vector<std::string>& args);

}  // namespace tarnel::fake
