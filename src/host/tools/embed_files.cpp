// Writes the table of the front end's files (Brotli-compressed) as C++ source.
// Usage: tarnel_embed <dist folder> <output .cpp>
#include <brotli/encode.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "host_core/mime_types.h"
#include "tools/c_literal.h"

namespace fs = std::filesystem;

namespace {

struct Source {
  std::string path;  // "/assets/x.js"
  fs::path file;
};

std::vector<Source> list_sources(const fs::path& root) {
  std::vector<Source> out;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    out.push_back({"/" + fs::relative(entry.path(), root).generic_string(), entry.path()});
  }
  std::sort(out.begin(), out.end(), [](const Source& a, const Source& b) { return a.path < b.path; });
  return out;
}

// What the table was made from; an unchanged manifest means nothing to do.
std::string manifest_of(const std::vector<Source>& sources) {
  std::ostringstream m;
  for (const auto& s : sources)
    m << s.path << ' ' << fs::file_size(s.file) << ' '
      << fs::last_write_time(s.file).time_since_epoch().count() << '\n';
  return m.str();
}

std::string read_all(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool write_if_changed(const fs::path& file, const std::string& text) {
  if (fs::exists(file) && read_all(file) == text) return true;
  fs::path tmp = file;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) return false;
  }
  fs::rename(tmp, file);
  return true;
}

std::string compress(const std::string& bytes) {
  std::size_t size = BrotliEncoderMaxCompressedSize(bytes.size());
  if (size == 0) size = bytes.size() + 1024;
  std::string out(size, '\0');
  if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, bytes.size(),
                             reinterpret_cast<const std::uint8_t*>(bytes.data()), &size,
                             reinterpret_cast<std::uint8_t*>(out.data())))
    throw std::runtime_error("brotli compression failed");
  out.resize(size);
  return out;
}

std::string literal_lines(const std::string& bytes) {
  std::string out;
  constexpr std::size_t kChunk = 64;
  for (std::size_t i = 0; i < bytes.size(); i += kChunk)
    out += "    " + tarnel::tools::c_literal(std::string_view(bytes).substr(i, kChunk)) + "\n";
  if (bytes.empty()) out = "    \"\"\n";
  return out;
}

std::string table_source(const std::vector<Source>& sources) {
  std::ostringstream data, rows;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    std::string raw = read_all(sources[i].file);
    std::string packed = compress(raw);
    data << "const char f" << i << "[] =\n" << literal_lines(packed) << ";\n";
    rows << "    {" << tarnel::tools::c_literal(sources[i].path) << ", "
         << tarnel::tools::c_literal(tarnel::host::mime_type_for(sources[i].path)) << ", bytes(f" << i << ", "
         << packed.size() << "), " << raw.size() << "},\n";
  }
  std::ostringstream out;
  out << "// Generated from the front end's build output; do not edit.\n"
      << "#include \"host_core/embedded_files.h\"\n\n"
      << "namespace tarnel::host {\nnamespace {\n\n"
      << "std::span<const unsigned char> bytes(const char* p, std::size_t n) {\n"
      << "  return {reinterpret_cast<const unsigned char*>(p), n};\n}\n\n"
      << data.str() << "\nconst EmbeddedFile kFiles[] = {\n"
      << rows.str() << "};\n\n}  // namespace\n\n"
      << "std::span<const EmbeddedFile> embedded_files() { return kFiles; }\n\n"
      << "}  // namespace tarnel::host\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: tarnel_embed <dist folder> <output .cpp>\n";
    return 2;
  }
  fs::path root = argv[1], output = argv[2];
  if (!fs::is_regular_file(root / "index.html")) {
    std::cerr << "tarnel_embed: " << (root / "index.html").string()
              << " is missing: build the front end first: make frontend\n";
    return 1;
  }
  try {
    auto sources = list_sources(root);
    fs::path manifest_file = output;
    manifest_file += ".manifest";
    std::string manifest = manifest_of(sources);
    if (fs::exists(output) && fs::exists(manifest_file) && read_all(manifest_file) == manifest) return 0;
    if (!write_if_changed(output, table_source(sources)) || !write_if_changed(manifest_file, manifest)) {
      std::cerr << "tarnel_embed: cannot write " << output.string() << "\n";
      return 1;
    }
  } catch (const std::exception& e) {
    std::cerr << "tarnel_embed: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
