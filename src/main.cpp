#include "host/run.h"
#include "phones/reader_mode.h"

int main(int argc, char** argv) {
  // A phone reader started by the program itself reads and ends here.
  tarnel::phones::serve_reader_if_asked(argc, argv);
  tarnel::host::run(argc, argv);
}
