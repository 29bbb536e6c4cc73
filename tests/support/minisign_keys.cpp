#include "support/minisign_keys.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "support/fake_programs.h"

namespace tarnel::testing {
namespace {

// The program's exit code, its input from /dev/null and its output discarded.
int run(std::vector<std::string> argv) {
  pid_t pid = ::fork();
  if (pid == 0) {
    int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::string base64(const std::string& bytes) {
  std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);
  return out;
}

std::string unbase64(const std::string& text) {
  std::string out(text.size(), '\0');
  std::size_t length = 0;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(), nullptr,
                        &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
    return {};
  out.resize(length);
  return out;
}

MinisignKey::MinisignKey() {
  ok_ = run({"minisign", "-G", "-W", "-p", (dir_ / "key.pub").string(), "-s", (dir_ / "key.sec").string()}) == 0;
}

std::string MinisignKey::wrapped_public_key() const { return base64(read_file(dir_ / "key.pub")); }

std::string MinisignKey::sign(const std::string& data, bool legacy, const std::string& trusted_comment) const {
  dir_.write("data", data);
  std::filesystem::remove(dir_ / "data.minisig");
  std::vector<std::string> argv = {"minisign", "-S", "-s", (dir_ / "key.sec").string(), "-m", (dir_ / "data").string(),
                                   "-x", (dir_ / "data.minisig").string(), "-t", trusted_comment};
  if (legacy) argv.push_back("-l");
  if (run(argv) != 0) return {};
  return base64(read_file(dir_ / "data.minisig"));
}

}  // namespace tarnel::testing
