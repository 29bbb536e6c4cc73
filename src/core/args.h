#pragma once
// Reading a command's named arguments from its JSON payload.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/result.h"
#include "json/json.h"

namespace tarnel::core {

class Args {
 public:
  // A payload that is not an object lacks every argument.
  Args(std::string_view command, const SortedJson& payload) : command_(command), payload_(payload) {}

  // A JSON string, the empty string included.
  Result<std::string> text(std::string_view key) const;
  // A JSON integer from 0 to 2^64-1; fractions, exponents and other types are refused.
  Result<std::uint64_t> unsigned_integer(std::string_view key) const;

 private:
  Error failure(std::string_view key, std::string_view reason) const;
  const SortedJson* find(std::string_view key) const;

  std::string_view command_;
  const SortedJson& payload_;
};

}  // namespace tarnel::core
