/*
 * Checks read_script_message, which turns a value evaluated in a shared JavaScript context into a
 * ScriptCall. Texts are kept whole, including embedded NUL characters, and non-ASCII letters come
 * back as UTF-8. A member that is missing or not a string gives an empty name or args and no key.
 * Arguments over a 4194304-byte limit are flagged and left empty, far too long names and keys are
 * dropped, and a value that is not an object gives no call at all.
 */
#include "host/gtk/script_message.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tarnel::host::gtk {
namespace {

using namespace std::string_literals;

// One context for the whole run, never freed: tearing down a JavaScript VM
// runs the sanitized build's copy of a standard-library inline on objects the
// uninstrumented engine made, which the sanitizer reports as a fault.
JSCContext* context() {
  // Created on the first call and shared by every test after it.
  static JSCContext* shared = jsc_context_new();
  return shared;
}

class ScriptMessageTest : public ::testing::Test {
 protected:
  std::optional<ScriptCall> read(const char* expression) {
    // Owns the evaluated value and unrefs it when read returns, after read_script_message has
    // built its result.
    std::unique_ptr<JSCValue, decltype(&g_object_unref)> value(jsc_context_evaluate(context(), expression, -1),
                                                                g_object_unref);
    return read_script_message(value.get());
  }
};

TEST_F(ScriptMessageTest, ReadsEveryTextWhole) {
  // name and args are std::string so the expectations built with the s suffix keep their embedded
  // NULs; a const char* would end at the first one.
  struct Case {
    const char* message;
    std::string name, args;
    std::optional<std::string> key;
  } cases[] = {
      {"({name: 'device_info', args: '{}', key: 'k1'})", "device_info", "{}", "k1"},
      {"({name: 'device_info\\0junk', args: '{}', key: 'k'})", "device_info\0junk"s, "{}", "k"},
      {"({name: 'open_system', args: '{\"target\":\"a\"}\\0{\"target\":\"b\"}', key: 'k'})", "open_system",
       "{\"target\":\"a\"}\0{\"target\":\"b\"}"s, "k"},
      {"({name: 'x', args: '{}', key: 'k\\0tail'})", "x", "{}", "k\0tail"s},
      {"({name: 'd\\u00e9j\\u00e0', args: '', key: ''})", "d\xc3\xa9j\xc3\xa0", "", ""},
      {"({name: 5, args: {}, key: 7})", "", "", std::nullopt},
      {"({args: '{}'})", "", "{}", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    auto call = read(c.message);
    ASSERT_TRUE(call.has_value());
    EXPECT_EQ(call->name, c.name);
    EXPECT_EQ(call->args, c.args);
    EXPECT_EQ(call->key, c.key);
  }
}

// Measured before it is copied: a text past the limit is never converted.
TEST_F(ScriptMessageTest, ArgumentsAboveTheLimitAreRefusedUncopied) {
  // The limit counts UTF-8 bytes, not JavaScript units: 2097153 copies of a two-byte é make
  // 4194306 bytes, two over 4194304, though only 2097153 units. An oversized args comes back
  // empty, while name is still read.
  struct Case {
    const char* what;
    std::string expression;
    bool too_large;
    std::size_t size;
  } cases[] = {
      {"exactly the limit", "({name: 'n', args: 'x'.repeat(4194304), key: 'k'})", false, 4194304},
      {"one unit past it", "({name: 'n', args: 'x'.repeat(4194305), key: 'k'})", true, 0},
      {"20 MB", "({name: 'n', args: 'x'.repeat(20000000), key: 'k'})", true, 0},
      {"few units, but more bytes than the limit", "({name: 'n', args: '\u00e9'.repeat(2097153), key: 'k'})", true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto call = read(c.expression.c_str());
    ASSERT_TRUE(call.has_value());
    EXPECT_EQ(call->args_too_large, c.too_large);
    EXPECT_EQ(call->args.size(), c.size);
    EXPECT_EQ(call->name, "n");
  }
}

TEST_F(ScriptMessageTest, ANameOrKeyFarTooLongIsNoText) {
  // At 100000 characters each, both name and key are given up on, while args next to them is still
  // read.
  auto call = read("({name: 'n'.repeat(100000), args: '{}', key: 'k'.repeat(100000)})");
  ASSERT_TRUE(call.has_value());
  EXPECT_EQ(call->name, "");
  EXPECT_EQ(call->key, std::nullopt);
  EXPECT_EQ(call->args, "{}");
}

TEST_F(ScriptMessageTest, AMessageThatIsNoObjectIsNoCall) {
  // Strings, null, undefined and numbers give no call, unlike an object with wrongly typed
  // members, which still gives one.
  for (const char* message : {"'device_info'", "null", "undefined", "42"}) {
    SCOPED_TRACE(message);
    EXPECT_FALSE(read(message).has_value());
  }
}

}  // namespace
}  // namespace tarnel::host::gtk
