// Whole runs on inputs that are odd or hostile: names of things that are
// not files, exports that shrink, garbage, fields and tables past their
// limits, bytes above 127 in names, a full disk, a console that goes away,
// an export past 16,777,216 bytes.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/end_to_end.h"

namespace {

namespace fs = std::filesystem;

using e2e::Lines;
using e2e::RunIn;
using e2e::TempDir;
using e2e::WriteFile;

const std::string kAccess = "Pfad-/Datei-Zugriffsfehler";
const std::string kDiskFull = "Diskette/Festplatte voll";
const std::string kPastEnd = "Eingabe nach Dateiende";
const std::string kIllegalCall = "Unzul\x84ssiger Funktionsaufruf";
const std::string kIndex = "Index au\xE1" "erhalb des Bereichs";

const std::string kSettings = "datei=liste.txt\r\nuser=77\r\n";

// The message of the failure report the console ends with, or "" when it
// does not end with one. Nothing may follow the report.
std::string ReportedMessage(const std::string& console) {
  static const std::regex report("\r\n([^\r\n]*) in Modul TOMEDESK an Adresse [0-9A-F]{4}:[0-9A-F]{4}\r\n$");
  std::smatch match;
  return std::regex_search(console, match, report) ? std::string(match[1]) : "";
}

bool Completed(const e2e::RunResult& run) {
  return run.Console.find("Berechnet") != std::string::npos && ReportedMessage(run.Console).empty();
}

// A small export with one listed book.
std::string OneBookExport() {
  return "Bestell-Nr\tAutor\tTitel\tGewicht in g\tID\r\n"
         "1\tAb\tEins\t300\t91\r\n";
}

struct NotAFileCase {
  const char* name;
  std::string settings;
  std::string list;
  bool make_upload_directory;  // "00001.txt" is a directory
};

class NotAFileTest : public testing::TestWithParam<NotAFileCase> {};

// Things that are not regular files are never opened, emptied or deleted;
// a FIFO without a writer would block a plain open.
TEST_P(NotAFileTest, IsAnAccessFailureAndStaysAsItWas) {
  const NotAFileCase& c = GetParam();
  TempDir dir;
  WriteFile(dir.Path / "tomedesk.inp", c.settings);
  if (!c.list.empty()) WriteFile(dir.Path / "liste.txt", c.list);
  WriteFile(dir.Path / "e.txt", OneBookExport());
  fs::create_directory(dir.Path / "ordner");
  WriteFile(dir.Path / "ordner" / "drin.txt", "x");
  ASSERT_EQ(::mkfifo((dir.Path / "fifo").c_str(), 0644), 0);
  // A link into the temporary folder, so that a fault could not remove
  // the machine's own device.
  fs::create_symlink("/dev/null", dir.Path / "geraet");
  if (c.make_upload_directory) fs::create_directory(dir.Path / "00001.txt");

  e2e::RunResult run = RunIn(dir.Path);
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(ReportedMessage(run.Console), kAccess) << run.Console;
  EXPECT_TRUE(fs::is_directory(dir.Path / "ordner"));
  EXPECT_EQ(run.Files.at("ordner/drin.txt"), "x");
  EXPECT_TRUE(fs::is_fifo(dir.Path / "fifo"));
  EXPECT_TRUE(fs::is_symlink(dir.Path / "geraet"));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_EQ(run.Files.at("e.txt"), OneBookExport());
  if (c.make_upload_directory) {
    EXPECT_TRUE(fs::is_directory(dir.Path / "00001.txt"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, NotAFileTest,
    testing::Values(
        NotAFileCase{"ListLineNamesADirectory", kSettings, "e.txt\r\nordner\r\n", false},
        NotAFileCase{"ListLineNamesADevice", kSettings, "e.txt\r\ngeraet\r\n", false},
        NotAFileCase{"ListLineNamesDevNull", kSettings, "e.txt\r\n/dev/null\r\n", false},
        NotAFileCase{"ListLineNamesAFifo", kSettings, "e.txt\r\nfifo\r\n", false},
        NotAFileCase{"ListFileIsADirectory", "datei=ordner\r\n", "", false},
        NotAFileCase{"ListFileIsAFifo", "datei=fifo\r\n", "", false},
        NotAFileCase{"UploadNameIsADirectory", kSettings, "e.txt\r\n", true}),
    [](const testing::TestParamInfo<NotAFileCase>& info) { return info.param.name; });

// The export shrinks while it is read: the fault seam lets the n-th system
// call, the read of the export's bytes, meet the end of the file.
TEST(HostileInputTest, ExportThatShrinksWhileReadIsFailure62) {
  const std::string export_bytes = OneBookExport() + "2\tCd\tZwei\t200\t92\r\n";
  auto run_with = [&](const std::string& fault) {
    TempDir dir;
    WriteFile(dir.Path / "tomedesk.inp", kSettings);
    WriteFile(dir.Path / "liste.txt", "e.txt\r\n");
    WriteFile(dir.Path / "e.txt", export_bytes);
    return RunIn(dir.Path, {"TOMEDESK_FAULT=" + fault});
  };
  // Every call before it opens, reads lines or deletes, or reads the
  // settings, the list and the export once before they are used; the read
  // that meets the end is one of the export's bytes: the first look at it
  // (1319) or the conversion's (2001).
  std::optional<e2e::RunResult> shrunk;
  for (long long n = 1; n < 100 && !shrunk; ++n) {
    e2e::RunResult run = run_with(std::to_string(n) + ",short");
    if (ReportedMessage(run.Console) == kPastEnd && (run.Console.ends_with(" an Adresse 0003:1319\r\n") ||
                                                     run.Console.ends_with(" an Adresse 0003:2001\r\n"))) {
      shrunk = run;
    }
  }
  ASSERT_TRUE(shrunk.has_value());
  const e2e::RunResult& run = *shrunk;
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_NE(run.Console.find("Ausgabedatei: 00001.txt\r\n"), std::string::npos);
  EXPECT_EQ(run.Console.find("Berechnet"), std::string::npos);
  EXPECT_EQ(run.Files.at("e.txt"), export_bytes);
  EXPECT_EQ(run.Files.at("00001.txt"), "");
  EXPECT_EQ(run.Files.at("bookindx.htm").find("erzeugt"), std::string::npos);  // no footer
}

TEST(HostileInputTest, BinaryGarbageExportCompletes) {
  std::mt19937 random(20040113);
  std::string garbage;
  for (int i = 0; i < 16384; ++i) garbage.push_back(static_cast<char>(random() & 0xFF));
  TempDir dir;
  WriteFile(dir.Path / "tomedesk.inp", kSettings);
  WriteFile(dir.Path / "liste.txt", "e.txt\r\n");
  WriteFile(dir.Path / "e.txt", garbage);
  e2e::RunResult run = RunIn(dir.Path);
  EXPECT_EQ(run.ExitCode, 0);
  // Garbage is no table: hints may say so, and nothing else comes.
  std::istringstream errors(run.Errors);
  for (std::string line; std::getline(errors, line);) EXPECT_EQ(line.rfind("tomedesk: ", 0), 0u) << line;
  EXPECT_TRUE(Completed(run)) << run.Console.substr(run.Console.size() > 500 ? run.Console.size() - 500 : 0);
  EXPECT_EQ(run.Files.at("e.txt"), garbage);
}

struct LimitCase {
  const char* name;
  std::string export_bytes;
  std::string message;  // "" for a run that completes
};

std::string ManyColumns(int columns) {
  std::string row = "Autor";
  for (int i = 2; i <= columns; ++i) row += "\tS" + std::to_string(i);
  return row + "\r\n";
}

std::string ManyCategories(int categories) {
  std::string rows = "Bestell-Nr\tAutor\tSparten-Nr.\r\n";
  for (int i = 1; i <= categories; ++i) rows += "\tA\t" + std::to_string(i) + "\r\n";
  return rows;
}

class LimitTest : public testing::TestWithParam<LimitCase> {};

TEST_P(LimitTest, EndsTheRunWithItsFailure) {
  TempDir dir;
  WriteFile(dir.Path / "tomedesk.inp", kSettings);
  WriteFile(dir.Path / "liste.txt", "e.txt\r\n");
  WriteFile(dir.Path / "e.txt", GetParam().export_bytes);
  e2e::RunResult run = RunIn(dir.Path);
  EXPECT_EQ(run.ExitCode, GetParam().message.empty() ? 0 : 1);
  if (GetParam().message.empty()) {
    EXPECT_TRUE(Completed(run)) << run.Console;
  } else {
    EXPECT_EQ(ReportedMessage(run.Console), GetParam().message);
    EXPECT_EQ(run.Console.find("Berechnet"), std::string::npos);
  }
  EXPECT_EQ(run.Files.at("e.txt"), GetParam().export_bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, LimitTest,
    testing::Values(
        LimitCase{"FieldOfOneMegabyte", "Autor\tTitel\r\nA\t" + std::string(1 << 20, 'x') + "\r\n",
                  kIllegalCall},
        LimitCase{"FiftyColumnsFit", ManyColumns(50) + "A\r\n", ""},
        LimitCase{"FiftyOneColumns", ManyColumns(51), kIndex},
        LimitCase{"ThreeHundredCategoriesFit", ManyCategories(300), ""},
        LimitCase{"ThreeHundredAndOneCategories", ManyCategories(301), kIndex}),
    [](const testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

// Names are bytes: code page 850 letters in folder, list and export names
// are used, and created, exactly as written, and the run is the one that
// plain names give.
TEST(HostileInputTest, NamesWithBytesAbove127WorkAsWritten) {
  auto run_with = [](const std::string& folder, const std::string& list, const std::string& exported) {
    TempDir dir;
    WriteFile(dir.Path / "tomedesk.inp", "datei=" + list + "\r\n");
    WriteFile(dir.Path / list, folder + "\\" + exported + "\r\n");
    WriteFile(dir.Path / folder / exported, OneBookExport());
    return RunIn(dir.Path);
  };
  const std::string folder = "B\x81" "cher";       // u-umlaut in code page 850
  const std::string list = "Verk\x84" "ufe.txt";   // a-umlaut
  const std::string exported = "\xE1\xFF\x80.txt";
  e2e::RunResult plain = run_with("buecher", "verkaeufe.txt", "abc.txt");
  e2e::RunResult run = run_with(folder, list, exported);
  EXPECT_TRUE(Completed(run)) << run.Console;
  EXPECT_NE(run.Console.find("Datei: " + folder + "\\" + exported + "\r\n"), std::string::npos);
  EXPECT_NE(run.Console.find("Ausgabedatei: " + folder + "\\00001.txt\r\n"), std::string::npos);
  ASSERT_EQ(run.Files.count(folder + "/00001.txt"), 1u);
  EXPECT_EQ(run.Files.at(folder + "/00001.txt"), plain.Files.at("buecher/00001.txt"));
  EXPECT_EQ(run.Files.at("bookindx.htm"), plain.Files.at("bookindx.htm"));
  EXPECT_EQ(run.Files.at(folder + "/" + exported), OneBookExport());
}

class FullPageFileTest : public testing::TestWithParam<const char*> {};

// A page file on a full disk fails at its first line, before any export
// is touched.
TEST_P(FullPageFileTest, FailsWith61AtItsHeader) {
  TempDir dir;
  WriteFile(dir.Path / "tomedesk.inp", kSettings);
  WriteFile(dir.Path / "liste.txt", "e.txt\r\n");
  WriteFile(dir.Path / "e.txt", OneBookExport());
  fs::create_symlink("/dev/full", dir.Path / GetParam());
  e2e::RunResult run = RunIn(dir.Path);
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(ReportedMessage(run.Console), kDiskFull);
  EXPECT_EQ(run.Console.find("Datei: "), std::string::npos);
  EXPECT_EQ(run.Files.count("00001.txt"), 0u);
  EXPECT_EQ(run.Files.at("e.txt"), OneBookExport());
  if (std::string(GetParam()) == "booklink.lin") {
    EXPECT_EQ(run.Files.at("bookindx.htm").rfind("<p align=justify>Sie finden", 0), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(PageFiles, FullPageFileTest, testing::Values("bookindx.htm", "booklink.lin"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param).substr(0, 8);
                         });

TEST(HostileInputTest, ConsoleThatClosesEarlyLeavesEveryFileComplete) {
  // Enough listed books for the console to outgrow any pipe buffer.
  std::string books = "Bestell-Nr\tAutor\tTitel\tGewicht in g\tID\r\n";
  for (int i = 1; i <= 6000; ++i) {
    books += std::to_string(i) + "\tAutor " + std::to_string(i) + "\tTitel Nummer " + std::to_string(i) +
             "\t300\t" + std::to_string(100000 + i) + "\r\n";
  }
  auto lay = [&](const fs::path& path) {
    WriteFile(path / "tomedesk.inp", kSettings);
    WriteFile(path / "liste.txt", "e.txt\r\n");
    WriteFile(path / "e.txt", books);
  };
  TempDir normal, closed;
  lay(normal.Path);
  lay(closed.Path);
  e2e::RunResult reference = RunIn(normal.Path);
  ASSERT_TRUE(Completed(reference));
  ASSERT_GT(reference.Console.size(), 150000u);

  auto [exit_code, seen] = e2e::RunWithConsoleClosingAfter(closed.Path, 100);
  EXPECT_EQ(exit_code, 0);
  EXPECT_EQ(seen, reference.Console.substr(0, 100));
  EXPECT_EQ(e2e::ReadTree(closed.Path), reference.Files);
}

// Positions are 64-bit: an export past the 16,777,216 bytes that a 32-bit
// float counts exactly converts to its last byte. Its rows carry no order
// number, so no book is listed and the run stays quick.
TEST(HostileInputTest, ExportAbove16MegabytesConvertsCompletely) {
  TempDir dir;
  const fs::path path = dir.Path / "gross.txt";
  {
    std::string header = "Autor\tTitel\r\n";
    std::string row = "Autor\t" + std::string(1000, 't') + "\r\n";
    std::string bytes = header;
    while (bytes.size() <= (std::size_t{1} << 24)) bytes += row;
    bytes += "Letzter\tZeile am Ende\r\n";
    WriteFile(path, bytes);
  }
  const auto export_size = fs::file_size(path);
  ASSERT_GT(export_size, std::uintmax_t{1} << 24);
  WriteFile(dir.Path / "tomedesk.inp", kSettings);
  WriteFile(dir.Path / "liste.txt", "gross.txt\r\n");
  e2e::RunResult run = RunIn(dir.Path);
  EXPECT_TRUE(Completed(run)) << run.Console;
  const std::string& upload = run.Files.at("00001.txt");
  EXPECT_EQ(upload.size(), export_size);
  EXPECT_TRUE(upload.ends_with("\r\nLetzter\tZeile am Ende\r\n"));
  EXPECT_EQ(upload, run.Files.at("gross.txt"));
}

}  // namespace
