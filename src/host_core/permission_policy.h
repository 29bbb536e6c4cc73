#pragma once
// Which of the web view's permission requests the window grants.
#include <string_view>

#include "host_core/page_origin.h"

namespace tarnel::host {

enum class PermissionKind {
  camera_or_microphone,
  device_list,
  screen_capture,
  clipboard_read,
  other,
};

// The hands-on tests need the camera, the microphone and the list of media
// devices; only the app's own page gets them, and nothing else is granted.
bool grants_permission(PageSource source, PermissionKind kind, std::string_view page_uri);

}  // namespace tarnel::host
