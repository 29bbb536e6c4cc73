#include "inspect/app_entry.h"

#include "json/lenient.h"
#include "json/optional.h"
#include "json/text.h"

namespace tarnel::inspect {
namespace {

// Trimmed, and present only when not empty.
std::optional<std::string> trimmed_text(const Json& entry, std::string_view key) {
  auto v = json::member_text(entry, key);
  if (!v) return std::nullopt;
  auto t = text::trim(*v);
  if (t.empty()) return std::nullopt;
  return std::string(t);
}

std::optional<std::uint64_t> kib_as_bytes(const Json& entry) {
  auto kib = json::member_u64(entry, "EstimatedSize");
  if (!kib) return std::nullopt;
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
  auto name = trimmed_text(entry, "DisplayName");
  if (!name) return std::nullopt;
  if (!seen.insert(text::lower_unicode(*name)).second) return std::nullopt;
  auto id = trimmed_text(entry, "id");
  if (!id) return std::nullopt;

  InstalledApp app;
  app.id = *id;
  app.name = *name;
  app.publisher = trimmed_text(entry, "Publisher");
  app.system = is_runtime_library(app.publisher, app.name);
  app.version = trimmed_text(entry, "DisplayVersion");
  app.bytes = kib_as_bytes(entry);
  if (auto date = trimmed_text(entry, "InstallDate")) app.installed = install_date(*date);
  return app;
}

Json write_app(const InstalledApp& app) {
  Json out = Json::object();
  out["id"] = app.id;
  out["name"] = app.name;
  out["version"] = json::or_null(app.version);
  out["publisher"] = json::or_null(app.publisher);
  out["bytes"] = json::or_null(app.bytes);
  out["last_used"] = nullptr;
  out["installed"] = json::or_null(app.installed);
  out["store"] = false;
  out["system"] = app.system;
  return out;
}

}  // namespace tarnel::inspect
