/*
 * Tests stock_file_path, which picks the root folder that will hold the stock CSV from the
 * program's volume and the USB volumes. It also tests add_stock_row, which adds or replaces one
 * device's row in that file. places turns a fixed program path and USB list into the StockPlaces
 * both functions take. Each case builds a fresh TempTree and compares the whole file text
 * afterward: the byte order mark, CRLF ends, which old row a key replaces, and that a failure
 * leaves existing files as they were. Threads and forked processes adding at once must each keep
 * their row.
 */
#include "usb/stock.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <csignal>
#include <fstream>
#include <thread>

#include "platform/volumes.h"
#include "support/temp_tree.h"

namespace tarnel::usb {
namespace {

namespace fs = std::filesystem;
using testing::TempTree;

// A missing file reads as an empty string.
std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The two callables capture copies, so the StockPlaces stays valid after the arguments are gone;
// the first turns the program root into its string or gives nullopt.
StockPlaces places(std::optional<fs::path> program, std::vector<fs::path> usb) {
  return {[program] { return program ? std::optional<std::string>(program->string()) : std::nullopt; },
          [usb] {
            std::vector<std::string> out;
            for (const auto& p : usb) out.push_back(p.string());
            return out;
          }};
}

TEST(StockFilePath, ChoosesTheFirstRootThatQualifiesAndCanBeWritten) {
  const std::string kSystem = platform::kSystemMount;
  struct Case {
    const char* what;
    std::vector<std::string> files;  // made before the search, "x/" a folder
    std::optional<std::string> program;
    std::vector<std::string> usb;
    std::optional<std::string> chosen;
  };
  // A marker is a folder or file whose name begins with the prefix the cases use, in any letter
  // case, not one merely containing it. Tracing the fourth case: D is never made, so the program's
  // root fails. Past that, E qualifies only with a marker and has none, while F has a marker
  // folder, so F is chosen.
  const Case cases[] = {
      {"the program's own stick needs no marker", {}, "E", {"F"}, "E"},
      {"with the program on the system drive the first USB volume needs no marker", {}, kSystem, {"E", "F"}, "E"},
      {"no program volume: the same", {}, std::nullopt, {"E", "F"}, "E"},
      {"past an unusable first root only a marked one qualifies", {"F/Tarnel/"}, "D", {"E", "F"}, "F"},
      {"the stock file is a marker", {"F/Tarnel-kiem-kho.csv"}, "D", {"E", "F"}, "F"},
      {"a name beginning with tarnel in any case is a marker", {"F/TARNEL-portable.exe"}, "D", {"E", "F"}, "F"},
      {"a name only containing tarnel is not", {"F/my-tarnel"}, "D", {"E", "F"}, std::nullopt},
      {"a root that fails the write test is passed over",
       {"E/Tarnel-kiem-kho.csv", "E/.tarnel-write-test/", "F/tarnel/"}, "D", {"E", "F"}, "F"},
      {"the root file system is never a candidate", {"Tarnel/"}, kSystem, {kSystem}, std::nullopt},
      {"no candidate at all", {}, std::nullopt, {}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempTree t;
    // The system mount is used as itself; every other name is a path in this tree.
    auto at = [&](const std::string& name) { return name == kSystem ? fs::path(kSystem) : t / name; };
    // E and F always exist and D never does, so a program on D is a root that cannot be used.
    for (const char* v : {"E", "F"}) fs::create_directory(t / v);
    for (const auto& f : c.files) {
      // A trailing slash asks for a folder; anything else becomes a one-byte file.
      if (f.back() == '/') {
        fs::create_directories(at(f));
      } else {
        t.write(f, "x");
      }
    }
    std::vector<fs::path> usb;
    for (const auto& u : c.usb) usb.push_back(at(u));
    std::optional<fs::path> program;
    if (c.program) program = at(*c.program);
    auto chosen = stock_file_path(places(program, usb));
    if (!c.chosen) {
      EXPECT_EQ(chosen, std::nullopt);
      continue;
    }
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, t / *c.chosen / "Tarnel-kiem-kho.csv");
    // The probe folder made to test writing must be gone afterwards.
    EXPECT_FALSE(fs::exists(chosen->parent_path() / ".tarnel-write-test")) << "the write test leaves nothing";
  }
}

// The UTF-8 byte order mark, which every written file begins with exactly once, however many the
// old file had.
constexpr const char* kBom = "\xEF\xBB\xBF";

TEST(AddStockRow, AddsOrReplacesTheDevicesRow) {
  struct Case {
    const char* what;
    std::optional<std::string> before;  // nothing: no file
    const char* key;
    std::string after;
  };
  const std::string bom = kBom;
  // The header passed in is written only into a missing or empty file; otherwise the first line
  // stays. Lines end in CRLF and blank or all-space lines are dropped. The key's row, matched as a
  // quoted ="key" cell, is removed anywhere but the first line before the new row is appended. In
  // the replace case, S1's row leaves the middle and the new row lands after S2.
  const Case cases[] = {
      {"a missing file", std::nullopt, "S1", bom + "h1,h2\r\nrow,=\"S1\"\r\n"},
      {"an empty file", "", "S1", bom + "h1,h2\r\nrow,=\"S1\"\r\n"},
      {"marks, blank lines and lone line feeds are tidied",
       bom + bom + "old header\n\n  \r\nline a\r\n\nline b\n", "S1",
       bom + "old header\r\nline a\r\nline b\r\nrow,=\"S1\"\r\n"},
      {"the device's earlier row is replaced at the end",
       bom + "H\r\n=\"S0\",a\r\n=\"S1\",old\r\n=\"S2\",c\r\n", "S1",
       bom + "H\r\n=\"S0\",a\r\n=\"S2\",c\r\nrow,=\"S1\"\r\n"},
      {"the first line stays even when it holds the key", bom + "=\"S1\" header\r\n=\"S1\",x\r\n", "S1",
       bom + "=\"S1\" header\r\nrow,=\"S1\"\r\n"},
      {"an empty key replaces nothing", bom + "H\r\n=\"\",a\r\nb\r\n", "",
       bom + "H\r\n=\"\",a\r\nb\r\nrow,=\"S1\"\r\n"},
      {"the key must be quoted to match", bom + "H\r\nS1 unquoted\r\n", "S1",
       bom + "H\r\nS1 unquoted\r\nrow,=\"S1\"\r\n"},
      {"lines keep their own blanks", "H\n  x  \n", "S1", bom + "H\r\n  x  \r\nrow,=\"S1\"\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempTree t;
    const fs::path file = t / "Tarnel-kiem-kho.csv";
    if (c.before) t.write("Tarnel-kiem-kho.csv", *c.before);
    // The row text is appended as given; the key only picks which old row goes.
    auto written = add_stock_row(c.key, "h1,h2", "row,=\"S1\"", places(t.root(), {}));
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, file.string());
    EXPECT_EQ(read(file), c.after);
    // Only the CSV itself may remain in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(t.root()), {}), 1) << "no temporary file is left";
  }
}

#ifndef _WIN32  // file modes as the refusal
TEST(AddStockRow, LeavesAFileItCannotTakeAsItIs) {
  struct Case {
    const char* what;
    void (*prepare)(const TempTree&);
  };
  const Case cases[] = {
      {"not UTF-8", [](const TempTree& t) { t.write("Tarnel-kiem-kho.csv", "H\r\nNguy\xea\xe3n,=\"S1\"\r\n"); }},
      {"a folder at the name", [](const TempTree& t) { fs::create_directories(t / "Tarnel-kiem-kho.csv/x"); }},
      {"a link at the name",
       [](const TempTree& t) {
         t.write("elsewhere.csv", "H\r\n");
         t.link("Tarnel-kiem-kho.csv", "elsewhere.csv");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempTree t;
    c.prepare(t);
    // Every entry is recorded, with folders and links as empty text, so both contents and presence
    // are compared.
    std::map<fs::path, std::string> before;
    for (const auto& e : fs::recursive_directory_iterator(t.root()))
      before[e.path()] = e.is_regular_file() && !e.is_symlink() ? read(e.path()) : "";
    // Bytes that are not UTF-8, a folder, or a link at the name all give nullopt with nothing
    // changed.
    EXPECT_EQ(add_stock_row("S1", "H", "row", places(t.root(), {})), std::nullopt);
    std::map<fs::path, std::string> after;
    for (const auto& e : fs::recursive_directory_iterator(t.root()))
      after[e.path()] = e.is_regular_file() && !e.is_symlink() ? read(e.path()) : "";
    EXPECT_EQ(after, before);
  }
}
#endif

// A file size limit of the process has no Windows counterpart.
#ifndef _WIN32
TEST(AddStockRow, AFailedWriteLeavesTheOldFileAsItWas) {
  TempTree t;
  const std::string old = std::string(kBom) + "H\r\n=\"S0\",a\r\n";
  t.write("Tarnel-kiem-kho.csv", old);
  // The system refuses to grow any file past 64 bytes: the temporary file's
  // write fails halfway.
  struct FileSizeLimit {
    rlimit saved{};
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of killing the
    // process; the old limit is kept so the destructor can put it back.
    FileSizeLimit() {
      std::signal(SIGXFSZ, SIG_IGN);
      ::getrlimit(RLIMIT_FSIZE, &saved);
      rlimit small = saved;
      small.rlim_cur = 64;
      ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &saved); }
  };
  {
    // The limit lives only in this scope, so it is lifted before the old file is read and the
    // folder counted.
    FileSizeLimit limit;
    // The 100-byte row alone exceeds 64 bytes, so the write must fail and the result is nullopt.
    EXPECT_EQ(add_stock_row("S1", "H", std::string(100, 'r'), places(t.root(), {})), std::nullopt);
  }
  EXPECT_EQ(read(t / "Tarnel-kiem-kho.csv"), old);
  EXPECT_EQ(std::distance(fs::directory_iterator(t.root()), {}), 1) << "the temporary file is removed";
}
#endif

TEST(AddStockRow, ALeftoverOfAWriteCutShortGoesWithTheNextAddition) {
  TempTree t;
  // No system gives a process this number.
  const std::string leftover = ".Tarnel-kiem-kho.csv.999999999.0.tmp", other = ".other.csv.999999999.0.tmp";
  t.write(leftover, "H\r\n=\"S0\",a");
  t.write(other, "not ours");
  // The leftover named after the stock file is removed and its text is not taken in: S0's row in
  // it never reaches the result. A temporary file of another name is left alone.
  EXPECT_TRUE(add_stock_row("S1", "H", "=\"S1\",b", places(t.root(), {})));
  EXPECT_FALSE(fs::exists(t / leftover));
  EXPECT_TRUE(fs::exists(t / other));
  EXPECT_EQ(read(t / "Tarnel-kiem-kho.csv"), std::string(kBom) + "H\r\n=\"S1\",b\r\n");
}

TEST(AddStockRow, AdditionsAtTheSameTimeAreAllKept) {
  TempTree t;
  const auto where = places(t.root(), {});
  std::vector<std::thread> threads;
  // Each thread adds its own key; if two read the same old file and each wrote it back, one row
  // would be lost.
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&, i] {
      std::string key = "S" + std::to_string(i);
      EXPECT_TRUE(add_stock_row(key, "H", "=\"" + key + "\"", where));
    });
  for (auto& th : threads) th.join();
  auto text = read(t / "Tarnel-kiem-kho.csv");
  // Each key's cell must appear followed by CRLF.
  for (int i = 0; i < 8; ++i) EXPECT_NE(text.find("=\"S" + std::to_string(i) + "\"\r\n"), std::string::npos) << i;
}

// Started by fork, so Linux only; the Windows lock has its own test across processes.
#ifndef _WIN32
// Two programs at once: the lock must hold across processes, not only threads.
TEST(AddStockRow, AdditionsFromSeveralProgramsAreAllKept) {
  TempTree t;
  const auto where = places(t.root(), {});
  constexpr int kPrograms = 4, kRows = 12;
  std::vector<pid_t> children;
  for (int p = 0; p < kPrograms; ++p) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // A child reports through its exit code only; _exit leaves without running exit handlers or
      // flushing the streams it shares with the parent.
      bool all = true;
      for (int r = 0; r < kRows; ++r) {
        std::string key = "P" + std::to_string(p) + "R" + std::to_string(r);
        // The addition comes before && so every row is tried even after one fails.
        all = add_stock_row(key, "H", "=\"" + key + "\"", where).has_value() && all;
      }
      ::_exit(all ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "every addition answered written";
  }
  auto text = read(t / "Tarnel-kiem-kho.csv");
  for (int p = 0; p < kPrograms; ++p)
    for (int r = 0; r < kRows; ++r) {
      std::string key = "P" + std::to_string(p) + "R" + std::to_string(r);
      EXPECT_NE(text.find("=\"" + key + "\"\r\n"), std::string::npos) << key;
    }
  EXPECT_EQ(std::distance(fs::directory_iterator(t.root()), {}), 1) << "no lock or temporary file is left";
}
#endif

// The serial cells as the page writes them.
TEST(AddStockRow, AKeyMatchesItsOwnRowWhateverItHolds) {
  struct Case {
    const char* what;
    std::string key;
    std::string cell;  // the row's serial cell for that key
  };
  // For a quote or a comma, quotes are doubled and the cell is quoted, as CSV requires; a line
  // break becomes a space. The second addition of the key must remove the first, whatever the cell
  // holds.
  const Case cases[] = {
      {"a plain serial", "S1", "=\"S1\""},
      {"a serial with a quote", "AB\"12", "\"=\"\"AB\"\"\"\"12\"\"\""},
      {"a serial with a comma", "A,B", "\"=\"\"A,B\"\"\""},
      {"a serial with a line break", "A\nB", "=\"A B\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempTree t;
    const auto where = places(t.root(), {});
    ASSERT_TRUE(add_stock_row(c.key, "H", "t1," + c.cell, where));
    // A row of another key sits between, so the replaced row is found in the middle.
    ASSERT_TRUE(add_stock_row("other", "H", "t2,=\"other\"", where));
    ASSERT_TRUE(add_stock_row(c.key, "H", "t3," + c.cell, where));
    EXPECT_EQ(read(t / "Tarnel-kiem-kho.csv"),
              std::string(kBom) + "H\r\nt2,=\"other\"\r\nt3," + c.cell + "\r\n");
  }
}

// With the page's header, only the serial column counts: another cell that
// reads the same text is some other device's model, IMEI or model number.
TEST(AddStockRow, OnlyTheSerialCellNamesTheDevice) {
  const std::string header = "\"Time\",\"Model\",Serial,\"IMEI 1\",\"Model no.\"";
  struct Case {
    const char* what;
    std::string earlier;  // a row already in the file
    bool replaced;
  };
  // The serial is the third column. An earlier row is replaced only when that cell, stripped of
  // CSV quoting and of the = formula, equals the key whole: Galaxy2 is kept, as are rows where
  // Galaxy sits in any other column.
  const Case cases[] = {
      {"its own serial cell", "\"t0\",\"Dell\",=\"Galaxy\",,", true},
      {"a model of that name", "\"t0\",\"Galaxy\",=\"S0\",,", false},
      {"an IMEI cell of that text", "\"t0\",\"Phone\",=\"S0\",=\"Galaxy\",", false},
      {"a model number of that text", "\"t0\",\"Phone\",=\"S0\",,=\"Galaxy\"", false},
      {"a quoted serial cell", "\"t0\",\"Dell\",\"=\"\"Galaxy\"\"\",,", true},
      // What a spreadsheet leaves of the formula when it saves the file again.
      {"the serial's value quoted", "\"t0\",\"Dell\",\"Galaxy\",,", true},
      {"the serial's value plain", "t0,Dell,Galaxy,,", true},
      {"a plain model of that name", "t0,Galaxy,S0,,", false},
      {"a quoted IMEI of that text", "t0,Phone,S0,\"Galaxy\",", false},
      {"a longer serial", "t0,Dell,Galaxy2,,", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempTree t;
    t.write("Tarnel-kiem-kho.csv", header + "\r\n" + c.earlier + "\r\n");
    const std::string row = "\"t1\",\"Dell\",=\"Galaxy\",,";
    ASSERT_TRUE(add_stock_row("Galaxy", header, row, places(t.root(), {})));
    // A replaced row is gone; a kept one stays before the new row.
    const std::string kept = c.replaced ? "" : c.earlier + "\r\n";
    EXPECT_EQ(read(t / "Tarnel-kiem-kho.csv"), std::string(kBom) + header + "\r\n" + kept + row + "\r\n");
  }
}

TEST(AddStockRow, WritesNothingWithoutARoot) {
  TempTree t;
  // No program root and a USB path never made: no candidate can be written, and the tree stays
  // empty.
  EXPECT_EQ(add_stock_row("S1", "H", "row", places(std::nullopt, {t / "E"})), std::nullopt);
  EXPECT_TRUE(fs::is_empty(t.root()));
}

}  // namespace
}  // namespace tarnel::usb
