#pragma once
// The desktop the program runs on: its opener, its file manager and where
// its settings pages and system folders are.
#include <optional>
#include <string>

namespace tarnel::platform {

// The places the front end can ask to have opened.
enum class SystemPlace { apps, trash, startup, storage, workaccess };

// The address the desktop's opener is given for a place; nothing for a place
// with no equivalent on this desktop.
std::optional<std::string> system_place_address(SystemPlace place);

// Hands an address to the desktop's opener; false when no opener could be
// started or it refused the address.
bool open_with_desktop(const std::string& address);

// Shows an existing file selected in the file manager, else the folder that
// holds it; false when neither could be started.
bool show_in_file_manager(const std::string& absolute_path);

// "file://" with every byte outside the unreserved set and "/" escaped.
std::string file_uri(const std::string& absolute_path);

}  // namespace tarnel::platform
