#include "core/opener.h"

namespace tarnel::core {

Json open_system(const std::string&) { return false; }

Json reveal_file(const std::string&) { return false; }

}  // namespace tarnel::core
