/*
 * Decodes Base64-wrapped minisign key and signature files into fixed-size arrays and checks
 * signatures with libsodium. read_public_key and read_signature both go through file_lines, which
 * bounds, decodes and splits the text. SignatureCheck either streams pieces into a BLAKE2b hash
 * ("ED") or buffers them whole ("Ed"). finish then verifies the Ed25519 signature over that
 * message, and after it the global signature over the signature bytes plus the trusted comment.
 * libsodium is initialised once, on first use.
 */
#include "update/minisign.h"

#include <sodium.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "json/text.h"

namespace tarnel::update {
namespace {

constexpr std::string_view kUntrusted = "untrusted comment: ";
constexpr std::string_view kTrusted = "trusted comment: ";
// Far above any key or signature file; a longer text is refused unread.
constexpr std::size_t kMaxWrapped = 4096;

// Runs sodium_init once across threads; a failed init is remembered, and every later call returns
// false.
bool sodium_ready() {
  static std::once_flag once;
  static bool ready = false;
  std::call_once(once, [] { ready = sodium_init() >= 0; });
  return ready;
}

std::optional<std::string> from_base64(std::string_view text) {
  // Sized for the largest possible decode: 4 Base64 characters give at most 3 bytes, plus 3 spare,
  // so 8 characters allow 9 bytes; the real length comes back in `length`.
  std::string out(text.size() / 4 * 3 + 3, '\0');
  std::size_t length = 0;
  const char* end = nullptr;
  // Line breaks are skipped inside the text, and the decode must consume every character, so
  // trailing junk fails.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(),
                        "\r\n", &length, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size())
    return std::nullopt;
  out.resize(length);
  return out;
}

// The decoded file is moved into `file` because the returned lines are views into it; the caller
// must keep `file` alive while it uses them.
Result<std::vector<std::string_view>> file_lines(std::string_view wrapped, std::string& file, std::size_t count,
                                                 const char* what) {
  if (wrapped.size() > kMaxWrapped) return Error{std::string(what) + " is too long"};
  auto decoded = from_base64(wrapped);
  if (!decoded) return Error{std::string(what) + " is not Base64"};
  file = std::move(*decoded);
  auto all = text::lines(file);
  if (all.size() < count) return Error{std::string(what) + " has too few lines"};
  if (!all[0].starts_with(kUntrusted)) return Error{std::string(what) + " does not start with an untrusted comment"};
  return all;
}

// A line of Base64 that must hold exactly `size` bytes.
std::optional<std::string> exact(std::string_view line, std::size_t size) {
  auto bytes = from_base64(line);
  if (!bytes || bytes->size() != size) return std::nullopt;
  return bytes;
}

template <std::size_t N>
void copy(std::array<unsigned char, N>& to, std::string_view from) {
  std::copy_n(from.begin(), N, to.begin());
}

bool signed_by(const unsigned char* signature, std::string_view message, const PublicKey& key) {
  return crypto_sign_verify_detached(signature, reinterpret_cast<const unsigned char*>(message.data()),
                                     message.size(), key.key.data()) == 0;
}

}  // namespace

Result<PublicKey> read_public_key(std::string_view wrapped) {
  std::string file;
  auto all = file_lines(wrapped, file, 2, "the public key");
  if (!all) return Error{all.error()};
  // 2 algorithm bytes, 8 key-id bytes and 32 key bytes: the key line must decode to exactly 42
  // bytes.
  auto bytes = exact((*all)[1], 2 + 8 + 32);
  if (!bytes || bytes->substr(0, 2) != "Ed") return Error{"the public key is not an Ed25519 minisign key"};
  PublicKey key;
  copy(key.key_id, std::string_view(*bytes).substr(2, 8));
  copy(key.key, std::string_view(*bytes).substr(10, 32));
  return key;
}

Result<Signature> read_signature(std::string_view wrapped) {
  std::string file;
  auto all = file_lines(wrapped, file, 4, "the signature");
  if (!all) return Error{all.error()};
  const auto& l = *all;
  auto bytes = exact(l[1], 2 + 8 + 64);
  if (!bytes) return Error{"the signature line is not a minisign signature"};
  Signature s;
  std::string_view b(*bytes);
  // "ED" marks a signature over the BLAKE2b hash of the data; "Ed" leaves prehashed false and
  // signs the raw data.
  if (b.substr(0, 2) == "ED") {
    s.prehashed = true;
  } else if (b.substr(0, 2) != "Ed") {
    return Error{"the signature's algorithm is neither Ed nor ED"};
  }
  copy(s.key_id, b.substr(2, 8));
  copy(s.signature, b.substr(10, 64));
  if (!l[2].starts_with(kTrusted)) return Error{"the signature has no trusted comment"};
  s.trusted_comment = std::string(l[2].substr(kTrusted.size()));
  auto global = exact(l[3], 64);
  if (!global) return Error{"the trusted comment's signature is not readable"};
  copy(s.global_signature, *global);
  return s;
}

struct SignatureCheck::Hash {
  crypto_generichash_state state;
};

SignatureCheck::SignatureCheck(const PublicKey& key, const Signature& signature)
    : key_(key), signature_(signature) {
  // No hash state is made when libsodium failed or the signature is "Ed"; finish then reports the
  // missing state for an "ED" signature.
  if (!sodium_ready() || !signature_.prehashed) return;
  hash_ = std::make_unique<Hash>();
  crypto_generichash_init(&hash_->state, nullptr, 0, crypto_generichash_BYTES_MAX);
}

SignatureCheck::~SignatureCheck() = default;

void SignatureCheck::add(std::string_view piece) {
  if (hash_) {
    crypto_generichash_update(&hash_->state, reinterpret_cast<const unsigned char*>(piece.data()), piece.size());
  } else if (!signature_.prehashed) {
    whole_.append(piece);
  }
}

std::optional<std::string> SignatureCheck::finish() {
  if (!sodium_ready()) return "the signature check could not start";
  // The key id is compared before any cryptographic work, so a signature made with another key
  // fails with its own message.
  if (signature_.key_id != key_.key_id) return "the update is signed with another key";
  std::array<unsigned char, crypto_generichash_BYTES_MAX> hash{};
  std::string_view message = whole_;
  if (signature_.prehashed) {
    if (!hash_) return "the signature check could not start";
    crypto_generichash_final(&hash_->state, hash.data(), hash.size());
    message = std::string_view(reinterpret_cast<const char*>(hash.data()), hash.size());
  }
  if (!signed_by(signature_.signature.data(), message, key_)) return "the update's signature does not verify";
  // The global signature covers the 64 signature bytes followed by the trusted comment text, so a
  // changed comment fails even when the data verifies.
  std::string global(reinterpret_cast<const char*>(signature_.signature.data()), signature_.signature.size());
  global += signature_.trusted_comment;
  if (!signed_by(signature_.global_signature.data(), global, key_))
    return "the signature's trusted comment does not verify";
  return std::nullopt;
}

std::optional<std::string> verify(const PublicKey& key, const Signature& signature, std::string_view data) {
  SignatureCheck check(key, signature);
  check.add(data);
  return check.finish();
}

}  // namespace tarnel::update
