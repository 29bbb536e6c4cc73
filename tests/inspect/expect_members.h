#pragma once
// Compares only the members a case names: objects member by member, arrays
// item by item (same length), anything else exactly.
#include <gtest/gtest.h>

#include "json/json.h"

namespace tarnel::inspect {

inline void expect_members(const Json& got, const Json& want) {
  if (want.is_object() && got.is_object()) {
    for (auto it = want.begin(); it != want.end(); ++it) {
      SCOPED_TRACE(it.key());
      ASSERT_TRUE(got.contains(it.key()));
      expect_members(got.at(it.key()), *it);
    }
  } else if (want.is_array() && got.is_array()) {
    ASSERT_EQ(got.size(), want.size()) << got.dump();
    for (std::size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE(i);
      expect_members(got[i], want[i]);
    }
  } else {
    EXPECT_EQ(got, want);
  }
}

inline void expect_members(const Json& got, const char* want) { expect_members(got, Json::parse(want)); }

}  // namespace tarnel::inspect
