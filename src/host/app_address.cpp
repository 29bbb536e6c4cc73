#include "host/app_address.h"

namespace tarnel::host {
namespace {

constexpr std::string_view kOrigin = "tarnel://app/";

}  // namespace

std::string app_address(std::string_view page) { return std::string(kOrigin) + std::string(page); }

bool is_app_address(std::string_view uri) { return uri.starts_with(kOrigin); }

}  // namespace tarnel::host
