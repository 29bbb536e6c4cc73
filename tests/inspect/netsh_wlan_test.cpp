/*
 * Checks the Wi-Fi report parser. read_netsh_wlan turns "Label : value" lines into a link record,
 * or gives nothing when no State line exists. netsh_value returns the text after a labelled line's
 * first colon. Cases compare only the JSON members they list, so each one states just what it
 * exercises.
 */
#include "inspect/netsh_wlan.h"

#include <gtest/gtest.h>

#include "inspect/expect_members.h"
#include "support/fake_programs.h"

namespace tarnel::inspect {
namespace {

// Labels match regardless of case and the first State line decides. Radio types map ax to 6, be to
// 7, ac to 5 and n to 4, while g and an empty type give no generation. A reading that does not
// parse, or is past 32 bits, becomes null. A negative rate clamps to 0, and "+5" reads as 5.
TEST(NetshWlan, ReadsTheLinkFromTheLabels) {
  struct Case {
    const char* name;
    std::string report;
    const char* want;  // nullptr: no Wi-Fi
  };
  const Case cases[] = {
      {"connected", testing::read_fixture("inspect/fixtures/deep/netsh_connected.txt"),
       R"({"connected":true,"standard":"802.11ax","generation":6,"band":"5 GHz","channel":"36","signal_dbm":-55,)"
       R"("signal_pct":99,"noise_dbm":null,"rate_mbps":866,"supported":null})"},
      {"disconnected, other lines missing", "    State : disconnected\n",
       R"({"connected":false,"standard":null,"generation":null,"band":null,"signal_dbm":null,"signal_pct":null,"rate_mbps":null})"},
      {"label case ignored", "STATE : Connected\nradio TYPE : 802.11n\n", R"({"connected":true,"generation":4})"},
      {"802.11g has no generation", "State : connected\nRadio type : 802.11g\n",
       R"({"standard":"802.11g","generation":null})"},
      {"802.11be", "State : connected\nRadio type : 802.11be\n", R"({"generation":7})"},
      {"802.11ac", "State : connected\nRadio type : 802.11ac\n", R"({"generation":5})"},
      {"empty radio type", "State : connected\nRadio type :\n", R"({"standard":"","generation":null})"},
      {"signal with several percent signs", "State : connected\nSignal : 70 %%\n", R"({"signal_pct":70})"},
      {"unreadable numbers", "State : connected\nSignal : strong\nRssi : -2147483649\nReceive rate (Mbps) : n/a\n",
       R"({"signal_pct":null,"signal_dbm":null,"rate_mbps":null})"},
      {"rate saturates", "State : connected\nReceive rate (Mbps) : -3\nRssi : +5\n",
       R"({"rate_mbps":0,"signal_dbm":5})"},
      {"first State line wins", "State : connected\nState : disconnected\n", R"({"connected":true})"},
      {"no State line", "Der Dienst \"WLAN AutoConfig\" wird nicht ausgef\xC3\xBChrt.\n", nullptr},
      {"nothing", "", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto got = read_netsh_wlan(c.report);
    ASSERT_EQ(got.has_value(), c.want != nullptr);
    // Only members named in the wanted text are compared; the rest of the record may hold
    // anything.
    if (got) expect_members(Json(*got), c.want);
  }
}

// A value keeps any further colons, as the MAC-style addresses show. "Rate" gives nothing because
// no line's label equals it.
TEST(NetshValue, CutsAtTheFirstColon) {
  std::string report = testing::read_fixture("inspect/fixtures/deep/netsh_connected.txt");
  EXPECT_EQ(netsh_value(report, "Physical address"), "a4:c3:f0:12:34:56");
  EXPECT_EQ(netsh_value(report, "ap bssid"), "3c:84:6a:aa:bb:cc");
  EXPECT_EQ(netsh_value(report, "Rate"), std::nullopt);
  // The line without a colon is skipped, and a present label with nothing after its colon gives an
  // empty string, not nothing.
  EXPECT_EQ(netsh_value("no colon here\nName :\n", "Name"), "");
}

}  // namespace
}  // namespace tarnel::inspect
