// An installed copy's update through its installer, under Wine: a copy
// installed by the installer of the running version, a manifest on
// 127.0.0.1 offering the signed installer of a newer one, and the updater
// starting the verified file passively from its open handle; the newer
// version is then installed (its version record read back from the install
// folder and the uninstall entry). Installers of another version than
// offered, or corrupt, are refused and nothing changes.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "platform/files.h"
#include "support/fake_programs.h"
#include "support/loopback_http.h"
#include "support/minisign_keys.h"
#include "update/updater.h"
#include "update/version_record.h"

namespace tarnel::update {
namespace {

namespace fs = std::filesystem;
using tarnel::testing::read_file;

const wchar_t* kEntry = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\com.tarnel.app";
constexpr auto kPatience = std::chrono::seconds(90);

fs::path installer_of(const std::string& version) {
  return tarnel::testing::update_build("").parent_path() / ("setup-" + version + ".exe");
}

std::wstring entry_value(const wchar_t* name) {
  wchar_t value[1024];
  DWORD bytes = sizeof value;
  if (RegGetValueW(HKEY_CURRENT_USER, kEntry, name, RRF_RT_REG_SZ, nullptr, value, &bytes) != ERROR_SUCCESS) return {};
  return value;
}

// Runs a program to its end; its exit code, or -1.
int run(const fs::path& program, const std::wstring& args) {
  std::wstring line = L"\"" + program.native() + L"\" " + args;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
    return -1;
  DWORD code = WaitForSingleObject(started.hProcess, 120000) == WAIT_OBJECT_0 ? 0 : DWORD(-1);
  if (code == 0) GetExitCodeProcess(started.hProcess, &code);
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return int(code);
}

template <class Condition>
bool soon(Condition done) {
  auto until = std::chrono::steady_clock::now() + kPatience;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  return true;
}

class InstallerUpdate : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(key.ok());
    uninstall();
    ASSERT_EQ(run(installer_of(TARNEL_APP_VERSION), L"/S"), 0);
    folder = fs::path(entry_value(L"InstallLocation"));
    ASSERT_FALSE(folder.empty()) << "the installer wrote no uninstall entry";
    ASSERT_EQ(installed_version(), TARNEL_APP_VERSION);
  }
  void TearDown() override { uninstall(); }

  void uninstall() {
    std::wstring location = entry_value(L"InstallLocation");
    if (location.empty()) return;
    run(fs::path(location) / "uninstall.exe", L"/S");
    EXPECT_TRUE(soon([] { return entry_value(L"DisplayName").empty(); })) << "the uninstaller left its entry";
  }

  std::optional<std::string> installed_version() const {
    std::string bytes = read_file(folder / "tarnel.exe");
    // The installed file read back as the updater reads a download.
    return read_version_record("windows-x86_64", read_through([&bytes](const auto& piece) { return piece(bytes); }));
  }

  // Staged downloads in the install folder.
  std::size_t leftovers() const {
    std::size_t n = 0;
    for (const auto& e : fs::directory_iterator(folder)) n += e.path().filename().string().starts_with(".");
    return n;
  }

  // The manifest offers `version`; its download is `file`, signed.
  void publish(const std::string& version, const std::string& file) {
    std::string manifest = R"({"version":")" + version + R"(","platforms":{"windows-x86_64":{"url":")" +
                           server.url("/setup.exe") + R"(","signature":")" + key.sign(file) + R"("}}})";
    server.serve("/latest.json", {200, manifest});
    server.serve("/setup.exe", {200, file});
  }

  Updater updater() {
    auto passive = [](platform::StagedFile& installer) { return installer.start({"/PASSIVE"}); };
    return Updater(UpdateSource{server.url("/latest.json"), key.wrapped_public_key(), true}, TARNEL_APP_VERSION,
                   Installation{"windows-x86_64", passive},
                   [this] { return std::optional<std::string>((folder / "tarnel.exe").string()); });
  }

  tarnel::testing::MinisignKey key;
  tarnel::testing::LoopbackHttp server;
  fs::path folder;
};

TEST_F(InstallerUpdate, TheVerifiedInstallerPutsTheNewVersionInPlace) {
  publish("0.4.0", read_file(installer_of("0.4.0")));
  auto u = updater();
  auto offer = u.check();
  ASSERT_TRUE(offer && !offer->is_null()) << (offer ? offer->dump() : offer.error());
  auto done = u.download_and_install([](const Json&) {});
  ASSERT_TRUE(done) << done.error();
  EXPECT_TRUE(soon([] { return entry_value(L"DisplayVersion") == L"0.4.0"; }))
      << "the uninstall entry says " << fs::path(entry_value(L"DisplayVersion")).string();
  EXPECT_TRUE(soon([this] { return installed_version() == std::optional<std::string>("0.4.0"); }));
  EXPECT_FALSE(fs::exists(folder / "tarnel.exe.old")) << "the old version was left beside the new";
  // The installer ends by itself; then the new version's start removes its file.
  EXPECT_TRUE(soon([this] {
    platform::remove_stale_staged_files(folder / "tarnel.exe");
    return leftovers() == 0;
  }));
}

TEST_F(InstallerUpdate, AnInstallerThatIsNotTheOfferedVersionIsRefused) {
  struct Case {
    const char* what;
    const char* offered;
    std::string file;
    const char* error;
  };
  std::string corrupt = read_file(installer_of("0.4.0"));
  corrupt[corrupt.size() / 2] ^= 0x5a;
  const Case cases[] = {
      {"an older installer under a newer manifest", "0.4.0", read_file(installer_of("0.1.0")),
       "the downloaded update is version 0.1.0, not the offered 0.4.0"},
      {"an installer of another version than offered", "0.5.0", read_file(installer_of("0.4.0")),
       "the downloaded update is version 0.4.0, not the offered 0.5.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    publish(c.offered, c.file);
    auto u = updater();
    ASSERT_TRUE(u.check());
    auto done = u.download_and_install([](const Json&) {});
    ASSERT_FALSE(done);
    EXPECT_NE(done.error().find(c.error), std::string::npos) << done.error();
  }
  // Signed as it was served, then changed on the way.
  publish("0.4.0", read_file(installer_of("0.4.0")));
  server.serve("/setup.exe", {200, corrupt});
  auto u = updater();
  ASSERT_TRUE(u.check());
  auto done = u.download_and_install([](const Json&) {});
  ASSERT_FALSE(done);
  EXPECT_NE(done.error().find("signature"), std::string::npos) << done.error();

  std::this_thread::sleep_for(std::chrono::seconds(2));
  EXPECT_EQ(installed_version(), TARNEL_APP_VERSION);
  EXPECT_EQ(fs::path(entry_value(L"DisplayVersion")).string(), TARNEL_APP_VERSION);
  EXPECT_EQ(leftovers(), 0u) << "a refused download was left in the install folder";
}

}  // namespace
}  // namespace tarnel::update
