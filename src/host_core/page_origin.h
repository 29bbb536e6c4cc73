#pragma once
// Where the window's page comes from, and which addresses count as that page.
#include <string>
#include <string_view>

namespace tarnel::host {

// The embedded files, or (a development build) the front end's development
// server on this machine, port 1420.
enum class PageSource { embedded, dev_server };

// What this build was configured with.
PageSource page_source();

// The origin the page is served from, with its closing slash.
std::string origin_of(PageSource source);

// The address the window opens for `page`, one of the embedded files' paths.
std::string page_address(PageSource source, std::string_view page);

// True only for addresses on the origin the source serves the page from;
// these alone may call the host and keep the window.
bool is_own_page(PageSource source, std::string_view uri);

// A user-content allow-list pattern matching exactly those addresses.
std::string own_page_pattern(PageSource source);

}  // namespace tarnel::host
