#include "host/run.h"

int main(int argc, char** argv) { tarnel::host::run(argc, argv); }
