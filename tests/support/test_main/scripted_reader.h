#pragma once
// The reader request that the test programs' start serves with a scripted
// end: prints its first argument, exits with its second.
namespace tarnel::testing {

inline constexpr const char* kScriptedReaderRequest = "scripted-reader";

}  // namespace tarnel::testing
