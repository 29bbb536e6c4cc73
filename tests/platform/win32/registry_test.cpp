/*
 * Checks registry_text and registry_number against values written under a key of the test's own in
 * HKEY_CURRENT_USER. It covers type mismatches, missing values and keys, non-ASCII text, empty
 * text and long text. TestKey creates the key when built, and deletes the key with everything
 * under it when destroyed.
 */
#include "platform/windows/registry.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/windows/wide.h"

namespace tarnel::platform::windows {
namespace {

// A key of this test's own under HKCU, removed with everything in it.
class TestKey {
 public:
  // The process id in the key name keeps tests that run side by side apart.
  TestKey() : path_("Software\\TarnelTest-" + std::to_string(::GetCurrentProcessId())) {
    ::RegCreateKeyExW(HKEY_CURRENT_USER, wide(path_).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_,
                      nullptr);
  }
  ~TestKey() {
    ::RegCloseKey(key_);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, wide(path_).c_str());
  }
  // The size passed counts the terminating null, in wchar_t bytes: three characters give (3 + 1) *
  // 2 = 8 bytes.
  void text(const char* name, const std::wstring& value, DWORD type = REG_SZ) {
    ::RegSetValueExW(key_, wide(name).c_str(), 0, type, reinterpret_cast<const BYTE*>(value.c_str()),
                     static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  }
  void number(const char* name, DWORD value) {
    ::RegSetValueExW(key_, wide(name).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  HKEY key_ = nullptr;
};

TEST(Win32Registry, ReadsTextsAndNumbersOfTheirOwnType) {
  TestKey key;
  key.text("ProductName", L"Windows 10 Pro");
  key.text("Owner", L"M\u00fcller \u20ac");
  // Expandable text must come back unexpanded, with %SystemRoot% as written.
  key.text("Path", L"%SystemRoot%\\x", REG_EXPAND_SZ);
  // Empty text is stored as just the terminator, 2 bytes, and must read back as an empty string,
  // not nullopt.
  key.text("Empty", L"");
  key.number("CurrentMajorVersionNumber", 10);
  EXPECT_EQ(registry_text(HKEY_CURRENT_USER, key.path(), "ProductName"), "Windows 10 Pro");
  EXPECT_EQ(registry_text(HKEY_CURRENT_USER, key.path(), "Owner"), "Müller €");
  EXPECT_EQ(registry_text(HKEY_CURRENT_USER, key.path(), "Path"), "%SystemRoot%\\x");
  EXPECT_EQ(registry_text(HKEY_CURRENT_USER, key.path(), "Empty"), "");
  EXPECT_EQ(registry_number(HKEY_CURRENT_USER, key.path(), "CurrentMajorVersionNumber"), 10u);

  // Each reader refuses a value of the other type.
  EXPECT_EQ(registry_text(HKEY_CURRENT_USER, key.path(), "CurrentMajorVersionNumber"), std::nullopt);
  EXPECT_EQ(registry_number(HKEY_CURRENT_USER, key.path(), "ProductName"), std::nullopt);
  EXPECT_EQ(registry_text(HKEY_CURRENT_USER, key.path(), "Missing"), std::nullopt);
  // A missing key also gives nullopt rather than an error.
  EXPECT_EQ(registry_text(HKEY_CURRENT_USER, key.path() + "\\Missing", "ProductName"), std::nullopt);
}

TEST(Win32Registry, ALongTextComesBackWhole) {
  TestKey key;
  // 5000 copies of ä make 10000 bytes in UTF-8, which checks that the whole value is read.
  std::wstring long_text(5000, L'\u00e4');
  key.text("Long", long_text);
  auto read = registry_text(HKEY_CURRENT_USER, key.path(), "Long");
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, narrow(long_text));
}

}  // namespace
}  // namespace tarnel::platform::windows
