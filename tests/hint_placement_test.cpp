// Whole runs whose standard output and standard error are one file, as
// `tomedesk > log 2>&1` makes them: each hint begins a line of its own,
// and the console's bytes stay as they are.

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tests/end_to_end.h"

namespace {

using e2e::TempDir;
using e2e::WriteFile;

void WriteRun(const std::filesystem::path& dir, std::string_view export_bytes) {
  WriteFile(dir / "tomedesk.inp", "datei=liste.txt\r\nuser=1\r\n");
  WriteFile(dir / "liste.txt", "e.txt\r\n");
  WriteFile(dir / "e.txt", export_bytes);
}

// An export without a category column: no category is listed, and a hint
// names the missing column.
void WriteRunWithoutCategories(const std::filesystem::path& dir) {
  WriteRun(dir, "Bestell-Nr\tAutor\tTitel\tGewicht in g\tIhr Preis in Euro\tID\r\n4711\tA\tT\t100\t5,00\t9\r\n");
}

// A category column whose one field is empty: no category is listed, and
// there is nothing to hint at.
void WriteRunWithoutHints(const std::filesystem::path& dir) {
  WriteRun(dir, "Bestell-Nr\tAutor\tTitel\tGewicht in g\tIhr Preis in Euro\tSparten-Nr.\tID\r\n"
                "4711\tA\tT\t100\t5,00\t\t91\r\n");
}

// The list is a folder: a failure report, which ends its last line, and
// its hint.
void WriteFailingRun(const std::filesystem::path& dir) {
  WriteFile(dir / "tomedesk.inp", "datei=liste\r\n");
  std::filesystem::create_directory(dir / "liste");
}

TEST(HintPlacementTest, HintsOnTheConsolesFileBeginALineOfTheirOwn) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> write;
    std::string_view console_end;  // how the console's bytes end
    bool hints;                    // standard error has any
    std::string_view between;      // what comes between the console and the hints in one file
  };
  const Case cases[] = {
      {"no category listed", WriteRunWithoutCategories, "\r\nSparten ", true, "\n"},
      {"failure report", WriteFailingRun, "\r\n", true, ""},
      {"no hints", WriteRunWithoutHints, "\r\nSparten ", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir apart, together;
    c.write(apart.Path);
    c.write(together.Path);
    e2e::RunResult separate = e2e::RunIn(apart.Path);
    e2e::RunResult one_file = e2e::RunIntoOneFile(together.Path);
    EXPECT_EQ(one_file.ExitCode, separate.ExitCode);
    ASSERT_TRUE(separate.Console.ends_with(c.console_end)) << separate.Console;
    EXPECT_EQ(separate.Errors.empty(), !c.hints) << separate.Errors;
    EXPECT_EQ(one_file.Console, separate.Console + std::string(c.between) + separate.Errors);
    EXPECT_EQ(one_file.Files, separate.Files);
  }
}

}  // namespace
