/*
 * Table-driven checks of how usbmuxd_address turns a USBMUXD_SOCKET_ADDRESS value into either a
 * Unix socket path or a host and port. Each case also passes a default and says whether Unix
 * sockets are in use. The default always matches the case's unix_sockets flag, so any rejected
 * value must come back as exactly that default.
 */
#include "platform/usbmuxd_address.h"

#include <gtest/gtest.h>

namespace tarnel::platform {
namespace {

// An expected result holds either a Unix path alone or a host and port with an empty path.
const UsbmuxdAddress kUnixDefault{"/var/run/usbmuxd", "", ""};
const UsbmuxdAddress kAppleService{"", "127.0.0.1", "27015"};

TEST(UsbmuxdAddress, ReadsTheVariableAsTheLibraryDoes) {
  struct Case {
    const char* variable;
    bool unix_sockets;
    UsbmuxdAddress want;
  };
  // A UNIX: prefix counts only where Unix sockets are in use, and an empty path after it falls
  // back to the default. A host:port is taken on both platforms, and an IPv6 host loses its
  // brackets. A port of 0 or 65536, trailing junk, a missing port or a missing host all give the
  // default.
  const Case cases[] = {
      {nullptr, true, kUnixDefault},
      {nullptr, false, kAppleService},
      {"UNIX:/tmp/mux", true, {"/tmp/mux", "", ""}},
      {"UNIX:/tmp/mux", false, kAppleService},
      {"UNIX:", true, kUnixDefault},
      {"127.0.0.1:27016", false, {"", "127.0.0.1", "27016"}},
      {"127.0.0.1:27016", true, {"", "127.0.0.1", "27016"}},
      {"[::1]:27016", false, {"", "::1", "27016"}},
      {"localhost", false, kAppleService},
      {"127.0.0.1:0", false, kAppleService},
      {"127.0.0.1:65536", false, kAppleService},
      {"127.0.0.1:80x", false, kAppleService},
      {":27016", false, kAppleService},
  };
  for (const auto& c : cases) {
    // The trace names the failing case and shows a null variable as unset.
    SCOPED_TRACE(c.variable ? c.variable : "(unset)");
    auto got = usbmuxd_address(c.variable, c.unix_sockets ? kUnixDefault : kAppleService, c.unix_sockets);
    EXPECT_EQ(got.unix_path, c.want.unix_path);
    EXPECT_EQ(got.host, c.want.host);
    EXPECT_EQ(got.port, c.want.port);
  }
}

}  // namespace
}  // namespace tarnel::platform
