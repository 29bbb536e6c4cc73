/*
 * Makes throw-away minisign key pairs and signature files for tests and returns them as Base64
 * text. Everything lives in the key's own TempTree, so the key files and each signature are files
 * in one folder. Outside Windows the real minisign program writes them, started by run(). On
 * Windows libsodium builds the same text layout directly. The constructor sets ok_ only when the
 * key pair exists, and sign() assumes that it does.
 */
#include "support/minisign_keys.h"

#include <sodium.h>

#include <vector>

#include "support/fake_programs.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace tarnel::testing {
namespace {

#ifndef _WIN32

// The program's exit code, its input from /dev/null and its output discarded.
int run(std::vector<std::string> argv) {
  // The child gets /dev/null on stdin, stdout and stderr, so minisign can neither wait for input
  // nor write into the test's output.
  pid_t pid = ::fork();
  if (pid == 0) {
    int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
    std::vector<char*> args;
    // argv is taken by value, so its strings are copies that execvp may receive as non-const char
    // pointers; the null pointer ends the list.
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  // -1 covers both a failed fork and a failed wait. A child that cannot exec ends with 127 and so
  // reports failure to the caller too.
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  // A child ended by a signal also counts as -1, never as an exit code.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
#endif

}  // namespace

std::string base64(const std::string& bytes) {
  // The encoded length that libsodium reports includes a terminating NUL, which is removed once
  // the encoding is written.
  std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);
  return out;
}

std::string unbase64(const std::string& text) {
  // Decoded Base64 is always shorter than its text, so a buffer of text.size() bytes is large
  // enough; length gives the real size.
  std::string out(text.size(), '\0');
  std::size_t length = 0;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(), nullptr,
                        &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
    return {};
  out.resize(length);
  return out;
}

#ifdef _WIN32
// No minisign program for Windows: the same files, made with libsodium as
// minisign makes them (key id, Ed25519, BLAKE2b-512 for pre-hashed data).
namespace {

std::string bytes(const unsigned char* p, std::size_t n) { return std::string(reinterpret_cast<const char*>(p), n); }

std::string detached(const std::string& message, const std::string& secret) {
  unsigned char sig[crypto_sign_BYTES];
  crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                       reinterpret_cast<const unsigned char*>(secret.data()));
  return bytes(sig, sizeof sig);
}

}  // namespace

MinisignKey::MinisignKey() {
  // If libsodium cannot start, ok_ stays false and no key files are written.
  if (sodium_init() < 0) return;
  unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES], id[8];
  crypto_sign_keypair(pk, sk);
  randombytes_buf(id, sizeof id);
  // Public key file: a comment line, then Base64 of "Ed", the 8-byte key id and the 32-byte public
  // key, in minisign's layout.
  dir_.write("key.pub", "untrusted comment: minisign public key\n" + base64("Ed" + bytes(id, 8) + bytes(pk, sizeof pk)) + "\n");
  // The secret file is this helper's own format: the 8-byte id followed by the raw secret key,
  // with no encryption.
  dir_.write("key.sec", bytes(id, 8) + bytes(sk, sizeof sk));
  ok_ = true;
}

std::string MinisignKey::wrapped_public_key() const { return base64(read_file(dir_ / "key.pub")); }

std::string MinisignKey::sign(const std::string& data, bool legacy, const std::string& trusted_comment) const {
  std::string secret_file = read_file(dir_ / "key.sec");
  std::string id = secret_file.substr(0, 8), secret = secret_file.substr(8);
  std::string signed_data = data;
  if (!legacy) {
    // Pre-hashed "ED" signatures sign the 64-byte BLAKE2b digest of the data. Legacy "Ed"
    // signatures sign the data itself.
    unsigned char hash[crypto_generichash_BYTES_MAX];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(data.data()), data.size(), nullptr, 0);
    signed_data = bytes(hash, sizeof hash);
  }
  std::string signature = detached(signed_data, secret);
  // The global signature covers the signature followed by the trusted comment, so changing the
  // comment breaks it.
  std::string global = detached(signature + trusted_comment, secret);
  return base64("untrusted comment: signature from minisign secret key\n" +
                base64((legacy ? "Ed" : "ED") + id + signature) + "\ntrusted comment: " + trusted_comment + "\n" +
                base64(global) + "\n");
}
#else
MinisignKey::MinisignKey() {
  // -W makes the key without a password, so later signing needs no input; ok_ depends only on the
  // exit code.
  ok_ = run({"minisign", "-G", "-W", "-p", (dir_ / "key.pub").string(), "-s", (dir_ / "key.sec").string()}) == 0;
}

std::string MinisignKey::wrapped_public_key() const { return base64(read_file(dir_ / "key.pub")); }

std::string MinisignKey::sign(const std::string& data, bool legacy, const std::string& trusted_comment) const {
  dir_.write("data", data);
  // Removing the old signature file means no earlier call's output stays beside the new data.
  std::filesystem::remove(dir_ / "data.minisig");
  std::vector<std::string> argv = {"minisign", "-S", "-s", (dir_ / "key.sec").string(), "-m", (dir_ / "data").string(),
                                   "-x", (dir_ / "data.minisig").string(), "-t", trusted_comment};
  // -l asks minisign for a legacy signature over the data itself instead of a pre-hashed one.
  if (legacy) argv.push_back("-l");
  if (run(argv) != 0) return {};
  return base64(read_file(dir_ / "data.minisig"));
}

#endif

}  // namespace tarnel::testing
