#pragma once
// The schemes config/app.json lets the window hand to the system's opener.
#include <string>
#include <vector>

namespace tarnel::host {

inline const std::vector<std::string> kAppScopes = {"mailto:*", "tel:*", "http://*", "https://*", "sms:*"};

}  // namespace tarnel::host
