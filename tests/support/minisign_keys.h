#pragma once
// Throw-away minisign keys and signatures made with the real minisign
// program, wrapped in Base64 as the updater reads them.
#include <filesystem>
#include <string>

#include "support/temp_tree.h"

namespace tarnel::testing {

class MinisignKey {
 public:
  // A new key pair without a password; check ok() before use.
  MinisignKey();
  bool ok() const { return ok_; }

  // Base64 of the public key file.
  std::string wrapped_public_key() const;
  // Base64 of the signature file for `data`: pre-hashed ("ED") or, with
  // legacy, over the data itself ("Ed"). Empty when minisign failed.
  std::string sign(const std::string& data, bool legacy = false,
                   const std::string& trusted_comment = "tarnel test update") const;

 private:
  TempTree dir_;
  bool ok_ = false;
};

std::string base64(const std::string& bytes);
std::string unbase64(const std::string& text);

}  // namespace tarnel::testing
