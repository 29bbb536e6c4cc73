// The command table: a call's name and argument text as the page sends them.
// Input: one byte of grants (bit k for the k-th row that needs a permission,
// modulo 8), the name up to the first line feed, then the argument text.
#include <algorithm>
#include <array>

#include "app/command_table.h"
#include "app/fake_host.h"
#include "fuzz_input.h"
#include "support/recording_reply.h"

namespace {

using namespace tarnel;

// Rows whose work writes no file, starts no load and touches no device;
// every other row only reads its arguments.
constexpr std::array<std::string_view, 6> kRunnable = {
    "usb_verify_status", "share_airdrop",    "phone_keys",
    "host.app.name",     "host.app.version", "host.window.set_fullscreen"};

// An error echoes at most a short prefix of the name or value it refuses.
constexpr std::size_t kLongestError = 400;

struct World {
  inspect::LiveState live;
  app::testing::FakeHost host;
  app::CommandTable table{live, host};
};

World& world() {
  static World* w = new World();
  return *w;
}

const core::CommandRow* row_named(std::string_view name) {
  for (const auto& row : world().table.rows())
    if (row.name == name) return &row;
  return nullptr;
}

void call(std::string_view name, std::string_view payload) {
  auto reply = testing::recording_reply();
  world().table.invoke(name, payload, reply);
  auto answer = reply->wait_for();
  FUZZ_CHECK(answer.has_value());
  FUZZ_CHECK(reply->deliveries() == 1);
  if (answer->ok) FUZZ_CHECK(SortedJson::accept(answer->text));
  else FUZZ_CHECK(!answer->text.empty() && answer->text.size() <= kLongestError);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  auto& w = world();
  w.host.grants.clear();
  unsigned k = 0;
  for (const auto& row : w.table.rows()) {
    if (row.permission.empty()) continue;
    if (data[0] & (1u << (k++ % 8))) w.host.grants.emplace_back(row.permission);
  }

  std::string_view rest = fuzz::as_text(data + 1, size - 1);
  auto lf = rest.find('\n');
  std::string_view name = rest.substr(0, lf);
  std::string_view payload = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);

  const core::CommandRow* row = row_named(name);
  bool runnable = std::find(kRunnable.begin(), kRunnable.end(), name) != kRunnable.end();
  if (row && !runnable) {
    // Read as dispatch reads them; the prepared work is dropped unrun.
    auto work = row->prepare(core::Args(row->name, payload));
    if (!work) FUZZ_CHECK(!work.error().empty() && work.error().size() <= kLongestError);
  } else {
    call(name, payload);
  }
  w.host.fullscreen.clear();
  return 0;
}
