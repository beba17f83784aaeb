// Runs of what sellers on Windows meet: under Wine (tests/wine_runs.sh)
// each run of RunIn is the Linux build's and the Windows build's, byte for
// byte; the device names are Windows' own.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/end_to_end.h"

namespace {

using e2e::RunIn;
using test_files::TempDir;
using test_files::WriteFile;

namespace fs = std::filesystem;

const std::string kSettings = "datei=liste.txt\r\nuser=77\r\n";

std::string Export() {
  return "Bestell-Nr\tAutor\tTitel\tGewicht in g\tIhr Preis in Euro\tID\r\n"
         "1\tAb\tEins\t300\t5,00\t91\r\n";
}

// The old upload file is read-only: deleting it ends the run with 75 and
// leaves it as it was.
TEST(WindowsRunTest, AReadOnlyUploadFileEndsTheRunAndStays) {
  TempDir dir;
  WriteFile(dir.Path / "tomedesk.inp", kSettings);
  WriteFile(dir.Path / "liste.txt", "e.txt\r\n");
  WriteFile(dir.Path / "e.txt", Export());
  WriteFile(dir.Path / "00001.txt", "alt");
  fs::permissions(dir.Path / "00001.txt", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  e2e::RunResult run = RunIn(dir.Path);
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_NE(run.Console.find("Pfad-/Datei-Zugriffsfehler"), std::string::npos);
  EXPECT_EQ(run.Files.at("00001.txt"), "alt");
}

// Notepad of old and many editors on Linux save LF alone: the settings'
// one line then names a list "liste.txt\nuser=77\n", which no DOS name is.
TEST(WindowsRunTest, AnLfOnlySettingsFileReadsAsItsLines) {
  TempDir dir;
  WriteFile(dir.Path / "tomedesk.inp", "datei=liste.txt\nuser=77\n");
  WriteFile(dir.Path / "liste.txt", "e.txt\r\n");
  WriteFile(dir.Path / "e.txt", Export());
  e2e::RunResult run = RunIn(dir.Path);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_NE(run.Console.find("UserID bei folioplatz: 77\r\n"), std::string::npos) << run.Console;
  EXPECT_NE(run.Console.find("Ausgabedatei: 00001.txt\r\n"), std::string::npos) << run.Console;
}

// Excel's "Text (Tabstopp-getrennt)": Windows-1252 with CR LF, umlauts and
// the euro sign as single bytes, a quoted title with a tab in it.
TEST(WindowsRunTest, AnExcelTextExportConvertsByteForByte) {
  TempDir dir;
  WriteFile(dir.Path / "tomedesk.inp", kSettings);
  WriteFile(dir.Path / "liste.txt", "bestand.txt\r\n");
  WriteFile(dir.Path / "bestand.txt",
            "Bestell-Nr\tAutor\tTitel\tGewicht in g\tIhr Preis in Euro\tID\tZustand\r\n"
            "101\tM\xFCller, J\xFCrgen\tGr\xFC\xDF" "e aus K\xF6ln\t450\t12,50\t7001\tsehr gut\r\n"
            "102\tStra\xDF" "er, \xC4nne\t\"Der \x80-Kurs\"\t300\t8,00\t7002\tgut\r\n"
            "103\tB\xF6hm\tOhne Preis\t200\t\t7003\t\r\n");
  e2e::RunResult run = RunIn(dir.Path);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Files.count("00001.txt"), 1u);
  EXPECT_NE(run.Files.at("bookindx.htm").find("101"), std::string::npos);
}

// CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9 name devices on
// Windows, whatever their extension: such a list line is no file (75), and
// nothing of its name is created.
TEST(WindowsRunTest, ADeviceNameInTheListIsNoFile) {
  if (!e2e::ComparesUnderWine()) GTEST_SKIP() << "a device name is a file name like any on Linux";
  for (const char* device : {"NUL", "COM1.txt", "lpt3.csv"}) {
    TempDir dir;
    WriteFile(dir.Path / "tomedesk.inp", kSettings);
    WriteFile(dir.Path / "liste.txt", "e.txt\r\n" + std::string(device) + "\r\n");
    WriteFile(dir.Path / "e.txt", Export());
    e2e::RunResult run = e2e::RunUnderWine(dir.Path);
    EXPECT_EQ(run.ExitCode, 1) << device;
    // The presence test of the export refuses it, before its name is shown.
    EXPECT_TRUE(run.Console.ends_with("   1. 1 Eins\r\n\r\nPfad-/Datei-Zugriffsfehler in Modul TOMEDESK an Adresse 0001:1308\r\n"))
        << device << "\n" << run.Console;
    EXPECT_EQ(run.Files.count(device), 0u) << device;
    EXPECT_EQ(run.Files.count("00001.txt"), 1u) << device;
  }
}

}  // namespace
