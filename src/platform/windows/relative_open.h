#pragma once
// Opening a name inside a folder held open, as openat does: the name is
// looked up in that very folder, whatever has happened to the path above it.
#include <windows.h>

#include <string>

namespace tarnel::platform::windows {

struct RelativeOpen {
  HANDLE handle = INVALID_HANDLE_VALUE;
  DWORD error = ERROR_SUCCESS;  // the Win32 code when the open failed
};

// `disposition` and `options` are the native ones (FILE_CREATE,
// FILE_NON_DIRECTORY_FILE, ...); a link at the name is never followed.
RelativeOpen open_relative(HANDLE folder, const std::wstring& name, ACCESS_MASK access, ULONG share,
                           ULONG disposition, ULONG options);

}  // namespace tarnel::platform::windows
