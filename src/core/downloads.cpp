/*
 * Answers every save request with JSON null and ignores both the name and the content.
 */
#include "core/downloads.h"

namespace tarnel::core {

Json save_to_downloads(const std::string&, const std::string&) { return nullptr; }

}  // namespace tarnel::core
