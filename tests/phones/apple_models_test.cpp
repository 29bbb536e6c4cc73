/*
 * Checks that apple_model_name maps a product type to its marketing name, including types that
 * share one name. An unknown type falls back to the family name with the raw type in parentheses.
 */
#include "phones/apple_models.h"

#include <gtest/gtest.h>

namespace tarnel::phones {
namespace {

TEST(AppleModels, NamesAndFallbacks) {
  struct Case {
    const char* type;
    const char* name;
  };
  // Only a type that begins exactly with "iPad" gets the iPad fallback. Lowercase, a leading blank
  // or any other prefix falls back to "iPhone", and an empty type gives plain "iPhone".
  const Case cases[] = {
      {"iPhone8,1", "iPhone 6s"},
      {"iPhone17,1", "iPhone 16 Pro"},
      {"iPhone18,4", "iPhone Air"},
      {"iPhone18,5", "iPhone 17e"},
      {"iPad14,5", "iPad Pro (12.9-inch) (6th generation)"},
      {"iPad16,6", "iPad Pro 13-inch (M4)"},
      {"iPad13,10", "iPad Pro (12.9-inch) (5th generation)"},
      {"iPad13,8", "iPad Pro (12.9-inch) (5th generation)"},
      {"iPad8,10", "iPad Pro (11-inch) (2nd generation)"},
      {"iPhone99,1", "iPhone (iPhone99,1)"},
      {"iPad99,9", "iPad (iPad99,9)"},
      {"Watch6,1", "iPhone (Watch6,1)"},
      {"iPad", "iPad (iPad)"},
      {"ipad7,5", "iPhone (ipad7,5)"},
      {" iPhone17,1", "iPhone ( iPhone17,1)"},
      {"", "iPhone"},
      {"iPa", "iPhone (iPa)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(apple_model_name(c.type), c.name);
  }
}

}  // namespace
}  // namespace tarnel::phones
