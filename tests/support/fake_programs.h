#pragma once
// Fake external programs for tests: copies of one small test program
// (support/fake_program) in a temporary folder put first on PATH. A fake
// answers with a recorded output chosen by a distinctive word of its last
// argument (the script text for powershell), and records every call's
// arguments.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/runners.h"

namespace tarnel::testing {

class FakePrograms {
 public:
  enum class Path { only_fakes, fakes_first };
  explicit FakePrograms(Path mode = Path::only_fakes);
  ~FakePrograms();
  FakePrograms(const FakePrograms&) = delete;
  FakePrograms& operator=(const FakePrograms&) = delete;

  // When the last argument contains `word`, print `output` and exit with
  // `exit_code`. Rules are tried in the order added; with no match the fake
  // prints nothing and exits with 1.
  void respond(const std::string& program, const std::string& word, const std::string& output,
               int exit_code = 0);
  // What a rule does besides printing its output, for tests of the runners.
  struct Behaviour {
    std::string output;
    int exit_code = 0;
    std::string error_output;
    std::size_t flood_bytes = 0;  // "xyxy..." printed before the output
    int hang_seconds = 0;         // before exiting
    int leave_seconds = 0;        // a process left behind holds the output this long
    // Windows: print the limits of the job the fake runs in, and whether it
    // may commit this many MiB (after the output).
    bool report_job = false;
    int commit_mib = 0;
  };
  void respond(const std::string& program, const std::string& word, const Behaviour& behaviour);
  // Like respond, but the output is read from a fixture file under tests/.
  void respond_file(const std::string& program, const std::string& word,
                    const std::filesystem::path& fixture, int exit_code = 0);
#ifndef _WIN32
  // A fake whose whole body is the given shell script text; it finds the
  // standard tools (/usr/bin, /bin) whatever PATH the test set.
  void script(const std::string& program, const std::string& body);
#endif

  // The arguments of every call of the program, in call order.
  std::vector<std::vector<std::string>> calls(const std::string& program) const;

  const std::filesystem::path& dir() const { return dir_; }

 private:
  void ensure_dispatcher(const std::string& program);

  // Windows' own programs are played on Linux too.
  core::OtherSystemProgramsRun other_system_programs_;
  std::filesystem::path dir_;
  std::string saved_path_;
  bool had_path_ = false;
};

// The fake program itself, for a test that puts it elsewhere than PATH;
// ".exe" on Windows.
std::filesystem::path fake_program();
inline constexpr const char* kExecutableSuffix =
#ifdef _WIN32
    ".exe";
#else
    "";
#endif

// Reads a file whole; empty when it cannot be read.
std::string read_file(const std::filesystem::path& path);
// tests/ and the front end's Windows fixtures, where this build's sources are.
std::filesystem::path tests_dir();
std::filesystem::path frontend_fixtures_dir();
// The built front end the program embeds.
std::filesystem::path dist_dir();
// The update tests' build of a small program at `version` ("none": the one
// without a version record).
std::filesystem::path update_build(std::string_view version);
// PowerShell 7 as the set-up installs it.
std::filesystem::path pwsh_program();
// Reads a fixture file under tests/ whole.
std::string read_fixture(const std::filesystem::path& relative);

}  // namespace tarnel::testing
