#pragma once
// The DPI functions of Windows 10 1607 and 1703, looked up at run time: a
// program that imports them does not start at all on an older Windows 10.
// Without them the manifest's awareness holds and the system's DPI is used.
#include <windows.h>

namespace tarnel::host::windows {

// Per-monitor awareness (v2) where the system has it.
void become_per_monitor_aware();

UINT system_dpi();
UINT window_dpi(HWND window);

// AdjustWindowRectExForDpi where there is one, else AdjustWindowRectEx.
void adjust_window_rect(RECT& rect, DWORD style, UINT dpi);

}  // namespace tarnel::host::windows
