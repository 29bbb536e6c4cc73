/*
 * Reads single registry values through RegGetValueW, converting names to UTF-16 and text back to
 * UTF-8. A missing value, or one of another type, gives nothing.
 */
#include "platform/windows/registry.h"

#include <vector>

#include "platform/windows/wide.h"

namespace tarnel::platform::windows {

std::optional<std::string> registry_text(HKEY root, const std::string& key, const std::string& name) {
  std::wstring k = wide(key), n = wide(name);
  DWORD size = 0;
  if (::RegGetValueW(root, k.c_str(), n.c_str(), RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr,
                     nullptr, &size) != ERROR_SUCCESS)
    return std::nullopt;
  // The value may grow between the two calls: ask again with the new size.
  for (int attempt = 0; attempt < 3; ++attempt) {
    // The first call reported a size in bytes; one extra wchar_t leaves room for a terminator the
    // stored value may lack.
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    LSTATUS rc = ::RegGetValueW(root, k.c_str(), n.c_str(), RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND,
                                nullptr, buffer.data(), &size);
    if (rc == ERROR_MORE_DATA) continue;
    if (rc != ERROR_SUCCESS) return std::nullopt;
    // size now holds the bytes written, and any trailing terminators are stripped before
    // conversion.
    std::wstring text(buffer.data(), size / sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0') text.pop_back();
    return narrow(text);
  }
  // Three size changes in a row give up.
  return std::nullopt;
}

std::optional<std::uint32_t> registry_number(HKEY root, const std::string& key, const std::string& name) {
  DWORD value = 0, size = sizeof value;
  // Only a REG_DWORD matches; any other type fails the call.
  if (::RegGetValueW(root, wide(key).c_str(), wide(name).c_str(), RRF_RT_REG_DWORD, nullptr, &value, &size) !=
      ERROR_SUCCESS)
    return std::nullopt;
  return value;
}

}  // namespace tarnel::platform::windows
