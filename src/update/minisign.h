#pragma once
// minisign public keys and signatures, each Base64-wrapped as a whole file,
// and their check: Ed25519 over the data itself ("Ed") or over its BLAKE2b-512
// hash ("ED"), then over the signature and its trusted comment.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"

namespace tarnel::update {

struct PublicKey {
  std::array<unsigned char, 8> key_id{};
  std::array<unsigned char, 32> key{};
};

struct Signature {
  bool prehashed = false;
  std::array<unsigned char, 8> key_id{};
  std::array<unsigned char, 64> signature{};
  std::string trusted_comment;
  std::array<unsigned char, 64> global_signature{};
};

// The Base64 text of a public key file: a comment line and the key line.
Result<PublicKey> read_public_key(std::string_view wrapped);
// The Base64 text of a signature file: comment, signature, trusted comment
// and global signature lines.
Result<Signature> read_signature(std::string_view wrapped);

// The check of one signature over data given piece by piece. "ED" hashes
// as it goes; "Ed" signs the data itself, so its pieces are kept until the end.
class SignatureCheck {
 public:
  SignatureCheck(const PublicKey& key, const Signature& signature);
  ~SignatureCheck();
  SignatureCheck(const SignatureCheck&) = delete;
  SignatureCheck& operator=(const SignatureCheck&) = delete;

  void add(std::string_view piece);
  // Nothing when the signature is the key's and holds for the data and its
  // trusted comment; else why not.
  std::optional<std::string> finish();

 private:
  struct Hash;
  PublicKey key_;
  Signature signature_;
  std::unique_ptr<Hash> hash_;
  std::string whole_;
};

// SignatureCheck over data given at once.
std::optional<std::string> verify(const PublicKey& key, const Signature& signature, std::string_view data);

}  // namespace tarnel::update
