/*
 * Plays adb for the fake program: answer_as_adb logs each call, sleeps ten minutes when
 * FAKE_ADB_HANG matches the arguments, and then chooses its output by the exact argument list.
 * Device lists come from fixed files in the root folder. A shell query reads answers.json in the
 * folder named by the serial and prints either the string the command maps to or the contents of
 * the named file. Any other argument list prints nothing and returns 1.
 */
#include "fake_adb.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include <nlohmann/json.hpp>

namespace tarnel::fake {
namespace fs = std::filesystem;
namespace {

std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path utf8_path(const std::string& text) { return fs::path(std::u8string(text.begin(), text.end())); }

void emit(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

// Splits at every single space and keeps empty pieces: "a  b" gives "a", "", "b", and an empty
// text gives one empty word, because the loop runs while start is at most the size.
std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    auto end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

void log_call(const std::vector<std::string>& args) {
  const char* log = std::getenv("FAKE_ADB_LOG");
  if (!log || !*log) return;
  std::ofstream(utf8_path(log), std::ios::binary | std::ios::app) << nlohmann::json(args).dump() << "\n";
}

bool hangs(const std::vector<std::string>& args) {
  const char* hang = std::getenv("FAKE_ADB_HANG");
  if (!hang || !*hang) return false;
  // "*" hangs every shell query ("-s SERIAL shell COMMAND"), "-s SERIAL" every one of that device.
  bool every_shell = std::string_view(hang) == "*" && args.size() == 4 && args[2] == "shell";
  // For a four-argument call, a FAKE_ADB_HANG of "-s SERIAL" splits into exactly the first two
  // arguments, so every shell query to that device hangs.
  bool device = args.size() == 4 && words(hang) == std::vector<std::string>{args[0], args[1]};
  // Otherwise the call hangs when its last argument equals the whole value, such as a shell
  // command, or when the value split at spaces equals all the arguments, such as "devices -l".
  return every_shell || device || (!args.empty() && args.back() == hang) || args == words(hang);
}

void shell_answer(const fs::path& folder, const std::string& command) {
  // Parsing without exceptions turns a missing or malformed file into a discarded value, which
  // fails is_object, so that device prints nothing and the call still returns 0.
  auto answers = nlohmann::json::parse(read_all(folder / "answers.json"), nullptr, false);
  if (!answers.is_object() || !answers.contains(command)) return;
  const auto& answer = answers[command];
  if (answer.is_object())
    emit(read_all(folder / answer.value("file", "")));
  else if (answer.is_string())
    emit(answer.get<std::string>());
}

}  // namespace

int answer_as_adb(const fs::path& root, const std::vector<std::string>& args) {
  log_call(args);
  // The sleep comes before the answer, so a caller with a shorter limit sees a program that never
  // finishes.
  if (hangs(args)) std::this_thread::sleep_for(std::chrono::seconds(600));
  using Args = std::vector<std::string>;
  if (args == Args{"devices"}) {
    emit(read_all(root / "devices.txt"));
  } else if (args == Args{"devices", "-l"}) {
    emit(read_all(root / "devices-l.txt"));
  } else if (args == Args{"version"}) {
    emit("Android Debug Bridge version 1.0.41\n");
  } else if (args.size() == 4 && args[0] == "-s" && args[2] == "shell") {
    // The serial, taken as UTF-8, names the device's folder, and the command must match a key of
    // answers.json exactly.
    shell_answer(root / utf8_path(args[1]), args[3]);
  } else {
    return 1;
  }
  return 0;
}

}  // namespace tarnel::fake
