// Every test program's start: like the program's own, it serves the phone
// reader it starts for itself, so the tests run the readers as the program does.
#include <gtest/gtest.h>

#include "phones/reader_mode.h"

int main(int argc, char** argv) {
  tarnel::phones::serve_reader_if_asked(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
