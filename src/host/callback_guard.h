#pragma once
// Every function GTK, GLib or WebKit calls back runs its body through guarded():
// an exception unwinding into their C frames would end the program.
#include <exception>
#include <string_view>
#include <utility>

#include "core/log.h"

namespace tarnel::host {

// The body's result; when it throws, one logged line and what refuse() gives
// (which must not throw).
template <class Body, class Refuse>
auto guarded(std::string_view where, Body&& body, Refuse&& refuse) noexcept -> decltype(refuse()) {
  try {
    return body();
  } catch (const std::exception& e) {
    core::log_failure(where, e.what());
  } catch (...) {
    core::log_failure(where, "unknown exception");
  }
  return refuse();
}

template <class Body>
void guarded(std::string_view where, Body&& body) noexcept {
  guarded(where, std::forward<Body>(body), [] {});
}

}  // namespace tarnel::host
