#pragma once
// tarnel.exe started beside the stand-in WebView2 loader with a scenario,
// in a job of its own so that a program it starts again and any child it
// leaves are seen; what the stand-in logged, once every process of the job ended.
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_tree.h"

namespace tarnel::testing {

struct WindowRun {
  bool ended = false;        // every process of the job ended within the limit
  DWORD exit_code = 0;       // tarnel.exe's, the first program
  std::vector<std::string> log;
  std::string errors;        // the programs' standard error
  std::filesystem::path folder;
};

class StandInWindow {
 public:
  // `program`: tarnel.exe beside the stand-in, or the same reached by another path (a drive letter over its folder).
  explicit StandInWindow(std::filesystem::path program = {});
  // Runs the scenario's lines; the limit only catches a hang.
  WindowRun run(const std::string& scenario, std::chrono::seconds limit = std::chrono::seconds(90));

 private:
  TempTree folder_;
  std::filesystem::path program_;
};

// The first line that starts with `head`, and its place; -1 when none.
long find_line(const std::vector<std::string>& log, const std::string& head, std::string* line = nullptr);

// The bytes of a file.
std::string file_bytes(const std::filesystem::path& path);

}  // namespace tarnel::testing
