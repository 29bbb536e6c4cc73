#pragma once
// What makes a path absolute, and how a relative part is joined to a folder,
// by the rules of either system: pure text rules, so both are tested here.
#include <string>
#include <string_view>

namespace tarnel::platform {

enum class PathStyle { posix, windows };

#ifdef _WIN32
inline constexpr PathStyle kNativePathStyle = PathStyle::windows;
#else
inline constexpr PathStyle kNativePathStyle = PathStyle::posix;
#endif

// POSIX: a leading "/". Windows: a drive letter, a colon and a separator
// ("D:\sdk", "D:/sdk"), or two separators before a server name
// ("\\server\share"); "D:sdk" and "\sdk" depend on the current drive or
// folder and are not absolute.
bool is_absolute_path(std::string_view path, PathStyle style = kNativePathStyle);

// `base`, the system's separator unless `base` already ends with one, and
// `rest` unchanged (its forward slashes kept).
std::string join_path(std::string_view base, std::string_view rest, PathStyle style = kNativePathStyle);

}  // namespace tarnel::platform
