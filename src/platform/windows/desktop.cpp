/*
 * Opens addresses and files through the Windows shell. System places map to settings or shell
 * addresses, ShellExecuteEx opens an address with COM set up for the call, and Explorer is started
 * detached to select a file.
 */
#include "platform/desktop.h"

#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

#include "platform/process.h"
#include "platform/windows/wide.h"

namespace tarnel::platform {
namespace {

// The shell's handlers may use COM; this thread's own apartment is left as it was.
class ComForCall {
 public:
  // A failed initialization, as on a thread already in another apartment mode, is not undone in
  // the destructor.
  ComForCall() : hr_(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
  ~ComForCall() {
    if (SUCCEEDED(hr_)) ::CoUninitialize();
  }
  ComForCall(const ComForCall&) = delete;
  ComForCall& operator=(const ComForCall&) = delete;

 private:
  HRESULT hr_;
};

std::string windows_folder() {
  wchar_t buffer[MAX_PATH + 1] = {};
  UINT n = ::GetWindowsDirectoryW(buffer, MAX_PATH + 1);
  // A zero or a length past the buffer means the path was not read, so the usual folder is
  // assumed.
  if (n == 0 || n > MAX_PATH) return "C:\\Windows";
  return windows::narrow(buffer);
}

}  // namespace

std::optional<std::string> system_place_address(SystemPlace place) {
  switch (place) {
    case SystemPlace::apps: return "ms-settings:appsfeatures";
    case SystemPlace::trash: return "shell:RecycleBinFolder";
    case SystemPlace::startup: return "ms-settings:startupapps";
    case SystemPlace::storage: return "ms-settings:storagesense";
    case SystemPlace::workaccess: return "ms-settings:workplace";
  }
  return std::nullopt;
}

bool open_with_desktop(const std::string& address) {
  ComForCall com;
  std::wstring target = windows::wide(address);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  // NOASYNC makes the call finish before COM is released; NO_UI keeps error dialogs off the
  // screen.
  info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  info.lpVerb = L"open";
  info.lpFile = target.c_str();
  info.nShow = SW_SHOWNORMAL;
  return ::ShellExecuteExW(&info) != 0;
}

// Explorer selects the file itself when it exists, and shows the folder
// that holds it otherwise.
bool show_in_file_manager(const std::string& absolute_path) {
  return start_detached(windows_folder() + "\\explorer.exe", {"/select," + absolute_path}).started;
}

}  // namespace tarnel::platform
