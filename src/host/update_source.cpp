/*
 * Picks the updater's endpoint and key: the first configured endpoint ("" when there is none) and
 * the configured key, replaced under automation only when both test variables are set.
 */
#include "host/update_source.h"

#include <cstdlib>

namespace tarnel::host {
namespace {

const char* set_value(const char* name) {
  const char* v = std::getenv(name);
  // An empty variable counts as unset.
  return v && *v ? v : nullptr;
}

}  // namespace

update::UpdateSource update_source(const UpdaterSettings& settings, bool automation) {
  update::UpdateSource source;
  source.endpoint = settings.endpoints.empty() ? std::string() : settings.endpoints.front();
  source.pubkey = settings.pubkey;
  if (!automation) return source;
  const char* endpoint = set_value("TARNEL_TEST_UPDATE_ENDPOINT");
  const char* pubkey = set_value("TARNEL_TEST_UPDATE_PUBKEY");
  if (!endpoint || !pubkey) return source;
  return {endpoint, pubkey, true};
}

}  // namespace tarnel::host
