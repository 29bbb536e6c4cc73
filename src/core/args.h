#pragma once
// Reading a command's named arguments from its JSON payload, and binding
// them to the command's body in the order they are read.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/result.h"
#include "json/json.h"

namespace tarnel::core {

// Larger argument texts are refused unread: parsing them would hold the
// window's thread for seconds, and no command takes anything near this.
inline constexpr std::size_t kMaxArgsBytes = 4u << 20;

// Why a call whose arguments are above kMaxArgsBytes is refused.
std::string args_too_large_text(std::string_view command);

class Args {
 public:
  // A payload that is not an object lacks every argument; one that is not
  // JSON at all makes every read fail as invalid.
  Args(std::string_view command, std::string_view payload_json);

  // A JSON string, the empty string included.
  Result<std::string> text(std::string_view key) const;
  // A JSON integer from 0 to 2^64-1; fractions, exponents and other types are refused.
  Result<std::uint64_t> unsigned_integer(std::string_view key) const;
  Result<bool> boolean(std::string_view key) const;

 private:
  Error failure(std::string_view key, std::string_view reason) const;
  Result<const SortedJson*> find(std::string_view key) const;

  std::string_view command_;
  SortedJson payload_;
  std::optional<std::string> unreadable_;
};

struct Text {
  std::string_view key;
  Result<std::string> read(const Args& a) const { return a.text(key); }
};
struct U64 {
  std::string_view key;
  Result<std::uint64_t> read(const Args& a) const { return a.unsigned_integer(key); }
};
struct Bool {
  std::string_view key;
  Result<bool> read(const Args& a) const { return a.boolean(key); }
};

// The body with every argument read, or why one could not be.
using Work = std::function<Result<Json>()>;
using Prepare = std::function<Result<Work>(const Args&)>;

namespace detail {

template <class Body>
Result<Work> bind_args(const Args&, Body body) {
  return Work(std::move(body));
}

// Reads the first argument, then binds it and goes on with the rest; the
// first failure ends the reading.
template <class Body, class Reader, class... Rest>
Result<Work> bind_args(const Args& args, Body body, const Reader& first, const Rest&... rest) {
  auto value = first.read(args);
  if (!value) return Error{value.error()};
  auto bound = [body = std::move(body), v = std::move(*value)](const auto&... more) { return body(v, more...); };
  return bind_args(args, std::move(bound), rest...);
}

}  // namespace detail

// A command's argument reading: `body` gets the readers' values in order.
template <class Body, class... Readers>
Prepare reads(Body body, Readers... readers) {
  return [body, readers...](const Args& args) { return detail::bind_args(args, body, readers...); };
}

}  // namespace tarnel::core
