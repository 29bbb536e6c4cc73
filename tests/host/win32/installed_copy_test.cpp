// Which copy updates through the installer: the one in the folder its
// uninstall entry names, in any letter case; never a copy elsewhere.
#include "host/windows/installed_copy.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace tarnel::host::windows {
namespace {

// An identifier of the tests' own, so no real entry is touched.
constexpr const char* kIdentifier = "com.tarnel.test-installed-copy";

class InstalledCopy : public ::testing::Test {
 protected:
  // Deletes the whole entry after each test, so no test sees a location another one recorded.
  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, uninstall_key(kIdentifier).c_str()); }

  void record(const std::wstring& location) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, uninstall_key(kIdentifier).c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The byte count includes the terminating wide NUL: a 40-character path is stored as 82 bytes.
    RegSetValueExW(key, L"InstallLocation", 0, REG_SZ, reinterpret_cast<const BYTE*>(location.c_str()),
                   DWORD((location.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
  }
};

TEST_F(InstalledCopy, IsTheCopyInTheFolderOfItsUninstallEntry) {
  EXPECT_FALSE(installed_copy(kIdentifier, L"C:\\Users\\a\\AppData\\Local\\Programs\\Tarnel\\tarnel.exe"))
      << "without an entry every copy is carried";
  record(L"C:\\Users\\a\\AppData\\Local\\Programs\\Tarnel");
  struct Case {
    const wchar_t* program;
    bool installed;
  };
  // Only a program directly inside the recorded folder counts, compared regardless of case. A
  // subfolder, the sibling Tarnel2 that shares the prefix, another drive and a bare file name do
  // not.
  for (const auto& c : {Case{L"C:\\Users\\a\\AppData\\Local\\Programs\\Tarnel\\tarnel.exe", true},
                        Case{L"c:\\users\\A\\appdata\\local\\programs\\tarnel\\TARNEL.EXE", true},
                        Case{L"E:\\Tarnel\\tarnel.exe", false},
                        Case{L"C:\\Users\\a\\AppData\\Local\\Programs\\Tarnel\\copy\\tarnel.exe", false},
                        Case{L"C:\\Users\\a\\AppData\\Local\\Programs\\Tarnel2\\tarnel.exe", false},
                        Case{L"tarnel.exe", false}}) {
    // Narrows each wchar_t to a char for the trace, which keeps these ASCII paths readable.
    SCOPED_TRACE(std::string(c.program, c.program + wcslen(c.program)));
    EXPECT_EQ(installed_copy(kIdentifier, c.program), c.installed);
  }
  // Overwrites the same value, now with a trailing backslash.
  record(L"C:\\Users\\a\\AppData\\Local\\Programs\\Tarnel\\");
  EXPECT_TRUE(installed_copy(kIdentifier, L"C:\\Users\\a\\AppData\\Local\\Programs\\Tarnel\\tarnel.exe"))
      << "a trailing backslash names the same folder";
}

}  // namespace
}  // namespace tarnel::host::windows
