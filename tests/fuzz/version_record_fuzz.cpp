// The version record of a downloaded program: the ELF note and PE version
// resource readers over any bytes, read as a download is: in one pass from
// its start per range.
#include "fuzz_input.h"
#include "update/elf_version_note.h"
#include "update/pe_version_resource.h"
#include "update/version_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarnel::update;
  auto file = tarnel::fuzz::as_text(data, size);
  auto read = read_through([&file](const std::function<bool(std::string_view)>& piece) {
    piece(file);
    return true;
  });
  for (auto version : {elf_version_note(read), pe_file_version(read)}) FUZZ_CHECK(!version || !version->empty());
  FUZZ_CHECK(read_version_record("linux-x86_64", read) == elf_version_note(read));
  FUZZ_CHECK(read_version_record("windows-x86_64", read) == pe_file_version(read));
  return 0;
}
