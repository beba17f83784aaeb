// Whole runs over exports whose cells a spreadsheet wrote in its text
// delimiter: each reads as the same export with the cells' text, byte for
// byte in every output; and the quotation marks that are no spreadsheet's
// quoting, which reach the files as they stand.

#include <gtest/gtest.h>

#include <string>

#include "tests/end_to_end.h"
#include "tests/hint_fixtures.h"

namespace {

using e2e::RunIn;
using e2e::TempDir;
using e2e::WriteFile;
using test_files::ReadFile;
using test_files::Replaced;

using hint_fixtures::kSettings;

e2e::RunResult RunOver(const TempDir& dir, const std::string& export_bytes) {
  WriteFile(dir.Path / "tomedesk.inp", kSettings);
  WriteFile(dir.Path / "liste.txt", "e.txt\r\n");
  WriteFile(dir.Path / "e.txt", export_bytes);
  e2e::RunResult run = RunIn(dir.Path);
  // The export itself is all that differs between the two runs.
  run.Files.erase("e.txt");
  return run;
}

struct QuotedCase {
  const char* name;
  std::string quoted;  // the export as the spreadsheet saved it
  std::string plain;   // the same export with each cell's text as it stands
};

void PrintTo(const QuotedCase& c, std::ostream* out) { *out << c.name; }

class QuotedExportTest : public testing::TestWithParam<QuotedCase> {};

TEST_P(QuotedExportTest, ReadsAsTheExportOfTheCellsText) {
  const QuotedCase& c = GetParam();
  TempDir quoted_dir, plain_dir;
  e2e::RunResult quoted = RunOver(quoted_dir, c.quoted);
  e2e::RunResult plain = RunOver(plain_dir, c.plain);
  EXPECT_EQ(quoted.ExitCode, plain.ExitCode);
  EXPECT_EQ(quoted.Console, plain.Console);
  EXPECT_EQ(quoted.Errors, plain.Errors);
  EXPECT_EQ(quoted.Files, plain.Files);
}

std::string CalcExport(const char* fixture) {
  std::string saved = ReadFile(std::string(TOMEDESK_SOURCE_DIR "/tests/fixtures/calc/") + fixture + ".txt");
  return Replaced(saved, "\n", "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Spreadsheets, QuotedExportTest,
    testing::Values(
        // As Excel writes them: a cell with a quotation mark or a comma, and
        // a header name, the sold mark, the ID text and an empty cell in
        // quotation marks.
        QuotedCase{"AsExcelWritesThem",
                   "Bestell-Nr\t\"Autor\"\tTitel\t\"Gewicht in g\"\tIhr Preis in Euro\t\"ID\"\tSparten-Nr.\r\n"
                   "1001\t\"Muster, Anna\"\t\"Das \"\"gro\u00DFe\"\" Buch\"\t300\t5,00\t91\t1\r\n"
                   "1002\tCd\tZwei\t\"\"\t6,00\t\"\"\t1\r\n"
                   "1003\tEf\tDrei\t300\t7,00\t93\t\" verkauft \"\r\n"
                   "1004\tGh\t\"Goethes \"\"Faust\"\"\"\t300\t\"8,00\"\t\"id\"\t2\r\n",
                   "Bestell-Nr\tAutor\tTitel\tGewicht in g\tIhr Preis in Euro\tID\tSparten-Nr.\r\n"
                   "1001\tMuster, Anna\tDas \"gro\u00DFe\" Buch\t300\t5,00\t91\t1\r\n"
                   "1002\tCd\tZwei\t\t6,00\t\t1\r\n"
                   "1003\tEf\tDrei\t300\t7,00\t93\t verkauft \r\n"
                   "1004\tGh\tGoethes \"Faust\"\t300\t8,00\tid\t2\r\n"},
        // LibreOffice Calc's own export with its default text delimiter.
        QuotedCase{"CalcWithItsDefaultDelimiter", CalcExport("de-texttrenner"), CalcExport("de-zwei-dezimalen")}),
    [](const testing::TestParamInfo<QuotedCase>& info) { return info.param.name; });

TEST(QuotedAuthorTest, ShortAuthorIsTheCellsTextBeforeItsComma) {
  TempDir dir;
  e2e::RunResult run = RunOver(dir, hint_fixtures::kHeader + "1\t\"Muster, Anna\"\tEins\t300\t5,00\t91\t\r\n");
  EXPECT_NE(run.Files["bookindx.htm"].find(" <i>Muster</i>:"), std::string::npos) << run.Files["bookindx.htm"];
}

}  // namespace
