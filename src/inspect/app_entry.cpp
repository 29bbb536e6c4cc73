/*
 * Turns one parsed uninstall-list entry into an InstalledApp. Names are trimmed and deduplicated
 * through the caller's `seen` set, and the size, date and runtime-library flag are derived from
 * the entry's members.
 */
#include "inspect/app_entry.h"

#include "json/lenient.h"
#include "json/text.h"

namespace tarnel::inspect {
namespace {

std::optional<std::uint64_t> kib_as_bytes(const Json& entry) {
  auto kib = json::member_u64(entry, "EstimatedSize");
  if (!kib) return std::nullopt;
  // EstimatedSize is in KiB; shifting left by 10 multiplies by 1024, so 2048 becomes 2097152
  // bytes.
  return *kib << 10;
}

bool is_runtime_library(const std::optional<std::string>& publisher, const std::string& name) {
  return publisher && publisher->starts_with("Microsoft Corporation") &&
         name.find("Visual C++") != std::string::npos;
}

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::optional<std::string> install_date(std::string_view t) {
  if (t.size() != 8) return std::nullopt;
  // A cut inside a character would make text that is not UTF-8.
  if (is_continuation(t[4]) || is_continuation(t[6])) return std::nullopt;
  return std::string(t.substr(0, 4)) + "-" + std::string(t.substr(4, 2)) + "-" + std::string(t.substr(6, 2));
}

std::optional<InstalledApp> app_from_uninstall_entry(const Json& entry, std::unordered_set<std::string>& seen) {
  if (!entry.is_object()) return std::nullopt;
  auto name = json::member_trimmed(entry, "DisplayName");
  if (!name) return std::nullopt;
  // The name is claimed before the id is checked, so a named entry without an id still hides a
  // later entry of the same name.
  if (!seen.insert(text::lower_unicode(*name)).second) return std::nullopt;
  auto id = json::member_trimmed(entry, "id");
  if (!id) return std::nullopt;

  InstalledApp app;
  app.id = *id;
  app.name = *name;
  app.publisher = json::member_trimmed(entry, "Publisher");
  // Only entries whose publisher and name both pass the runtime-library test are marked as system.
  app.system = is_runtime_library(app.publisher, app.name);
  app.version = json::member_trimmed(entry, "DisplayVersion");
  app.bytes = kib_as_bytes(entry);
  if (auto date = json::member_trimmed(entry, "InstallDate")) app.installed = install_date(*date);
  return app;
}

void to_json(Json& j, const InstalledApp& app) {
  j["id"] = app.id;
  j["name"] = app.name;
  j["version"] = app.version;
  j["publisher"] = app.publisher;
  j["bytes"] = app.bytes;
  // For these entries last_used is always null and store is always false.
  j["last_used"] = nullptr;
  j["installed"] = app.installed;
  j["store"] = false;
  j["system"] = app.system;
}

}  // namespace tarnel::inspect
