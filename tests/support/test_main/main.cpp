// Every test program's start: like the program's own, it serves the phone
// reader it starts for itself, so the tests run the readers as the program does.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "phones/reader_mode.h"
#include "phones/reader_process.h"
#include "scripted_reader.h"

namespace {

// A reader that prints its second argument and ends with the third as its
// exit code, for the tests of how the program takes a reader's end.
void serve_scripted_reader(int argc, char** argv) {
  if (argc != 5 || std::string_view(argv[1]) != tarnel::phones::kReaderMode ||
      std::string_view(argv[2]) != tarnel::testing::kScriptedReaderRequest)
    return;
  std::fputs(argv[3], stdout);
  std::fflush(stdout);
  std::_Exit(std::atoi(argv[4]));
}

}  // namespace

int main(int argc, char** argv) {
  serve_scripted_reader(argc, argv);
  tarnel::phones::serve_reader_if_asked(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
