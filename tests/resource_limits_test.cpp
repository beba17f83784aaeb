// Whole runs under the limits a shell's `ulimit` sets: a file-size limit
// that a write passes, an address space too small for a huge input; and
// runs for which memory runs out.

#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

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

// A file of parts, each a text and then that many bytes fill, written in
// pieces: the test holds none of it whole.
void WriteHugeFile(const fs::path& path, const std::vector<std::pair<std::string, std::size_t>>& parts,
                   char fill = 'x') {
  std::ofstream out(path, std::ios::binary);
  const std::string piece(1 << 20, fill);
  for (const auto& [text, filler] : parts) {
    out << text;
    for (std::size_t left = filler; left > 0; left -= std::min(left, piece.size())) {
      out.write(piece.data(), static_cast<std::streamsize>(std::min(left, piece.size())));
    }
  }
  ASSERT_TRUE(out.good());
}

#ifdef TOMEDESK_SANITIZED
#define SKIP_UNDER_SANITIZERS() GTEST_SKIP() << "an address-space limit means nothing under the sanitizers"
#else
#define SKIP_UNDER_SANITIZERS() static_cast<void>(0)
#endif

constexpr unsigned long long kMegabyte = 1024 * 1024;

// A list file of one line of 300 MB: it is held only to the byte that
// makes it too long a name, so a run limited to 200 MB ends with the report
// of a name too long, as it would with any memory. Its LF ends the line.
TEST(ResourceLimitTest, AHugeListLineCostsNoMemory) {
  SKIP_UNDER_SANITIZERS();
  TempDir dir;
  WriteFile(dir.Path / "tomedesk.inp", "datei=liste.txt\r\n");
  WriteHugeFile(dir.Path / "liste.txt", {{"", 300 * kMegabyte}, {"\n", 0}});
  e2e::RunResult run = e2e::RunUnderLimit(dir.Path, {RLIMIT_AS, 200 * kMegabyte});
  EXPECT_EQ(run.Console, e2e::Banner() +
                             "Datei zu verarbeiten: liste.txt\r\n"
                             "\r\nUnzul\x84ssiger Dateiname in Modul TOMEDESK an Adresse 0001:1308\r\n");
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_NE(run.Errors.find("der Name ist " + std::to_string(300 * kMegabyte) + " Bytes lang"), std::string::npos)
      << run.Errors;
}

// Settings lines of 100 MB each that set nothing: a comment, a line with
// an unknown key, and one whose key runs on to its "=" at the end. A run
// limited to 64 MB reads past them and does what the other lines say, as
// with short lines of the kind, with the hints the lines give.
TEST(ResourceLimitTest, HugeSettingsLinesThatSetNothingCostNoMemory) {
  SKIP_UNDER_SANITIZERS();
  TempDir dir, short_dir;
  const std::string settings_end = "=1\r\ndatei=liste.txt\r\nuser=1\r\n";
  WriteHugeFile(dir.Path / "tomedesk.inp",
                {{"'", 100 * kMegabyte}, {"\r\nfarbe=", 100 * kMegabyte}, {"\r\n", 100 * kMegabyte}, {settings_end, 0}});
  WriteFile(short_dir.Path / "tomedesk.inp", "'x\r\nfarbe=x\r\nx" + settings_end);
  for (const TempDir* folder : {&dir, &short_dir}) {
    WriteFile(folder->Path / "liste.txt", "e.txt\r\n");
    WriteFile(folder->Path / "e.txt", "Bestell-Nr\tAutor\tTitel\tGewicht in g\r\n1\tA\tT\t100\r\n");
  }
  e2e::RunResult run = e2e::RunUnderLimit(dir.Path, {RLIMIT_AS, 64 * kMegabyte});
  e2e::RunResult short_run = e2e::RunIn(short_dir.Path);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Console, short_run.Console);
  EXPECT_NE(run.Console.find("   1. 1 T\r\n"), std::string::npos) << run.Console;
  EXPECT_NE(run.Errors.find("tomedesk.inp Zeile 2: \u201Efarbe=xxx"), std::string::npos) << run.Errors;
  EXPECT_NE(run.Errors.find("tomedesk.inp Zeile 3: \u201Exxx"), std::string::npos) << run.Errors;
  EXPECT_NE(run.Errors.find("(eine Zeile von " + std::to_string(100 * kMegabyte + 6) + " Bytes)"), std::string::npos)
      << run.Errors;
}

// Blanks before a key are no part of it: a settings file that begins with
// 100 MB of them, on a line of their own and before a key, reads in 64 MB
// as the same file with one blank does.
TEST(ResourceLimitTest, HugeRunsOfLeadingBlanksCostNoMemory) {
  SKIP_UNDER_SANITIZERS();
  TempDir dir, short_dir;
  WriteHugeFile(dir.Path / "tomedesk.inp",
                {{"", 100 * kMegabyte}, {"\r\n", 100 * kMegabyte}, {"datei=liste.txt\r\nuser=1\r\n", 0}}, ' ');
  WriteFile(short_dir.Path / "tomedesk.inp", " \r\n datei=liste.txt\r\nuser=1\r\n");
  for (const TempDir* folder : {&dir, &short_dir}) {
    WriteFile(folder->Path / "liste.txt", "e.txt\r\n");
    WriteFile(folder->Path / "e.txt", "Bestell-Nr\tAutor\tTitel\tGewicht in g\r\n1\tA\tT\t100\r\n");
  }
  e2e::RunResult run = e2e::RunUnderLimit(dir.Path, {RLIMIT_AS, 64 * kMegabyte});
  e2e::RunResult short_run = e2e::RunIn(short_dir.Path);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Console, short_run.Console);
  EXPECT_EQ(run.Errors, short_run.Errors);
  EXPECT_NE(run.Console.find("   1. 1 T\r\n"), std::string::npos) << run.Console;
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
    EXPECT_EQ(run.Errors,
              "tomedesk: Fehler 7 beim Arbeiten: der Arbeitsspeicher reichte nicht; beenden Sie andere "
              "Programme und starten Sie erneut. [fehler]\n");
    if (c.buffer == 1) {
      EXPECT_EQ(run.Files, before);
    }
  }
}

}  // namespace
