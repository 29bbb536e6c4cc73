/*
 * Opens a name relative to a folder handle through NtCreateFile. It returns either the new handle
 * or the Win32 error code converted from the native status.
 */
#include "platform/windows/relative_open.h"

#include <winternl.h>

namespace tarnel::platform::windows {

RelativeOpen open_relative(HANDLE folder, const std::wstring& name, ACCESS_MASK access, ULONG share,
                           ULONG disposition, ULONG options) {
  // Separators are refused so the name cannot leave the folder. The length cap keeps the byte
  // count, at most 65534, within a USHORT.
  if (name.empty() || name.size() > 32767 || name.find_first_of(L"\\/") != std::wstring::npos)
    return {INVALID_HANDLE_VALUE, ERROR_INVALID_NAME};
  UNICODE_STRING object_name;
  object_name.Buffer = const_cast<PWSTR>(name.c_str());
  object_name.Length = static_cast<USHORT>(name.size() * sizeof(wchar_t));
  object_name.MaximumLength = object_name.Length;
  OBJECT_ATTRIBUTES attributes;
  InitializeObjectAttributes(&attributes, &object_name, OBJ_CASE_INSENSITIVE, folder, nullptr);
  IO_STATUS_BLOCK status{};
  HANDLE h = INVALID_HANDLE_VALUE;
  // SYNCHRONIZE goes with FILE_SYNCHRONOUS_IO_NONALERT so that reads and writes on the handle are
  // synchronous.
  NTSTATUS rc = ::NtCreateFile(&h, access | SYNCHRONIZE, &attributes, &status, nullptr, FILE_ATTRIBUTE_NORMAL, share,
                               disposition, options | FILE_SYNCHRONOUS_IO_NONALERT | FILE_OPEN_REPARSE_POINT,
                               nullptr, 0);
  if (rc < 0) return {INVALID_HANDLE_VALUE, ::RtlNtStatusToDosError(rc)};
  return {h, ERROR_SUCCESS};
}

}  // namespace tarnel::platform::windows
