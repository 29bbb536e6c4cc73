/*
 * Tests reading a program's version record from ELF and PE files and deciding whether an offered
 * update is taken. A ReadAt made by read_from serves bytes from memory to elf_version_note,
 * pe_file_version and read_version_record. read_through is checked to answer like read_from when
 * the file is fed to it in blocks. The cut-file and malformed-file tests patch single fields of
 * the fixtures through changed() and expect no record. The last test checks the refusal texts of
 * version_refused.
 */
#include "update/version_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/update_target.h"
#include "support/fake_programs.h"
#include "update/elf_version_note.h"
#include "update/pe_version_resource.h"

namespace tarnel::update {
namespace {

using tarnel::testing::read_file;
using tarnel::testing::tests_dir;

// The version both fixtures carry; the cut test also searches the files for its text.
constexpr const char* kFixtureVersion = "1.2.3-rc.1";

std::string fixture(const char* name) { return read_file(tests_dir() / "update" / "fixtures" / name); }

// Builds UTF-16LE from ASCII by putting a zero byte after each character, so "ab" becomes
// 'a',0,'b',0; PE version resources store their keys and values this way.
std::string utf16(std::string_view ascii) {
  std::string out;
  for (char c : ascii) out += std::string{c, '\0'};
  return out;
}

// ReadAt over bytes in memory, which must outlive it: what a file reader gives.
ReadAt read_from(std::string_view bytes) {
  // The lambda holds only a view, so the caller's bytes must stay alive as long as the ReadAt.
  return [bytes](std::uint64_t offset, std::size_t length) -> std::optional<std::string> {
    // A zero length succeeds at any offset, even ~0; the block test holds read_through to the same
    // rule.
    if (length == 0) return std::string();
    // Testing offset first keeps size - offset from wrapping, and comparing length against the
    // remainder avoids overflow in offset + length: with 100 bytes, offset 99 and length 2 give 2
    // > 1, so nullopt.
    if (offset > bytes.size() || length > bytes.size() - offset) return std::nullopt;
    return std::string(bytes.substr(static_cast<std::size_t>(offset), length));
  };
}

// These parse a file as ELF or PE directly, so no target picks the format.
std::optional<std::string> elf(const std::string& bytes) { return elf_version_note(read_from(bytes)); }
std::optional<std::string> pe(const std::string& bytes) { return pe_file_version(read_from(bytes)); }

// Writes the low `width` bytes, lowest first, and drops higher bytes: little_endian(0x1234, 2)
// gives 0x34 then 0x12.
std::string little_endian(std::uint64_t value, std::size_t width) {
  std::string out;
  for (std::size_t i = 0; i < width; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

// The updater reads the download through passes over its file, in blocks.
TEST(VersionRecord, ReadsThroughAFileInBlocksAsFromMemory) {
  std::string file;
  // The 100 bytes cycle through 43 characters, '0' to 'Z', so a read shifted by less than 43
  // returns different bytes.
  for (int i = 0; i < 100; ++i) file += static_cast<char>('0' + i % 43);
  // The block sizes cover one byte, a size that doesn't divide 100, one short last piece, exactly
  // one piece and a block larger than the file.
  for (std::size_t block : {1, 7, 99, 100, 4096}) {
    SCOPED_TRACE(block);
    // The producer hands pieces in order and stops as soon as piece returns false, returning false
    // itself.
    auto through = read_through([&](const std::function<bool(std::string_view)>& piece) {
      for (std::size_t at = 0; at < file.size(); at += block)
        if (!piece(std::string_view(file).substr(at, block))) return false;
      return true;
    });
    auto memory = read_from(file);
    // The offsets include the end, one past it and ~0; the lengths include 0 and reads running
    // past the end.
    for (std::uint64_t offset : {0ull, 1ull, 6ull, 7ull, 50ull, 99ull, 100ull, 101ull, ~0ull})
      for (std::size_t length : {0, 1, 2, 8, 93, 100, 101})
        ASSERT_EQ(through(offset, length), memory(offset, length)) << offset << " " << length;
  }
}

TEST(VersionRecord, ReadsTheRecordOfEachSystemsProgram) {
  const std::string linux_program = fixture("versioned.elf"), windows_program = fixture("versioned.exe");
  struct Case {
    const std::string* file;
    const char* target;
    std::optional<std::string> version;
  };
  // A program read for the other system's target yields nothing, so the target chooses the format.
  const Case cases[] = {
      {&linux_program, "linux-x86_64", kFixtureVersion},
      {&linux_program, "linux-aarch64", kFixtureVersion},
      {&windows_program, "windows-x86_64", kFixtureVersion},
      {&linux_program, "windows-x86_64", std::nullopt},
      {&windows_program, "linux-x86_64", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.target) + (c.file == &linux_program ? " ELF" : " PE"));
    EXPECT_EQ(read_version_record(c.target, read_from(*c.file)), c.version);
  }
}

// The build gives every program it makes a record: the running program's
// stand-in gets the application's version like every other executable.
TEST(VersionRecord, TheBuildsProgramsCarryTheirVersion) {
  // update_build makes a program for each version, and "none" makes one that has no record.
  for (const char* version : {TARNEL_APP_VERSION, "0.4.0", "0.1.0"}) {
    SCOPED_TRACE(version);
    std::string file = read_file(tarnel::testing::update_build(version));
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(read_version_record(platform::update_target(), read_from(file)), version);
  }
  std::string bare = read_file(tarnel::testing::update_build("none"));
  ASSERT_FALSE(bare.empty());
  EXPECT_EQ(read_version_record(platform::update_target(), read_from(bare)), std::nullopt);
}

// Cut anywhere before the version's text ends, a file holds no record; cut
// later, it holds this record or none, never another.
TEST(VersionRecord, ACutFileHoldsNoRecord) {
  struct Case {
    const char* name;
    std::string version_text;
    std::optional<std::string> (*reader)(const std::string&);
  };
  const Case cases[] = {{"versioned.elf", kFixtureVersion, elf}, {"versioned.exe", utf16(kFixtureVersion), pe}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string whole = fixture(c.name);
    // text_end ends up one past the last byte of the version text's first occurrence: 10 bytes in
    // the ELF file and 20 bytes in the PE file.
    auto text_end = whole.find(c.version_text);
    ASSERT_NE(text_end, std::string::npos);
    text_end += c.version_text.size();
    // Every proper prefix is tried, from empty up to one byte short of the whole file.
    for (std::size_t length = 0; length < whole.size(); ++length) {
      auto found = c.reader(whole.substr(0, length));
      if (length < text_end) {
        ASSERT_EQ(found, std::nullopt) << length;
      } else if (found) {
        ASSERT_EQ(*found, kFixtureVersion) << length;
      }
    }
  }
}

struct Change {
  const char* what;
  std::size_t at;
  std::string bytes;
};

std::string changed(std::string file, const Change& c) {
  // A patch reaching past the fixture records a failure and returns the file unchanged, so replace
  // is never handed an out-of-range offset.
  if (c.at > file.size() || c.bytes.size() > file.size() - c.at) ADD_FAILURE() << "outside the fixture";
  else file.replace(c.at, c.bytes.size(), c.bytes);
  return file;
}

TEST(VersionRecord, AMalformedLinuxProgramHoldsNoRecord) {
  const std::string file = fixture("versioned.elf");
  ASSERT_EQ(elf(file), kFixtureVersion);
  // The note's namesz, descsz and type are 4 bytes each, followed by "Tarnel\0" padded to 8 bytes.
  // The version text therefore starts at note + 20, and namesz is 7 in the fixture.
  const std::size_t note = file.find(std::string("Tarnel\0", 7)) - 12;  // the note's sizes and type
  // This assumes the ELF64 program headers start right after the 64-byte file header, 56 bytes
  // each. Only the low byte of p_type is compared with 4.
  std::size_t note_header = 64;
  while (note_header < file.size() && file[note_header] != 4) note_header += 56;  // p_type PT_NOTE
  ASSERT_LT(note_header, file.size());
  // ELF64 offsets: 4 is EI_CLASS, 5 is EI_DATA, 32 is e_phoff, 54 is e_phentsize and 56 is
  // e_phnum. Inside a program header, +8 is p_offset and +32 is p_filesz.
  const Change changes[] = {
      {"32-bit", 4, "\x01"},
      {"big-endian", 5, "\x02"},
      {"program headers past the end", 32, std::string(8, '\xFF')},
      {"program header size too small", 54, little_endian(8, 2)},
      {"no program headers", 56, little_endian(0, 2)},
      {"65535 program headers", 56, little_endian(0xFFFF, 2)},
      {"note segment past the end", note_header + 8, little_endian(file.size() - 4, 8)},
      {"note segment of 1 TiB", note_header + 32, little_endian(1ull << 40, 8)},
      {"note segment offset wraps", note_header + 8, std::string(8, '\xFF')},
      {"name one byte longer", note, little_endian(8, 4)},
      {"name past the segment", note, little_endian(0xFFFFFFFF, 4)},
      {"descriptor past the segment", note + 4, little_endian(0x7FFFFFFF, 4)},
      {"another type", note + 8, little_endian(2, 4)},
      {"another owner", note + 12, "Tarnex"},
      {"an empty version", note + 20, std::string(1, '\0')},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(elf(changed(file, c)), std::nullopt);
  }
}

TEST(VersionRecord, AMalformedWindowsProgramHoldsNoRecord) {
  const std::string file = fixture("versioned.exe");
  ASSERT_EQ(pe(file), kFixtureVersion);
  // e_lfanew sits at 0x3C; only its two low bytes are read, little-endian.
  const std::size_t pe_header = static_cast<unsigned char>(file[0x3C]) | static_cast<unsigned char>(file[0x3D]) << 8;
  const std::size_t resources = 0x2C0;  // the fixture's resource section, as objdump -h shows it
  ASSERT_EQ(file.substr(resources + 16, 4), little_endian(16, 4)) << "its first entry is the version type";
  // Each version structure begins with wLength, wValueLength and wType, 2 bytes each, before its
  // UTF-16 key, hence the 6.
  const std::size_t info = file.find(utf16("VS_VERSION_INFO")) - 6;
  const std::size_t string_info = file.find(utf16("StringFileInfo")) - 6;
  const std::size_t table = file.find(utf16("040904B0")) - 6;
  const std::size_t value = file.find(utf16("FileVersion")) - 6;
  // Offsets: pe_header + 6 is NumberOfSections, + 20 is SizeOfOptionalHeader and + 24 is the
  // optional header's magic. + 24 + 112 + 16 is the resource entry among the PE32+ data
  // directories. At value + 32, after the 6-byte header and the 24-byte "FileVersion" key padded
  // to 4 bytes, the value text begins.
  const Change changes[] = {
      {"no MZ", 0, "MX"},
      {"PE header past the end", 0x3C, little_endian(0xFFFFFF00, 4)},
      {"no PE signature", pe_header, "PX"},
      {"no sections", pe_header + 6, little_endian(0, 2)},
      {"65535 sections", pe_header + 6, little_endian(0xFFFF, 2)},
      {"optional header too short", pe_header + 20, little_endian(16, 2)},
      {"optional header past the end", pe_header + 20, little_endian(0xFFFF, 2)},
      {"unknown optional header", pe_header + 24, little_endian(0x999, 2)},
      {"no resource directory", pe_header + 24 + 112 + 16, little_endian(0, 4)},
      {"resource directory in no section", pe_header + 24 + 112 + 16, little_endian(0x7FFF0000, 4)},
      {"no version type", resources + 16, little_endian(17, 4)},
      {"65535 types, none the version", resources + 12, little_endian(0, 2) + little_endian(0xFFFF, 2) + little_endian(17, 4)},
      {"type leads to data, not a folder", resources + 20, little_endian(0x18, 4)},
      {"type folder past the section", resources + 20, little_endian(0xFFFFFFF0, 4)},
      {"data entry of 16 MiB", resources + 0x4C, little_endian(16u << 20, 4)},
      {"data entry before the section", resources + 0x48, little_endian(0x10, 4)},
      {"information of length 0", info, little_endian(0, 2)},
      {"information longer than its data", info, little_endian(0xFFFF, 2)},
      {"another information key", info + 6, utf16("VS_VERSION_INFX")},
      {"string information of length 0", string_info, little_endian(0, 2)},
      {"string information past its parent", string_info, little_endian(0xFFF0, 2)},
      {"table past its parent", table, little_endian(0xFFF0, 2)},
      {"value shorter than its header", value, little_endian(2, 2)},
      {"another value key", value + 6, utf16("FileVersioN")},
      {"an empty value", value + 32, std::string(2, '\0')},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(pe(changed(file, c)), std::nullopt);
  }
}

// A record is taken only when it equals the offered text exactly and is newer than this program.
// So "0.4.0+build.7" offered as "0.4.0" is refused, and a prerelease of the current version is not
// newer.
TEST(VersionRecord, OnlyTheOfferedVersionNewerThanThisOneIsTaken) {
  struct Case {
    const char* record;
    const char* offered;
    const char* current;
    const char* refusal;  // a part of the reason; nullptr when taken
  };
  const Case cases[] = {
      {"0.4.0", "0.4.0", "0.3.3", nullptr},
      {"1.0.0-rc.1", "1.0.0-rc.1", "0.3.3", nullptr},
      {"1.0.0", "99.0.0", "2.0.0", "is version 1.0.0, not the offered 99.0.0"},
      {"0.4.0+build.7", "0.4.0", "0.3.3", "is version 0.4.0+build.7, not the offered 0.4.0"},
      {"1.0.0", "1.0.0", "2.0.0", "version 1.0.0 is not newer than this program's 2.0.0"},
      {"2.0.0", "2.0.0", "2.0.0", "not newer"},
      {"2.0.0-rc.1", "2.0.0-rc.1", "2.0.0", "not newer"},
      {"v9", "v9", "0.3.3", "not newer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.record) + " offered as " + c.offered + " to " + c.current);
    auto refused = version_refused(c.record, c.offered, c.current);
    if (!c.refusal) {
      EXPECT_EQ(refused, std::nullopt);
      continue;
    }
    ASSERT_TRUE(refused);
    // Refusals are matched by a part of their text, so the full wording may carry more.
    EXPECT_NE(refused->find(c.refusal), std::string::npos) << *refused;
  }
}

}  // namespace
}  // namespace tarnel::update
