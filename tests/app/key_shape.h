#pragma once
// The keys of a JSON answer by place: every object found at one path (list
// items share their list's path, "[]"), with the keys all of them have and
// the keys any of them has. Two answers written by the same record types have
// the same places and keys, whatever their values.
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tarnel::testing {

struct KeysAt {
  std::set<std::string> every;  // in each object at this place
  std::set<std::string> any;    // in at least one
};

struct KeyShape {
  std::map<std::string, KeysAt> objects;
  std::map<std::string, std::set<std::string>> types;  // of the non-null values at each place
};

inline std::string type_of(const nlohmann::json& v) { return v.is_number() ? "number" : v.type_name(); }

inline void add_to_shape(const nlohmann::json& v, const std::string& at, KeyShape& shape) {
  if (v.is_null()) return;
  shape.types[at].insert(type_of(v));
  if (v.is_array())
    for (const auto& item : v) add_to_shape(item, at + "[]", shape);
  if (!v.is_object()) return;
  std::set<std::string> keys;
  for (const auto& [key, value] : v.items()) {
    keys.insert(key);
    add_to_shape(value, at + "." + key, shape);
  }
  auto [place, first] = shape.objects.try_emplace(at, KeysAt{keys, keys});
  if (first) return;
  std::set<std::string> both;
  for (const auto& k : place->second.every)
    if (keys.count(k)) both.insert(k);
  place->second.every = both;
  place->second.any.insert(keys.begin(), keys.end());
}

inline KeyShape key_shape(const nlohmann::json& v) {
  KeyShape shape;
  add_to_shape(v, "", shape);
  return shape;
}

inline std::string joined(const std::set<std::string>& keys) {
  std::string out;
  for (const auto& k : keys) out += (out.empty() ? "" : ", ") + k;
  return out;
}

inline std::set<std::string> minus(const std::set<std::string>& a, const std::set<std::string>& b) {
  std::set<std::string> out;
  for (const auto& k : a)
    if (!b.count(k)) out.insert(k);
  return out;
}

// What `got` writes against what `want` declares, both ways: every object
// place of `want` is shown by `got`; at each place `got` has a key only where
// `want` has it, each key `want` always has, and each key `want` ever has; a
// value has the same JSON type where both are not null. Without `whole`
// (a fallback, an all-empty record) `got` may leave out places and keys that
// `want` shows only sometimes.
inline std::vector<std::string> shape_differences(const KeyShape& want, const KeyShape& got, bool whole = true) {
  std::vector<std::string> out;
  for (const auto& [at, keys] : want.objects) {
    auto found = got.objects.find(at);
    if (found == got.objects.end()) {
      if (whole) out.push_back("no object at '" + at + "', so its keys go unchecked");
      continue;
    }
    if (auto extra = minus(found->second.any, keys.any); !extra.empty())
      out.push_back("'" + at + "' writes undeclared keys: " + joined(extra));
    if (auto missing = minus(keys.every, found->second.every); !missing.empty())
      out.push_back("'" + at + "' leaves out keys: " + joined(missing));
    if (auto never = minus(keys.any, found->second.any); whole && !never.empty())
      out.push_back("'" + at + "' never writes keys: " + joined(never));
  }
  for (const auto& [at, keys] : got.objects)
    if (!want.objects.count(at)) out.push_back("an object at '" + at + "' that the fixture never shows");
  for (const auto& [at, types] : got.types) {
    auto found = want.types.find(at);
    if (found != want.types.end() && !minus(types, found->second).empty())
      out.push_back("'" + at + "' is " + joined(types) + ", the fixture's " + joined(found->second));
  }
  return out;
}

}  // namespace tarnel::testing
