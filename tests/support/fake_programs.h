#pragma once
// Fake external programs for tests: small shell scripts in a temporary folder
// put first on PATH. A fake answers with a recorded output chosen by a
// distinctive word of its last argument (the script text for powershell),
// and records every call's arguments.
#include <filesystem>
#include <string>
#include <vector>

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
  // Like respond, but the output is read from a fixture file under tests/.
  void respond_file(const std::string& program, const std::string& word,
                    const std::filesystem::path& fixture, int exit_code = 0);
  // A fake whose whole body is the given shell script text; it finds the
  // standard tools (/usr/bin, /bin) whatever PATH the test set.
  void script(const std::string& program, const std::string& body);

  // The arguments of every call of the program, in call order.
  std::vector<std::vector<std::string>> calls(const std::string& program) const;

  const std::filesystem::path& dir() const { return dir_; }

 private:
  void ensure_dispatcher(const std::string& program);

  std::filesystem::path dir_;
  std::string saved_path_;
  bool had_path_ = false;
};

// Reads a file whole; empty when it cannot be read.
std::string read_file(const std::filesystem::path& path);
// Reads a fixture file under tests/ whole.
std::string read_fixture(const std::filesystem::path& relative);

}  // namespace tarnel::testing
