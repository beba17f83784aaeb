// Whole runs at the edges: a failure in the middle of a record, and a
// category table wider than the console.

#include <string>

#include <gtest/gtest.h>

#include "tests/end_to_end.h"

namespace {

using e2e::Banner;
using e2e::Lines;
using e2e::MaskLocation;
using e2e::RunIn;
using e2e::TempDir;
using e2e::WriteFile;

// Condition 5 has no name, and the lookup ends the run inside the record. The console and the
// three output files together show how far the record got.
TEST(EdgeRunTest, ConditionWithoutANameCutsTheRecordAfterItsPublicationLine) {
  TempDir dir;
  WriteFile(dir.Path / "tomedesk.inp", "datei=liste.txt\r\nuser=1\r\n");
  WriteFile(dir.Path / "liste.txt", "e.txt\r\n");
  WriteFile(dir.Path / "e.txt",
            "Bestell-Nr\tAutor\tTitel\tVerlag\tZustand\r\n"
            "1\tA\tT\tV\t5 - 100 g\r\n");
  e2e::RunResult run = RunIn(dir.Path);
  // The literal is split after \xE1 because the following e is a hex digit and would be read as
  // part of the escape.
  EXPECT_EQ(MaskLocation(run.Console),
            Banner() + Lines({"Datei zu verarbeiten: liste.txt", "UserID bei folioplatz: 1", "", "Datei: e.txt",
                              "Ausgabedatei: 00001.txt", "   1. 1 T", "",
                              "Index au\xE1" "erhalb des Bereichs in Modul TOMEDESK an Adresse SSSS:OOOO"}));
  const std::string& links = run.Files.at("booklink.lin");
  // 14 is the length of the marker: 10 characters and two line ends of 2 each. The rest must be
  // equal up to the end of the file, so nothing may follow the publisher.
  EXPECT_EQ(links.substr(links.find("Preis {40}\r\n\r\n") + 14),
            Lines({"<font size=-1>A</font>", "<font size=-1>T</font>", "<font size=-1>V</font>"}));
  EXPECT_EQ(run.Files.at("bookindx.htm").find("erzeugt"), std::string::npos);
  // The column headings are already written, but no part of the record's own row is.
  EXPECT_EQ(run.Files.at("00001.txt"), "Bestell-Nr\tAutor\tTitel\tVerlag\tZustand\r\n");
}

TEST(EdgeRunTest, LongCategoryTableBreaksBeforeAPieceThatDoesNotFit) {
  TempDir dir;
  WriteFile(dir.Path / "tomedesk.inp", "datei=liste.txt\r\n");
  WriteFile(dir.Path / "liste.txt", "e.txt\r\n");
  std::string rows = "Sparten-Nr.\r\n";
  // The numbers run downwards so that the ascending table must come from sorting, and by value: as
  // text, 10 would follow 1. Each occurs once, hence the 1 after each colon.
  for (int n = 25; n >= 1; --n) rows += std::to_string(n) + "\r\n";
  WriteFile(dir.Path / "e.txt", rows);
  e2e::RunResult run = RunIn(dir.Path);
  // "Sparten " and 1:1 to 9:1 end in column 44, 10:1 to 16:1 and the
  // blank after it in column 79; "17:" no longer fits.
  std::string table =
      "\r\nSparten 1:1 2:1 3:1 4:1 5:1 6:1 7:1 8:1 9:1 10:1 11:1 12:1 13:1 14:1 15:1 16:1 \r\n"
      "17:1 18:1 19:1 20:1 21:1 22:1 23:1 24:1 25:1.\r\n";
  ASSERT_GE(run.Console.size(), table.size());
  EXPECT_EQ(run.Console.substr(run.Console.size() - table.size()), table);
}

}  // namespace
