#include "core/args.h"

namespace tarnel::core {
namespace {

std::string describe(const SortedJson& v) {
  if (v.is_number_float()) return "floating point `" + v.dump() + "`";
  if (v.is_number_integer() && !v.is_number_unsigned()) return "integer `" + v.dump() + "`";
  if (v.is_string()) return "string " + v.dump();
  return std::string(v.type_name());
}

}  // namespace

const SortedJson* Args::find(std::string_view key) const {
  if (!payload_.is_object()) return nullptr;
  auto it = payload_.find(key);
  return it == payload_.end() ? nullptr : &*it;
}

Error Args::failure(std::string_view key, std::string_view reason) const {
  return Error{"invalid args `" + std::string(key) + "` for command `" + std::string(command_) +
               "`: " + std::string(reason)};
}

Result<std::string> Args::text(std::string_view key) const {
  const SortedJson* v = find(key);
  if (!v) return failure(key, "command " + std::string(command_) + " missing required key " + std::string(key));
  if (!v->is_string()) return failure(key, "invalid type: " + describe(*v) + ", expected a string");
  return v->get<std::string>();
}

Result<std::uint64_t> Args::unsigned_integer(std::string_view key) const {
  const SortedJson* v = find(key);
  if (!v) return failure(key, "command " + std::string(command_) + " missing required key " + std::string(key));
  if (v->is_number_unsigned()) return v->get<std::uint64_t>();
  if (v->is_number_integer()) return failure(key, "invalid value: " + describe(*v) + ", expected u64");
  return failure(key, "invalid type: " + describe(*v) + ", expected u64");
}

}  // namespace tarnel::core
