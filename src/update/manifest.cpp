/*
 * Parses the manifest text leniently into a Manifest for one target. The version and the target's
 * url and signature are required, and each missing one gives its own error; notes and pub_date
 * stay empty when absent.
 */
#include "update/manifest.h"

#include "json/lenient.h"

namespace tarnel::update {

Result<Manifest> read_manifest(std::string_view text, std::string_view target) {
  // A manifest saved with a byte-order mark is still the manifest.
  auto parsed = json::parse_output(text, true);
  if (!parsed || !parsed->is_object()) return Error{"the update manifest is not a JSON object"};
  Manifest m;
  auto version = json::member_text(*parsed, "version");
  if (!version) return Error{"the update manifest has no version"};
  m.version = *version;
  m.notes = json::member_text(*parsed, "notes");
  m.pub_date = json::member_text(*parsed, "pub_date");
  const Json* platforms = json::member(*parsed, "platforms");
  // A missing platforms object and a missing entry for the target give the same error.
  const Json* entry = platforms ? json::member(*platforms, target) : nullptr;
  if (!entry) return Error{"the update manifest has nothing for " + std::string(target)};
  auto url = json::member_text(*entry, "url");
  auto signature = json::member_text(*entry, "signature");
  if (!url || !signature) return Error{"the update manifest's entry for " + std::string(target) + " lacks its url or signature"};
  m.url = *url;
  m.signature = *signature;
  return m;
}

}  // namespace tarnel::update
