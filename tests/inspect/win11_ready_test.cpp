/*
 * Tests win11_cpu_supported, which judges a processor name as supported, unsupported, or unknown
 * (an empty optional). It also tests leading_digits, which takes the run of digits at the start of
 * a text.
 */
#include "inspect/win11_ready.h"

#include <gtest/gtest.h>

namespace tarnel::inspect {
namespace {

TEST(Win11Processor, JudgesTheGenerationFromTheName) {
  enum Want { yes, no, unknown };
  struct Case {
    const char* name;
    Want want;
  };
  // An "Nth Gen" prefix decides by its number, and a missing or oversized number gives unknown.
  // Intel i-models are judged by their model digits, Ryzen parts by model number, and Core Ultra
  // and Snapdragon X are supported. Upper case, non-ASCII signs and odd spaces do not block
  // reading. Other families, and names that cannot be read, give unknown.
  const Case cases[] = {
      {"Intel(R) Core(TM) Ultra 7 155H", yes},
      {"Intel Core Ultra 5 125U", yes},
      {"Snapdragon(R) X Elite - X1E78100 - Qualcomm(R) Oryon(TM) CPU", yes},
      {"11th Gen Intel(R) Core(TM) i5-1135G7 @ 2.40GHz", yes},
      {"7th Gen AMD A9-9420", no},
      {"th gen at the start", unknown},
      {"Intel th Gen", unknown},
      {"99999999999th Gen Intel(R) Core(TM)", unknown},
      {"Intel(R) Core(TM) i7-8550U CPU @ 1.80GHz", yes},
      {"INTEL\u00AE CORE\u2122 I5-7300U \u00C9DITION", no},
      {"Intel(R) Core(TM) i7-10750H CPU @ 2.60GHz", yes},
      {"Intel(R) Core(TM) i5-7200U CPU @ 2.50GHz", no},
      {"Intel(R) Core(TM) i7-1065G7 CPU @ 1.30GHz", yes},
      {"Intel(R) Core(TM) i3-1005G1 CPU @ 1.20GHz", yes},
      {"Intel(R) Core(TM) i7-2600 CPU @ 3.40GHz", no},
      {"Intel(R) Core(TM)2 Duo CPU E8400 @ 3.00GHz", unknown},
      {"Intel(R) Core(TM) m3-7Y30 CPU @ 1.00GHz", unknown},
      {"Intel(R) Core(TM) i7-920 CPU @ 2.67GHz", unknown},
      {"AMD Ryzen 5 3600 6-Core Processor", yes},
      {"AMD Ryzen 7 1700 Eight-Core Processor", no},
      {"AMD Ryzen\u00A09\u20037950X", yes},
      {"AMD Ryzen Threadripper PRO", unknown},
      {"Intel(R) Pentium(R) CPU 4415U @ 2.30GHz", unknown},
      {"AMD Athlon Silver 3050U", unknown},
      {"Intel(R) Xeon(R) CPU E5-2680 v4", unknown},
      {"", unknown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto got = win11_cpu_supported(c.name);
    // Unknown must be an empty optional, never false.
    if (c.want == unknown) {
      EXPECT_FALSE(got.has_value());
    } else {
      ASSERT_TRUE(got.has_value());
      EXPECT_EQ(*got, c.want == yes);
    }
  }
}

TEST(LeadingDigits, StopsAtTheFirstOtherCharacter) {
  EXPECT_EQ(leading_digits("10750h cpu"), "10750");
  // A leading letter gives an empty result, which fits m3-7Y30 being judged unknown.
  EXPECT_EQ(leading_digits("y30"), "");
  EXPECT_EQ(leading_digits(""), "");
}

}  // namespace
}  // namespace tarnel::inspect
