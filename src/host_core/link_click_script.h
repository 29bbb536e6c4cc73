#pragma once
// The opener's script in the page: the user's click on an outward link goes
// to the opener instead of navigating the window away from the app; a
// script's click on one does nothing.

namespace tarnel::host {

extern const char* const kLinkClickScript;

}  // namespace tarnel::host
