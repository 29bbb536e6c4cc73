/*
 * Runs a request in a child copy of this executable, bounded by the deadline and kReaderMemory,
 * and parses its output. It also turns limits into digit arguments and back for the reader side.
 */
#include "phones/reader_process.h"

#include <algorithm>
#include <charconv>

#include "core/runners.h"
#include "json/lenient.h"
#include "platform/process.h"

namespace tarnel::phones {

ChildReading read_in_child(const std::vector<std::string>& request, std::chrono::milliseconds deadline) {
  ChildReading out;
  auto self = platform::running_program();
  if (!self) return out;
  std::vector<std::string> args = {kReaderMode};
  args.insert(args.end(), request.begin(), request.end());
  const auto start = std::chrono::steady_clock::now();
  auto text = core::run_bounded(*self, args, deadline, kReaderMemory);
  if (text) out.answer = json::parse_output(*text);
  // timed_out is set only when no answer came and the whole deadline passed. For example, a 5000
  // ms deadline and a child gone after 5003 ms is timed out. A child that crashes quickly is not.
  out.timed_out = !out.answer && std::chrono::steady_clock::now() - start >= deadline;
  return out;
}

std::string ms_argument(std::chrono::milliseconds limit) {
  // A negative limit becomes "0", so the argument stays digits only.
  return std::to_string(limit.count() < 0 ? 0 : limit.count());
}

std::optional<std::uint64_t> number_argument(const std::string& text) {
  std::uint64_t n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // Empty text, a sign, overflow and trailing bytes all give nothing: "12a" and "-1" both fail.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

std::optional<std::chrono::milliseconds> ms_from_argument(const std::string& text) {
  auto n = number_argument(text);
  // Beyond a day a limit is no limit; keeps the clock arithmetic finite.
  if (!n) return std::nullopt;
  // 86400000 ms is 24 h, so "90000000" reads as 86400000.
  return std::chrono::milliseconds(std::min<std::uint64_t>(*n, 86400000));
}

}  // namespace tarnel::phones
