// What the updater reads from the network and its configuration: the
// manifest, versions, download addresses, minisign keys and signatures.
// Input pieces (joined with NUL): 0 the manifest, 1 a wrapped public key,
// 2 a wrapped signature, 3 the signed data (last, so it keeps its NULs).
#include "fuzz_input.h"
#include "update/address.h"
#include "update/manifest.h"
#include "update/minisign.h"
#include "update/semver.h"

namespace {

using namespace tarnel;
using namespace tarnel::update;

int sign_of(int v) { return (v > 0) - (v < 0); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto p = fuzz::pieces(fuzz::as_text(data, size), 4);
  auto piece = [&](std::size_t i) { return i < p.size() ? p[i] : std::string_view(); };

  std::vector<std::optional<Semver>> versions;
  if (auto manifest = read_manifest(piece(0), "linux-x86_64")) {
    versions.push_back(parse_semver(manifest->version));
    (void)address_refused(manifest->url, false);
    (void)read_signature(manifest->signature);
  }
  for (auto text : p) {
    versions.push_back(parse_semver(text));
    std::string url(text);
    // Allowing this machine's plain http only ever lets more through.
    if (!address_refused(url, false)) FUZZ_CHECK(!address_refused(url, true));
  }
  for (const auto& a : versions) {
    if (!a) continue;
    FUZZ_CHECK(compare(*a, *a) == 0);
    for (const auto& b : versions)
      if (b) FUZZ_CHECK(sign_of(compare(*a, *b)) == -sign_of(compare(*b, *a)));
  }

  auto key = read_public_key(piece(1));
  auto signature = read_signature(piece(2));
  if (key && signature) (void)verify(*key, *signature, piece(3));
  return 0;
}
