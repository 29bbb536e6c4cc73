// The Windows side of the relay's end-to-end run: a typical laptop's
// recorded PowerShell, netsh and winget answers, a USB stick, an iPhone on
// the fake Apple service and an Android phone on the fake adb, then tarnel.exe
// beside the stand-in loader, whose page the test's driver runs in Chromium.
//
//   relay_stage.exe OUT_FOLDER
//
// Writes OUT_FOLDER/stage.json once set up, and OUT_FOLDER/end.json when the
// program has ended: how it ended, what the stand-in logged, the addresses
// handed to the desktop's opener, and the files written to the stick and to
// the user's Downloads during the run.
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "phones/fake_adb.h"
#include "phones/fake_usbmuxd.h"
#include "platform/known_folders.h"
#include "platform/win32/removable_drive.h"
#include "platform/windows/wide.h"
#include "recorded_opener.h"
#include "support/fake_programs.h"
#include "window_run.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace tarnel::testing;

namespace {

const char* const kWingetTable =
    "Name            Id             Version  Available Source\n"
    "----------------------------------------------------------\n"
    "Google Chrome   Google.Chrome  131.0.1  131.0.2   winget\n";

// As the Windows tests record them; the crash log's query is left unanswered,
// so that one reading fails and the check says it could not be made.
void laptop_answers(FakePrograms& fakes) {
  fakes.respond_file("powershell", "Get-PhysicalDisk", "inspect/fixtures/inventory_output.json");
  fakes.respond_file("powershell", "UEFISecureBootEnabled", "inspect/fixtures/winextra/gaming_laptop.json");
  fakes.respond_file("powershell", "Win32_ComputerSystemProduct", "inspect/fixtures/deep/script_laptop.json");
  fakes.respond_file("powershell", "Win32_PhysicalMemoryArray", "inspect/fixtures/cpuz/laptop.json");
  fakes.respond("powershell", "Win32_BIOS", "PF3KX27QZ\r\n");
  fakes.respond("powershell", "Microsoft.Update.Session", "2025-12 Cumulative Update\r\n");
  fakes.respond("powershell", "Win32_StartupCommand", R"([{"Name":"Zoom","Location":"Startup"}])");
  fakes.respond("powershell", "Enrollments", "\r\n");
  fakes.respond("powershell", "BitLockerProtection", "0\r\n");
  fakes.respond("powershell", "Get-MpComputerStatus", "True|3\r\n");
  fakes.respond("powershell", "Uninstall",
                R"([{"id":"HKLM\\X","DisplayName":"7-Zip","DisplayVersion":"23.01","Publisher":"Igor Pavlov",)"
                R"("EstimatedSize":5632,"InstallDate":"20240211"}])");
  fakes.respond_file("netsh", "interfaces", "inspect/fixtures/deep/netsh_connected.txt");
  fakes.respond("winget", "--disable-interactivity", kWingetTable);
  fakes.respond_file("dsregcmd", "/status", "inspect/fixtures/security/dsregcmd_domain.txt");
  fakes.respond_file("manage-bde", "C:", "inspect/fixtures/security/manage_bde_off.txt");
  fakes.respond("nvidia-smi", "--format", "NVIDIA T600 Laptop GPU, 52, 1395, 17\n");
}

std::set<fs::path> files_in(const fs::path& folder) {
  std::set<fs::path> out;
  std::error_code ec;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    if (it->is_regular_file()) out.insert(it->path());
  return out;
}

// The files that are new since `before`, with their text; taken away, so the run leaves nothing behind.
json new_files(const fs::path& folder, const std::set<fs::path>& before) {
  json out = json::object();
  for (const auto& file : files_in(folder)) {
    if (before.count(file)) continue;
    out[utf8_text(file.filename())] = read_file(file);
    std::error_code ec;
    fs::remove(file, ec);
  }
  return out;
}

void write(const fs::path& file, const json& value) {
  fs::path part = file;
  part += ".part";
  std::ofstream(part, std::ios::binary) << value.dump(2, ' ', false, json::error_handler_t::replace);
  fs::rename(part, file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  fs::path out = argv[1];
  FakePrograms fakes(FakePrograms::Path::fakes_first);
  laptop_answers(fakes);
  RecordedOpener opener(fakes);
  // Tarnel run from the stick, as a shop runs it on each computer: the stick is a drive over the program's folder.
  fs::path program_folder = fs::path(tarnel::platform::windows::wide(TARNEL_STANDIN_DIR));
  auto program_files = files_in(program_folder);
  RemovableDrive stick(DRIVE_REMOVABLE, program_folder);
  FakeUsbmuxd apple(json::parse(read_fixture("phones/fixtures/usbmuxd-devices.json")));
  FakeAdb adb;
  ScopedEnv android("ANDROID_HOME", adb.android_home().c_str());
  fs::path downloads_folder = tarnel::platform::user_folder(tarnel::platform::UserFolder::downloads);
  auto downloaded_before = files_in(downloads_folder);
  write(out / "stage.json", {{"stick", stick.ready() ? stick.mount() : ""},
                             {"apple", apple.started()},
                             {"downloads", utf8_text(downloads_folder)}});

  StandInWindow window(fs::path(stick.mount()) / "tarnel.exe");
  // Only a hang ends it: the test closes the window when it is done.
  WindowRun run = window.run("", std::chrono::seconds(1500));
  write(out / "end.json", {{"ended", run.ended},
                           {"exit_code", run.exit_code},
                           {"log", run.log},
                           {"errors", run.errors},
                           {"opened", opener.opened()},
                           {"stick_files", new_files(program_folder, program_files)},
                           {"downloads", new_files(downloads_folder, downloaded_before)},
                           {"adb_calls", adb.calls().size()},
                           {"apple_requests", apple.requests().size()}});
  return run.ended && run.exit_code == 0 ? 0 : 1;
}
