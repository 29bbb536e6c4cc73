/*
 * Builds a throwaway folder of fake programs and puts it on PATH for the life of a FakePrograms
 * object. Each program named in respond gets a copy of the fake program plus a .calls and a .rules
 * folder. Each rule is a numbered folder of small files that the copy reads on every run, and
 * calls turns the numbered records the copy writes back into argument lists. The destructor
 * restores PATH, or unsets it, and removes the folder.
 */
#include "support/fake_programs.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/env.h"
#include "support/temp_tree.h"

namespace tarnel::testing {
namespace fs = std::filesystem;
namespace {

void write_file(const fs::path& p, const std::string& content) {
  std::ofstream(p, std::ios::binary) << content;
}

// Owner gets read, write and execute, group and others read and execute, so the copied file runs
// as a program.
void make_executable(const fs::path& p) {
  fs::permissions(p, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                         fs::perms::others_read | fs::perms::others_exec);
}

}  // namespace

// With only_fakes, or when PATH was unset, PATH holds only the fakes folder. With fakes_first the
// old PATH follows it after the platform's separator, so fakes still win the lookup.
FakePrograms::FakePrograms(Path mode) {
  dir_ = unique_folder(fs::temp_directory_path(), "tarnel-fakes-");
  if (const char* p = std::getenv("PATH")) {
    had_path_ = true;
    saved_path_ = p;
  }
  std::string path = dir_.string();
  if (mode == Path::fakes_first && had_path_) path += kPathListSeparator + saved_path_;
  set_env("PATH", path.c_str());
}

FakePrograms::~FakePrograms() {
  if (had_path_)
    set_env("PATH", saved_path_.c_str());
  else
    unset_env("PATH");
  std::error_code ec;
  // The error code keeps a failed removal from throwing out of the destructor.
  fs::remove_all(dir_, ec);
}

void FakePrograms::ensure_dispatcher(const std::string& program) {
  fs::path exe = dir_ / (program + kExecutableSuffix);
  // An existing program is kept as it is, so its earlier rules and call records survive a later
  // respond for the same program.
  if (fs::exists(exe)) return;
  fs::copy_file(fake_program(), exe);
  make_executable(exe);
  fs::create_directories(dir_ / (".calls." + program));
  fs::create_directories(dir_ / (".rules." + program));
}

void FakePrograms::respond(const std::string& program, const std::string& word, const std::string& output,
                           int exit_code) {
  respond(program, word, Behaviour{output, exit_code});
}

void FakePrograms::respond(const std::string& program, const std::string& word, const Behaviour& b) {
  ensure_dispatcher(program);
  fs::path rules = dir_ / (".rules." + program);
  // The new rule's number is the count of rules already present, so rules are numbered 0, 1, 2 in
  // the order added. The fake tries them from 0 and stops at the first missing number.
  auto n = std::distance(fs::directory_iterator(rules), fs::directory_iterator());
  fs::path rule = rules / std::to_string(n);
  fs::create_directories(rule);
  write_file(rule / "word", word);
  write_file(rule / "out", b.output);
  // Output, code and error output are always written, even when empty. The optional files are
  // written only when non-zero, because the fake reads a missing file as 0.
  write_file(rule / "code", std::to_string(b.exit_code));
  write_file(rule / "err", b.error_output);
  if (b.flood_bytes) write_file(rule / "flood", std::to_string(b.flood_bytes));
  if (b.hang_seconds) write_file(rule / "hang", std::to_string(b.hang_seconds));
  if (b.leave_seconds) write_file(rule / "leave", std::to_string(b.leave_seconds));
  if (b.report_job) write_file(rule / "job", "1");
  if (b.commit_mib) write_file(rule / "commit", std::to_string(b.commit_mib));
}

void FakePrograms::respond_file(const std::string& program, const std::string& word,
                                const fs::path& fixture, int exit_code) {
  respond(program, word, read_fixture(fixture), exit_code);
}

#ifndef _WIN32
void FakePrograms::script(const std::string& program, const std::string& body) {
  fs::path exe = dir_ / program;
  // The fake itself may use the standard tools, whatever PATH the test set.
  std::string text = body;
  auto eol = text.find('\n');
  // The PATH line goes right after the shebang line, and only when there is one: "#!/bin/sh\necho
  // hi" gains PATH="$PATH:/usr/bin:/bin" as its second line. The standard folders come after the
  // test's PATH, so fakes still take precedence.
  if (text.rfind("#!", 0) == 0 && eol != std::string::npos)
    text.insert(eol + 1, "PATH=\"$PATH:/usr/bin:/bin\"\n");
  write_file(exe, text);
  make_executable(exe);
}
#endif

std::vector<std::vector<std::string>> FakePrograms::calls(const std::string& program) const {
  std::vector<std::vector<std::string>> out;
  fs::path log = dir_ / (".calls." + program);
  // Records are read from 0 upward until the first missing number. This finds every call because
  // the fake claims the lowest free number by exclusive creation and nothing deletes records.
  for (std::size_t i = 0;; ++i) {
    fs::path f = log / std::to_string(i);
    if (!fs::exists(f)) break;
    std::string raw = read_file(f);
    std::vector<std::string> args;
    std::size_t start = 0;
    // Each argument ends in a NUL, so "a\0b\0" gives "a" and "b", and an empty record gives a call
    // with no arguments.
    for (std::size_t k = 0; k < raw.size(); ++k) {
      if (raw[k] != '\0') continue;
      args.push_back(raw.substr(start, k - start));
      start = k + 1;
    }
    out.push_back(std::move(args));
  }
  return out;
}

// These locations are fixed by definitions given at build time.
fs::path fake_program() { return TARNEL_FAKE_PROGRAM; }
fs::path tests_dir() { return TARNEL_TESTS_DIR; }
fs::path frontend_fixtures_dir() { return TARNEL_FRONTEND_FIXTURES_DIR; }
fs::path dist_dir() { return TARNEL_DIST_DIR; }
fs::path update_build(std::string_view version) {
  return fs::path(TARNEL_UPDATE_BUILDS) / (std::string(version) + kExecutableSuffix);
}
fs::path pwsh_program() { return TARNEL_PWSH; }

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string read_fixture(const fs::path& relative) {
  return read_file(tests_dir() / relative);
}

}  // namespace tarnel::testing
