/*
 * Looks up the newer user32 DPI functions by name at run time and falls back when one is absent or
 * answers zero: a window's DPI falls back to the system's, the system's to the screen device
 * context, and that to the default of 96. Each public function keeps its looked-up pointer in a
 * function-local static, so each name is looked up once.
 */
#include "host/windows/dpi.h"

namespace tarnel::host::windows {
namespace {

using SetAwareness = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
using DpiForSystem = UINT(WINAPI*)();
using DpiForWindow = UINT(WINAPI*)(HWND);
using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

template <class Fn>
Fn user32_function(const char* name) {
  // GetModuleHandleW only finds a module that is already loaded. There is one such static per
  // instantiation of Fn.
  static HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (!user32) return nullptr;
  // Going through void* turns FARPROC into the wanted signature. An export that is not there gives
  // nullptr, and every caller tests for that.
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

UINT screen_dpi() {
  HDC screen = GetDC(nullptr);
  if (!screen) return USER_DEFAULT_SCREEN_DPI;
  int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? UINT(dpi) : USER_DEFAULT_SCREEN_DPI;
}

}  // namespace

void become_per_monitor_aware() {
  static auto set = user32_function<SetAwareness>("SetProcessDpiAwarenessContext");
  if (set) set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
}

UINT system_dpi() {
  static auto get = user32_function<DpiForSystem>("GetDpiForSystem");
  UINT dpi = get ? get() : 0;
  return dpi ? dpi : screen_dpi();
}

UINT window_dpi(HWND window) {
  static auto get = user32_function<DpiForWindow>("GetDpiForWindow");
  UINT dpi = get ? get(window) : 0;
  return dpi ? dpi : system_dpi();
}

void adjust_window_rect(RECT& rect, DWORD style, UINT dpi) {
  static auto adjust = user32_function<AdjustForDpi>("AdjustWindowRectExForDpi");
  if (adjust && adjust(&rect, style, FALSE, 0, dpi)) return;
  AdjustWindowRectEx(&rect, style, FALSE, 0);
}

}  // namespace tarnel::host::windows
