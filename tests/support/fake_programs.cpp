#include "support/fake_programs.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace tarnel::testing {
namespace fs = std::filesystem;
namespace {

void write_file(const fs::path& p, const std::string& content) {
  std::ofstream(p, std::ios::binary) << content;
}

void make_executable(const fs::path& p) {
  fs::permissions(p, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                         fs::perms::others_read | fs::perms::others_exec);
}

// Records the call (arguments NUL-separated), then answers by the first rule
// whose word occurs in the last argument.
constexpr const char* kDispatcher = R"SH(#!/bin/sh
here="$(/usr/bin/dirname "$0")"
name="$(/usr/bin/basename "$0")"
log="$here/.calls.$name"
n=$(/usr/bin/find "$log" -maxdepth 1 -type f 2>/dev/null | /usr/bin/wc -l)
: > "$log/$n.tmp"
for a in "$@"; do printf '%s\0' "$a" >> "$log/$n.tmp"; done
/bin/mv "$log/$n.tmp" "$log/$n"
last=""
for a in "$@"; do last="$a"; done
for rule in $(/bin/ls "$here/.rules.$name" 2>/dev/null | /usr/bin/sort -n); do
  dir="$here/.rules.$name/$rule"
  word="$(/bin/cat "$dir/word")"
  case "$last" in
    *"$word"*) /bin/cat "$dir/out"; exit "$(/bin/cat "$dir/code")";;
  esac
done
exit 1
)SH";

}  // namespace

FakePrograms::FakePrograms(Path mode) {
  char tmpl[] = "/tmp/tarnel-fakes-XXXXXX";
  dir_ = ::mkdtemp(tmpl);
  if (const char* p = std::getenv("PATH")) {
    had_path_ = true;
    saved_path_ = p;
  }
  std::string path = dir_.string();
  if (mode == Path::fakes_first && had_path_) path += ":" + saved_path_;
  ::setenv("PATH", path.c_str(), 1);
}

FakePrograms::~FakePrograms() {
  if (had_path_)
    ::setenv("PATH", saved_path_.c_str(), 1);
  else
    ::unsetenv("PATH");
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

void FakePrograms::ensure_dispatcher(const std::string& program) {
  fs::path exe = dir_ / program;
  if (fs::exists(exe)) return;
  write_file(exe, kDispatcher);
  make_executable(exe);
  fs::create_directories(dir_ / (".calls." + program));
  fs::create_directories(dir_ / (".rules." + program));
}

void FakePrograms::respond(const std::string& program, const std::string& word,
                           const std::string& output, int exit_code) {
  ensure_dispatcher(program);
  fs::path rules = dir_ / (".rules." + program);
  auto n = std::distance(fs::directory_iterator(rules), fs::directory_iterator());
  fs::path rule = rules / std::to_string(n);
  fs::create_directories(rule);
  write_file(rule / "word", word);
  write_file(rule / "out", output);
  write_file(rule / "code", std::to_string(exit_code));
}

void FakePrograms::respond_file(const std::string& program, const std::string& word,
                                const fs::path& fixture, int exit_code) {
  respond(program, word, read_fixture(fixture), exit_code);
}

void FakePrograms::script(const std::string& program, const std::string& body) {
  fs::path exe = dir_ / program;
  // The fake itself may use the standard tools, whatever PATH the test set.
  std::string text = body;
  auto eol = text.find('\n');
  if (text.rfind("#!", 0) == 0 && eol != std::string::npos)
    text.insert(eol + 1, "PATH=\"$PATH:/usr/bin:/bin\"\n");
  write_file(exe, text);
  make_executable(exe);
}

std::vector<std::vector<std::string>> FakePrograms::calls(const std::string& program) const {
  std::vector<std::vector<std::string>> out;
  fs::path log = dir_ / (".calls." + program);
  for (std::size_t i = 0;; ++i) {
    fs::path f = log / std::to_string(i);
    if (!fs::exists(f)) break;
    std::string raw = read_file(f);
    std::vector<std::string> args;
    std::size_t start = 0;
    for (std::size_t k = 0; k < raw.size(); ++k) {
      if (raw[k] != '\0') continue;
      args.push_back(raw.substr(start, k - start));
      start = k + 1;
    }
    out.push_back(std::move(args));
  }
  return out;
}

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string read_fixture(const fs::path& relative) {
  return read_file(fs::path(TARNEL_TESTS_DIR) / relative);
}

}  // namespace tarnel::testing
