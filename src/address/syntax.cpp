/*
 * Checks that a text has the generic URI form scheme ":" [ "//" authority ] path [ "?" query ] [
 * "#" fragment ] and fills Parts from it. parse first peels the fragment, then the query, off the
 * end. It then reads an authority after "//" through read_authority, which checks userinfo, a
 * bracketed IPv6 host or a plain host, and the port. Last it checks what is left as the path. The
 * character-class helpers and made_of, which also accepts "%" with two hex digits, are shared by
 * every step.
 */
#include "address/syntax.h"

#include <algorithm>

namespace tarnel::address {
namespace {

bool alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool digit(char c) { return c >= '0' && c <= '9'; }
bool hex(char c) { return digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool unreserved(char c) { return alpha(c) || digit(c) || c == '-' || c == '.' || c == '_' || c == '~'; }
bool sub_delim(char c) { return std::string_view("!$&'()*+,;=").find(c) != std::string_view::npos; }

// Every character in the set `plain` allows, or a well-formed escape.
template <class Plain>
bool made_of(std::string_view s, Plain plain) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%') {
      // "%4" at the end fails because fewer than two characters follow; "%41" at index 0 of a
      // 3-character text passes.
      if (i + 2 >= s.size() || !hex(s[i + 1]) || !hex(s[i + 2])) return false;
      i += 2;
    } else if (!plain(s[i])) {
      return false;
    }
  }
  return true;
}

bool pchar(char c) { return unreserved(c) || sub_delim(c) || c == ':' || c == '@'; }

bool ipv4(std::string_view s) {
  int octets = 0;
  std::size_t i = 0;
  while (true) {
    std::size_t end = std::min(s.find('.', i), s.size());
    std::string_view octet = s.substr(i, end - i);
    if (octet.empty() || octet.size() > 3 || !std::all_of(octet.begin(), octet.end(), digit)) return false;
    // Leading zeros are rejected: "0" passes, "01" does not.
    if (octet.size() > 1 && octet[0] == '0') return false;
    int value = 0;
    for (char c : octet) value = value * 10 + (c - '0');
    // An octet has at most three digits, so value stays at or below 999 and cannot overflow.
    if (value > 255) return false;
    ++octets;
    if (end == s.size()) break;
    i = end + 1;
  }
  // "1.2.3" fails with three octets, and an empty text fails at its first, empty octet.
  return octets == 4;
}

// Eight groups, or fewer around one "::"; the last two may be an IPv4 address.
bool ipv6(std::string_view s) {
  int groups = 0;
  bool compressed = false;
  std::size_t i = 0;
  if (s.starts_with("::")) {
    compressed = true;
    i = 2;
  } else if (s.starts_with(":")) {
    // A single leading colon is invalid; only "::" may open the address.
    return false;
  }
  while (i < s.size()) {
    std::size_t end = std::min(s.find(':', i), s.size());
    std::string_view part = s.substr(i, end - i);
    // A dotted part is taken only as the last part, and it stands for two groups.
    if (end == s.size() && part.find('.') != std::string_view::npos) {
      if (!ipv4(part)) return false;
      groups += 2;
      break;
    }
    if (part.empty() || part.size() > 4 || !std::all_of(part.begin(), part.end(), hex)) return false;
    ++groups;
    if (end == s.size()) break;
    i = end + 1;
    // "1:" ends on a colon with nothing after it and fails. "1::" instead takes the second colon
    // as the compression and then ends the loop.
    if (i == s.size()) return false;
    if (s[i] == ':') {
      // Only one "::" is allowed.
      if (compressed) return false;
      compressed = true;
      ++i;
    }
  }
  // "::" stands for at least one group, so a compressed form allows at most seven; "::1" has one.
  return compressed ? groups <= 7 : groups == 8;
}

// [ userinfo "@" ] host [ ":" port ]
bool read_authority(std::string_view authority, Parts& parts) {
  // The last '@' splits userinfo from host, so an '@' written as an escape inside userinfo is left
  // alone.
  auto at = authority.rfind('@');
  if (at != std::string_view::npos) {
    if (!made_of(authority.substr(0, at), [](char c) { return unreserved(c) || sub_delim(c) || c == ':'; }))
      return false;
    authority.remove_prefix(at + 1);
  }
  std::string_view port;
  if (authority.starts_with("[")) {
    auto close = authority.find(']');
    if (close == std::string_view::npos) return false;
    parts.host = authority.substr(1, close - 1);
    parts.ip_literal = true;
    if (!ipv6(parts.host)) return false;
    std::string_view rest = authority.substr(close + 1);
    if (!rest.empty() && !rest.starts_with(":")) return false;
    port = rest.empty() ? rest : rest.substr(1);
  } else {
    // Without brackets the first ':' starts the port; an empty host passes made_of.
    auto colon = authority.find(':');
    parts.host = authority.substr(0, colon);
    if (colon != std::string_view::npos) port = authority.substr(colon + 1);
    if (!made_of(parts.host, [](char c) { return unreserved(c) || sub_delim(c); })) return false;
  }
  // The port may be empty or any count of digits.
  return std::all_of(port.begin(), port.end(), digit);
}

}  // namespace

std::optional<Parts> parse(std::string_view text) {
  Parts parts;
  auto colon = text.find(':');
  // The scheme must be non-empty and start with a letter.
  if (colon == 0 || colon == std::string_view::npos || !alpha(text[0])) return std::nullopt;
  parts.scheme = text.substr(0, colon);
  if (!std::all_of(parts.scheme.begin(), parts.scheme.end(),
                   [](char c) { return alpha(c) || digit(c) || c == '+' || c == '-' || c == '.'; }))
    return std::nullopt;
  std::string_view rest = text.substr(colon + 1);
  // The fragment is cut first, so a '?' inside the fragment stays part of it.
  auto hash = rest.find('#');
  if (hash != std::string_view::npos) {
    if (!made_of(rest.substr(hash + 1), [](char c) { return pchar(c) || c == '/' || c == '?'; }))
      return std::nullopt;
    rest = rest.substr(0, hash);
  }
  auto question = rest.find('?');
  if (question != std::string_view::npos) {
    if (!made_of(rest.substr(question + 1), [](char c) { return pchar(c) || c == '/' || c == '?'; }))
      return std::nullopt;
    rest = rest.substr(0, question);
  }
  if (rest.starts_with("//")) {
    parts.has_authority = true;
    rest.remove_prefix(2);
    // The authority runs to the first '/' or to the end; the path then starts with that '/' or is
    // empty.
    auto slash = std::min(rest.find('/'), rest.size());
    if (!read_authority(rest.substr(0, slash), parts)) return std::nullopt;
    rest.remove_prefix(slash);
  }
  if (!made_of(rest, [](char c) { return pchar(c) || c == '/'; })) return std::nullopt;
  parts.path = rest;
  return parts;
}

}  // namespace tarnel::address
