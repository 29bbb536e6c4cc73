/*
 * Loads libcurl at run time with dlopen and binds the seven calls the program uses into a table of
 * function pointers, then runs curl's global set-up. curl_calls does this on its first call only
 * and hands every caller the same table, or null together with the stored reason.
 */
#include "platform/linux/curl_calls.h"

#include <dlfcn.h>

#include <mutex>

namespace tarnel::platform::linux_curl {
namespace {

// The soname of the libcurl the program was built against.
constexpr const char* kLibrary = "libcurl.so.4";

struct Loaded {
  CurlCalls calls{};
  std::string failure;
};

template <typename Call>
bool bind(void* library, const char* name, Call& call, std::string& failure) {
  call = reinterpret_cast<Call>(::dlsym(library, name));
  // Only the first missing name is recorded.
  if (!call && failure.empty()) failure = std::string(kLibrary) + " has no " + name;
  return call != nullptr;
}

Loaded open_library() {
  Loaded out;
  // Local: its symbols never stand in for another library's.
  void* library = ::dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = ::dlerror();
    out.failure = std::string(kLibrary) + " could not be opened" + (why ? std::string(": ") + why : "");
    return out;
  }
  auto& c = out.calls;
  // The && chain stops at the first missing symbol, leaving the later pointers null; the failure
  // text then makes the whole table unusable.
  bool all = bind(library, "curl_global_init", c.global_init, out.failure) &&
             bind(library, "curl_easy_init", c.easy_init, out.failure) &&
             bind(library, "curl_easy_setopt", c.easy_setopt, out.failure) &&
             bind(library, "curl_easy_perform", c.easy_perform, out.failure) &&
             bind(library, "curl_easy_getinfo", c.easy_getinfo, out.failure) &&
             bind(library, "curl_easy_cleanup", c.easy_cleanup, out.failure) &&
             bind(library, "curl_easy_strerror", c.easy_strerror, out.failure);
  // A failed global set-up is recorded like a missing symbol, so curl_calls returns null.
  if (all && c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) out.failure = "libcurl could not set itself up";
  return out;
}

}  // namespace

const CurlCalls* curl_calls(std::string& why) {
  // Opened once and kept for the program's life, as curl's global state asks.
  static std::once_flag once;
  static Loaded loaded;
  // call_once runs the loading once even when threads race. A failure is kept as well, so the
  // library is never tried again.
  std::call_once(once, [] { loaded = open_library(); });
  why = loaded.failure;
  return loaded.failure.empty() ? &loaded.calls : nullptr;
}

}  // namespace tarnel::platform::linux_curl
