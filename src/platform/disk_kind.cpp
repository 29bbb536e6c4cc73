/*
 * Gives the lowercase name of a disk kind, or "unknown" for any other value.
 */
#include "platform/sysinfo.h"

namespace tarnel::platform {

const char* disk_kind_text(DiskKind kind) {
  switch (kind) {
    case DiskKind::ssd: return "ssd";
    case DiskKind::hdd: return "hdd";
    default: return "unknown";
  }
}

}  // namespace tarnel::platform
