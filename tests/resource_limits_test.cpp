// Whole runs under the limits a shell's `ulimit` sets: a file-size limit
// that a write passes, an address space too small for a huge input; and
// runs for which memory runs out.

#include <sys/resource.h>

#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "tests/end_to_end.h"

namespace {

namespace fs = std::filesystem;

using e2e::TempDir;
using e2e::WriteFile;

bool IsPrefix(const std::string& prefix, const std::string& whole) {
  return prefix.size() <= whole.size() && whole.compare(0, prefix.size(), prefix) == 0;
}

// Books whose short info makes each upload row some 3 KB long, while the
// console shows one short line per book: the upload file meets a limit of
// 256 KiB long before the console and the page files hold that much.
void WriteLongRowsRun(const fs::path& dir) {
  WriteFile(dir / "tomedesk.inp", "datei=liste.txt\r\nuser=1\r\n");
  WriteFile(dir / "liste.txt", "e.txt\r\n");
  std::string rows = "Bestell-Nr\tAutor\tTitel\tKurzinfo\tGewicht in g\tIhr Preis in Euro\r\n";
  for (int n = 1; n <= 400; ++n) {
    std::string number = std::to_string(n);
    rows += number + "\tAutor " + number + "\tTitel " + number + "\t" + std::string(3000, 'k') + "\t300\t5,00\r\n";
  }
  WriteFile(dir / "e.txt", rows);
}

// A write past the limit fails as a full disk does: the run ends with the
// report, every byte written up to the limit is in its file, and the
// console (a pipe, which no file-size limit reaches) holds everything
// printed before the report.
TEST(ResourceLimitTest, AFileSizeLimitEndsTheRunAsAFullDisk) {
  constexpr unsigned long long kLimit = 256 * 1024;
  TempDir free_dir, limited_dir;
  WriteLongRowsRun(free_dir.Path);
  WriteLongRowsRun(limited_dir.Path);
  e2e::RunResult free_run = e2e::RunIn(free_dir.Path);
  ASSERT_GT(free_run.Files["00001.txt"].size(), 4 * kLimit);
  e2e::RunResult run = e2e::RunUnderLimit(limited_dir.Path, {RLIMIT_FSIZE, kLimit});
  EXPECT_EQ(run.ExitCode, 1);
  const std::string report = "\r\nDiskette/Festplatte voll in Modul TOMEDESK an Adresse SSSS:OOOO\r\n";
  std::string masked = e2e::MaskLocation(run.Console);
  ASSERT_GE(masked.size(), report.size());
  std::size_t before = masked.size() - report.size();
  EXPECT_EQ(masked.substr(before), report) << masked.substr(before);
  EXPECT_GT(before, e2e::Banner().size());
  EXPECT_TRUE(IsPrefix(run.Console.substr(0, before), free_run.Console));
  EXPECT_EQ(run.Files["00001.txt"].size(), kLimit);
  for (const auto& [name, bytes] : run.Files) {
    EXPECT_TRUE(IsPrefix(bytes, free_run.Files[name])) << name;
  }
}

// Memory runs out for an output buffer: the first is the console's own,
// which the report then does without; the third is the index page's,
// after the banner and the settings are shown (the second is the settings
// file's). Either way the run ends with report 7 at the same location,
// and no abort.
TEST(ResourceLimitTest, AnOutputBufferThatMemoryRunsOutForEndsTheRunWithReport7) {
  const std::string report = "\r\nSpeicherkapazit\x84t reicht nicht aus in Modul TOMEDESK an Adresse 0106:100B\r\n";
  TempDir free_dir;
  WriteLongRowsRun(free_dir.Path);
  e2e::RunResult free_run = e2e::RunIn(free_dir.Path);
  const std::string settings_shown = e2e::Banner() + "Datei zu verarbeiten: liste.txt\r\nUserID bei folioplatz: 1\r\n";
  const struct {
    int buffer;
    std::string shown;  // the console before the report
  } cases[] = {{1, ""}, {3, settings_shown}};
  for (const auto& c : cases) {
    SCOPED_TRACE("buffer " + std::to_string(c.buffer));
    TempDir dir;
    WriteLongRowsRun(dir.Path);
    std::map<std::string, std::string> before = e2e::ReadTree(dir.Path);
    e2e::RunResult run = e2e::RunIn(dir.Path, {"TOMEDESK_FAULT_BUFFER=" + std::to_string(c.buffer)});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Console, c.shown + report);
    EXPECT_TRUE(IsPrefix(c.shown, free_run.Console));
    if (c.buffer == 1) {
      EXPECT_EQ(run.Files, before);
    }
  }
}

}  // namespace
