#pragma once
// The reader mode of this executable (reader_process.h): started with
// kReaderMode and one request, it reads, prints its answer as one line of
// JSON and ends. The program's start calls this before anything else.
namespace tarnel::phones {

// Returns only when the arguments do not start the reader mode.
void serve_reader_if_asked(int argc, char** argv);

}  // namespace tarnel::phones
