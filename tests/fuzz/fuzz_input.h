#pragma once
// What every fuzz target shares: the input as text, split into the files or
// fields a reader takes, and a check that ends the run as a crash.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "json/json.h"
#include "json/reply_text.h"

namespace tarnel::fuzz {

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The input cut at NUL bytes, so a seed is its pieces joined with NUL; at
// most `most` pieces, the last keeping any further NULs.
inline std::vector<std::string_view> pieces(std::string_view input, std::size_t most) {
  std::vector<std::string_view> out;
  while (out.size() + 1 < most) {
    auto nul = input.find('\0');
    if (nul == std::string_view::npos) break;
    out.push_back(input.substr(0, nul));
    input.remove_prefix(nul + 1);
  }
  out.push_back(input);
  return out;
}

// A target of many readers lets the input's first byte pick one family of
// them: a run pays for that family alone, and what the fuzzer keeps for a
// reader it keeps with an input shaped for it. The digit '0' + n picks
// family n, so seeds stay text.
struct Family {
  std::size_t index;
  std::string_view rest;
};

inline std::optional<Family> family(std::string_view input, std::size_t count) {
  if (input.empty()) return std::nullopt;
  auto digit = static_cast<unsigned char>(input[0] - '0');
  return Family{digit % count, input.substr(1)};
}

// A record written as the text of its reply.
template <class Record>
void write_reply(const Record& record) {
  (void)json::reply_text(Json(record));
}

// A broken promise of the code under test: libFuzzer keeps the input.
[[noreturn]] inline void broken(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: broken: %s\n", file, line, what);
  std::abort();
}

}  // namespace tarnel::fuzz

#define FUZZ_CHECK(cond) \
  do {                   \
    if (!(cond)) ::tarnel::fuzz::broken(#cond, __FILE__, __LINE__); \
  } while (0)
