/*
 * Tests the reading and checking of minisign keys and signatures against files made by
 * MinisignKey. The check helper reads a public key and a wrapped signature and passes both to
 * verify, which returns no value on success and an error text otherwise. with_line edits single
 * lines of a real signature file to make tampered or malformed inputs.
 */
#include "update/minisign.h"

#include <gtest/gtest.h>

#include "support/minisign_keys.h"

namespace tarnel::update {
namespace {

using tarnel::testing::base64;
using tarnel::testing::MinisignKey;
using tarnel::testing::unbase64;

constexpr const char* kData = "the new program\n";

// The signature file with one line replaced, wrapped again.
std::string with_line(const std::string& wrapped, int index, const std::string& line) {
  // The signature file has four lines: untrusted comment, signature, trusted comment and global
  // signature (indexes 0 to 3).
  std::string file = unbase64(wrapped);
  std::string out;
  int i = 0;
  std::size_t start = 0;
  while (start < file.size()) {
    auto nl = file.find('\n', start);
    // When no newline is left, npos minus start takes the rest of the text as the last line.
    std::string current = file.substr(start, nl - start);
    // Every line is written back ending in a newline; an index past the last line replaces
    // nothing.
    out += (i++ == index ? line : current) + "\n";
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return base64(out);
}

class MinisignTest : public ::testing::Test {
 protected:
  // Both keys must exist, or every test would fail for a reason that has nothing to do with the
  // code under test.
  void SetUp() override { ASSERT_TRUE(key.ok() && other.ok()); }
  std::optional<std::string> check(const std::string& wrapped_signature, const std::string& data,
                                   const MinisignKey& by) {
    auto k = read_public_key(by.wrapped_public_key());
    auto s = read_signature(wrapped_signature);
    // Both are read first, but an error in the key is reported before an error in the signature.
    if (!k) return k.error();
    if (!s) return s.error();
    return verify(*k, *s, data);
  }
  MinisignKey key;
  MinisignKey other;
};

TEST_F(MinisignTest, AcceptsBothAlgorithmsOfTheRealProgram) {
  for (bool legacy : {false, true}) {
    SCOPED_TRACE(legacy ? "Ed" : "ED");
    std::string signature = key.sign(kData, legacy);
    auto s = read_signature(signature);
    ASSERT_TRUE(s) << s.error();
    EXPECT_EQ(s->prehashed, !legacy);
    EXPECT_EQ(s->trusted_comment, "tarnel test update");
    // No value from verify means the signature was accepted.
    EXPECT_EQ(check(signature, kData, key), std::nullopt);
  }
}

TEST_F(MinisignTest, RefusesWhatTheKeyDidNotSign) {
  std::string prehashed = key.sign(kData);
  std::string legacy = key.sign(kData, true);
  struct Case {
    const char* what;
    std::string signature;
    std::string data;
    const MinisignKey* by;
    const char* error;
  };
  const Case cases[] = {
      {"other data, pre-hashed", prehashed, "the new program?\n", &key, "does not verify"},
      {"other data, legacy", legacy, "", &key, "does not verify"},
      {"another key", other.sign(kData), kData, &key, "signed with another key"},
      {"another key's id on this key's signature", prehashed, kData, &other, "signed with another key"},
      {"a changed trusted comment", with_line(prehashed, 2, "trusted comment: version 9.9.9"), kData, &key,
       "trusted comment does not verify"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto failure = check(c.signature, c.data, *c.by);
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find(c.error), std::string::npos) << *failure;
  }
}

TEST_F(MinisignTest, RefusesMalformedTexts) {
  std::string good = key.sign(kData);
  const std::pair<std::string, const char*> signatures[] = {
      {"", "too few lines"},
      {"not base64!", "not Base64"},
      {base64("untrusted comment: x\n"), "too few lines"},
      {with_line(good, 0, "comment: x"), "untrusted comment"},
      {with_line(good, 1, base64("Ex" + std::string(72, 'a'))), "neither Ed nor ED"},
      {with_line(good, 1, base64("ED" + std::string(10, 'a'))), "not a minisign signature"},
      {with_line(good, 2, "comment: x"), "no trusted comment"},
      {with_line(good, 3, "AAAA"), "not readable"},
      {std::string(5000, 'A'), "too long"},
  };
  for (const auto& [text, error] : signatures) {
    SCOPED_TRACE(error);
    auto s = read_signature(text);
    ASSERT_FALSE(s);
    EXPECT_NE(s.error().find(error), std::string::npos) << s.error();
  }
  // Four Base64 characters hold at most three bytes, too few for a key line.
  EXPECT_FALSE(read_public_key(base64("untrusted comment: k\nRWQ=\n")));
  // A signature file is not read as a public key.
  EXPECT_FALSE(read_public_key(key.sign(kData)));
  EXPECT_TRUE(read_public_key(key.wrapped_public_key()));
}

}  // namespace
}  // namespace tarnel::update
