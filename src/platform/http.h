#pragma once
// Fetching one address over HTTPS (plain HTTP only where the caller allows
// it), with time limits and a size cap on every transfer.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel::platform {

struct HttpGet {
  std::string url;
  // Otherwise only https; redirects always lead to https addresses only.
  bool allow_plain_http = false;
  std::chrono::seconds connect_limit{15};
  // The whole transfer, and the longest time without a byte arriving.
  std::chrono::seconds total_limit{60};
  std::chrono::seconds stall_limit{30};
  std::size_t max_bytes = 1u << 20;
  // The length the server announced, when it did; called once before the first chunk.
  std::function<void(std::optional<std::uint64_t> length)> on_start;
  std::function<void(std::size_t length)> on_chunk;
  // When set, the body goes here piece by piece instead of being kept;
  // false stops the transfer as failed.
  std::function<bool(std::string_view piece)> on_data;
};

struct HttpResult {
  bool ok = false;
  std::string body;   // when ok, unless on_data took it
  std::string error;  // why not
  // The status of an answer that came, but not with 200.
  std::optional<int> status;
};

// The body of a 200 answer; an error for any other status, a transfer that
// failed, stopped early, ran out of time or grew past max_bytes.
HttpResult http_get(const HttpGet& request);

}  // namespace tarnel::platform
