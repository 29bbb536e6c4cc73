#pragma once
// The /proc/<pid>/stat files of the last refresh of the process table, kept
// open: the next refresh reads each again from its start instead of looking
// up, opening and closing it, which is most of a refresh's own cost.
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

namespace tarnel::platform::linux_files {

class HeldStatFiles {
 public:
  // At most `budget` files stay open; the others are opened on each refresh.
  explicit HeldStatFiles(std::size_t budget = default_budget());
  ~HeldStatFiles();
  HeldStatFiles(const HeldStatFiles&) = delete;
  HeldStatFiles& operator=(const HeldStatFiles&) = delete;

  // Half the descriptors this process may have, and no more than 512, so
  // that other descriptors stay below 1024 for a library that uses select().
  static std::size_t default_budget();

  // Reads the stat file of the /proc entry `entry` (process `pid`, entry
  // `inode`) under the open folder `proc_fd` into `out`; false when it cannot
  // be read. A file held for the same entry is read again; one that fails
  // (its process ended) is closed and the entry opened afresh.
  bool read(int proc_fd, const char* entry, int pid, ino_t inode, std::string& out);
  // The file read last will not be read again: closed now, not held.
  void release_last();
  // The refresh has read every entry: files of entries it did not read close.
  void end_refresh();

 private:
  struct File {
    int pid;
    ino_t inode;
    int fd;
  };
  int take(int pid, ino_t inode);
  void hold(int pid, ino_t inode, int fd);

  std::size_t budget_;
  std::vector<File> held_;  // from the last refresh, by pid; fd -1 once taken
  std::vector<File> now_;   // read in this refresh
  bool last_held_ = false;
  std::string path_;
};

}  // namespace tarnel::platform::linux_files
