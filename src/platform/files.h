#pragma once
// Whole-file reads and rewrites that never follow a link at the final name.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel::platform {

enum class ReadStatus { ok, missing, failed };

// The whole file into `out`. Only a name with nothing at it is missing; a
// link, a folder or a read error is a failure.
ReadStatus read_whole_file(const std::filesystem::path& path, std::string& out);

// Gives the file the new content at once: a temporary file in the same
// folder, flushed to the device, then renamed over the old one (keeping its
// permissions where the file system can). On any failure the old file is left as it was
// and the temporary file is removed.
bool replace_file(const std::filesystem::path& path, std::string_view content);

// replace_file for a file that must stay what it is (the program itself):
// only an existing regular file is replaced, and only when the new one can be
// given its permissions. Nothing on success, else why not.
std::optional<std::string> replace_existing_file(const std::filesystem::path& path, std::string_view content);

// A new file beside `path`, for the program's user alone, written piece by
// piece and put in its place only once whole; removed when dropped before
// that. It stays open until then, and only the file behind that open handle
// is ever put in place: a file renamed over its name, a link put there or a
// second name given to it is refused.
class StagedFile {
 public:
  // Nothing when it cannot be made; `why` then says why.
  static std::optional<StagedFile> create(const std::filesystem::path& path, std::string* why = nullptr);

  StagedFile(StagedFile&& other) noexcept;
  StagedFile& operator=(StagedFile&& other) noexcept;
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;
  ~StagedFile();

  bool append(std::string_view data);
  // Writing is over: flushed, and from here on the file is only read. On
  // Windows the handle kept from here lets others read and run the file (a
  // program may be started from `staged_path` while it is held) but never
  // write, rename or delete it. Nothing on success, else why not.
  std::optional<std::string> seal();
  // Right before a move: from here the file is held as it will be moved (on
  // Windows by a handle that can rename it, so only a program that shares
  // deletion can still open it), so checks made after this call, through
  // read_back, are of the very bytes put in place. Nothing on success, else
  // why not.
  std::optional<std::string> hold_for_move();
  // Hands what was written, from the start, to `piece` a block at a time;
  // false when it cannot be read back or `piece` says stop.
  bool read_back(const std::function<bool(std::string_view)>& piece);
  // Where the file is while staged.
  const std::filesystem::path& staged_path() const { return temp_; }
  // Flushed, given the permissions of the existing regular file at the path
  // and renamed over it (see replace_existing_file). Nothing on success,
  // else why not; the staged file is gone either way.
  std::optional<std::string> replace_existing();
  // Windows only: seals the file and starts it as a program with `args`
  // from the name it is held at, so what runs is what was read back; the
  // file stays (the program's next start removes it). Nothing on success,
  // else why not.
  std::optional<std::string> start(const std::vector<std::string>& args);

 private:
  friend std::optional<std::string> put_in_place(StagedFile& staged, std::optional<std::uint32_t> mode,
                                                 bool mode_required);
  StagedFile(std::intptr_t handle, std::filesystem::path temp, std::filesystem::path path)
      : handle_(handle), temp_(std::move(temp)), path_(std::move(path)) {}
  void discard();
  enum class Stage { writing, sealed, moving };
  std::intptr_t handle_ = -1;
  Stage stage_ = Stage::writing;
  std::filesystem::path temp_;
  std::filesystem::path path_;
};

// Removes the staged files beside `path` that programs no longer running
// left behind (an install cut short); files of a running program stay.
void remove_stale_staged_files(const std::filesystem::path& path);

enum class CreateStatus { created, exists, failed };

// A new file holding `content`: `exists` when anything, a link included, has
// the name, so nothing is written over another file or through a link. A
// file that could not be written completely is removed again.
CreateStatus create_new_file(const std::filesystem::path& path, std::string_view content);

// Makes the folder when nothing has its name (its parent must exist), for the
// user alone where the system has modes; true when the name is taken now, by the new folder or by
// what was there. A link at the name is never followed or replaced.
bool make_folder(const std::filesystem::path& path);

// Creates the file empty (or truncates it) and removes it again; false when
// it cannot be written. A failed removal is ignored.
bool write_probe(const std::filesystem::path& path);

}  // namespace tarnel::platform
