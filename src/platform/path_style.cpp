/*
 * Text-only path rules for POSIX and Windows; the Windows style also takes a backslash as a
 * separator.
 */
#include "platform/path_style.h"

namespace tarnel::platform {
namespace {

bool is_separator(char c, PathStyle style) { return c == '/' || (style == PathStyle::windows && c == '\\'); }

bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

bool is_absolute_path(std::string_view path, PathStyle style) {
  if (style == PathStyle::posix) return path.starts_with('/');
  // "D:\sdk" and "D:/sdk" pass here, while "D:sdk" fails because path[2] is not a separator.
  if (path.size() >= 3 && is_ascii_letter(path[0]) && path[1] == ':' && is_separator(path[2], style)) return true;
  // A server path needs exactly two leading separators: "\\server" passes, and a third separator
  // in place of the name fails.
  return path.size() >= 3 && is_separator(path[0], style) && is_separator(path[1], style) &&
         !is_separator(path[2], style);
}

std::string join_path(std::string_view base, std::string_view rest, PathStyle style) {
  std::string out(base);
  // An empty base still gets a separator, so under POSIX join_path("", "a") gives "/a".
  if (out.empty() || !is_separator(out.back(), style)) out += style == PathStyle::windows ? '\\' : '/';
  out += rest;
  return out;
}

}  // namespace tarnel::platform
