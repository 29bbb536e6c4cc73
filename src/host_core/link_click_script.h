#pragma once
// The opener's script in the page: a click on an outward link (a new-window
// target or a modified click) goes to the opener instead of navigating the
// window away from the app.

namespace tarnel::host {

extern const char* const kLinkClickScript;

}  // namespace tarnel::host
