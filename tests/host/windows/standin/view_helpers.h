/*
 * Helpers shared by the scripted page and the relay path. They read a response stream, name
 * permission states and kinds, find a Content-Type value, and raise an event to every handler
 * registered for it.
 */
#pragma once
// What the scenario's page and the relay's both read of the window's answers.
#include <algorithm>
#include <string>

#include "com_object.h"
#include "page_log.h"
#include "web_view.h"

namespace standin {

inline std::string lower(std::string s) {
  // Casting through unsigned char keeps bytes above 127 in range for std::tolower.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

inline std::string stream_bytes(IStream* stream) {
  std::string bytes;
  if (!stream) return bytes;
  LARGE_INTEGER zero{};
  // Rewinds first, so a stream that was already read or written is read whole from the start.
  stream->Seek(zero, STREAM_SEEK_SET, nullptr);
  char chunk[65536];
  ULONG got = 0;
  while (SUCCEEDED(stream->Read(chunk, sizeof chunk, &got)) && got > 0) bytes.append(chunk, got);
  return bytes;
}

inline const char* state_name(COREWEBVIEW2_PERMISSION_STATE state) {
  switch (state) {
    case COREWEBVIEW2_PERMISSION_STATE_ALLOW: return "allow";
    case COREWEBVIEW2_PERMISSION_STATE_DENY: return "deny";
    default: return "default";
  }
}

inline COREWEBVIEW2_PERMISSION_KIND permission_kind(const std::string& name) {
  if (name == "camera") return COREWEBVIEW2_PERMISSION_KIND_CAMERA;
  if (name == "microphone") return COREWEBVIEW2_PERMISSION_KIND_MICROPHONE;
  if (name == "clipboard-read") return COREWEBVIEW2_PERMISSION_KIND_CLIPBOARD_READ;
  if (name == "geolocation") return COREWEBVIEW2_PERMISSION_KIND_GEOLOCATION;
  if (name == "notifications") return COREWEBVIEW2_PERMISSION_KIND_NOTIFICATIONS;
  return COREWEBVIEW2_PERMISSION_KIND_UNKNOWN_PERMISSION;
}

template <class Handler, class... Args>
inline void raise(const Handlers<Handler>& handlers, Args... args) {
  // Loops over a copy, so a handler that adds or removes handlers during the event cannot
  // invalidate the loop.
  auto copy = handlers.all;
  for (auto& [token, handler] : copy) handler->Invoke(args...);
}

inline std::string flag(bool on) { return on ? "1" : "0"; }

inline std::string content_type(const std::wstring& headers) {
  std::string text = utf8(headers.c_str());
  // Searches a lowered copy, whose offsets match the original because lowering keeps the length.
  // 13 is the length of "content-type:", so "Content-Type: text/html\r\n" yields "text/html".
  auto at = lower(text).find("content-type:");
  if (at == std::string::npos) return "none";
  auto value = text.substr(at + 13);
  value = value.substr(0, value.find_first_of("\r\n"));
  // A value made only of spaces is returned as it stands, because no non-space position exists.
  return value.substr(value.find_first_not_of(' ') == std::string::npos ? 0 : value.find_first_not_of(' '));
}

}  // namespace standin
