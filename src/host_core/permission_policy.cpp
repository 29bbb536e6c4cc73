/*
 * Grants camera, microphone and device-list requests to the app's own page only, and refuses every
 * other kind.
 */
#include "host_core/permission_policy.h"

namespace tarnel::host {

bool grants_permission(PageSource source, PermissionKind kind, std::string_view page_uri) {
  if (kind != PermissionKind::camera_or_microphone && kind != PermissionKind::device_list) return false;
  return is_own_page(source, page_uri);
}

}  // namespace tarnel::host
