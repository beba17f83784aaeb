// Whole runs over fields that reach the upload file or the pages other
// than the seller likely meant: each run's exact hint with its rows and
// cure, and what the upload file and booklink.lin really got. Rows are
// counted as a spreadsheet shows them: the header row is row 1.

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
const std::string kThumbnails = kSettings + "klein=http://b.example/k/\r\n";
// Each case row keeps this order of nine tab-separated fields, so an empty field still needs its
// tab. The expected upload rows have eight fields and no header: the ID (91, 92 and so on) is left
// out and the Sparten-Nr. moves up behind the Kurzinfo. The hints quote some of these column
// names, so a renamed column changes the expected texts too.
const std::string kHeader =
    "Bestell-Nr\tAutor\tTitel\tZustand\tGewicht in g\tIhr Preis in Euro\tKurzinfo\tID\tSparten-Nr.\r\n";

// One input with everything expected of it. Both parameterized tests below take the same list of
// cases, so a new case is checked as a full run and as a run with --check.
struct FieldSlipCase {
  const char* name;
  // The whole content of tomedesk.inp, not an addition to some default.
  std::string settings;
  std::string export_bytes;  // e.txt, the only export of the list
  // Compared whole, so each hint needs its closing newline and the hints must stand in the order
  // the program tells them. The --check test uses only the number of newlines in it.
  std::string hints;         // standard error
  // Compared byte for byte with the whole file, CRLF line ends included.
  std::string upload;        // 00001.txt, "" where the case is not about it
  // Only searched for inside booklink.lin, so a short piece such as "Gewicht: 126 g" is enough and
  // the rest of the page may change freely.
  std::string page;          // what booklink.lin holds, "" where the case is not about it
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of FieldSlipCase. Without it a failure would print the raw bytes of the struct instead of the
// case's name.
void PrintTo(const FieldSlipCase& c, std::ostream* out) { *out << c.name; }

// Lays the three input files into the caller's folder and then starts the program there, so a test
// has to set up nothing but the TempDir. The Calc tests further down use it too, with an export
// read from disk. With args left out it is a plain run; the check passes {"--check"}.
e2e::RunResult RunOver(const TempDir& dir, const std::string& settings, const std::string& export_bytes,
                       const std::vector<std::string>& args = {}) {
  WriteFile(dir.Path / "tomedesk.inp", settings);
  // The hints name the export as e.txt, so this entry, the file written next and the expected
  // texts have to change together.
  WriteFile(dir.Path / "liste.txt", "e.txt\r\n");
  WriteFile(dir.Path / "e.txt", export_bytes);
  // The empty braces stand where the folder tests pass their TOMEDESK_FAULT entry; these runs set
  // none.
  return RunIn(dir.Path, {}, args);
}

// Holds no state of its own: what differs between the tests is the parameter, and each test body
// makes its own TempDir, so no output of one case can be found by another.
class FieldSlipTest : public testing::TestWithParam<FieldSlipCase> {};

TEST_P(FieldSlipTest, TellsWhatReachedTheFilesWithItsRowsAndCure) {
  const FieldSlipCase& c = GetParam();
  TempDir dir;
  e2e::RunResult run = RunOver(dir, c.settings, c.export_bytes);
  // A slip in a field is only told, it does not make the run fail: the books are still written,
  // and the exit code stays 0 even with four hints.
  EXPECT_EQ(run.ExitCode, 0);
  // Equality of the whole text also catches a hint too many. In SoldMarkWithMore, for example, row
  // 4 with "Verkaufte Auflage 5000" must not be told, only row 2 with "verkauft am 12.3.".
  EXPECT_EQ(run.Errors, c.hints);
  if (!c.upload.empty()) {
    // If the run wrote no upload file, at() throws, and GoogleTest reports the exception as the
    // failure instead of a comparison.
    EXPECT_EQ(run.Files.at("00001.txt"), c.upload);
  }
  // An empty text would be found at position 0 of any page, so the check would say nothing about
  // the content; such cases skip it.
  if (!c.page.empty()) {
    // The text is added to the message because a failed comparison with npos would otherwise show
    // only numbers and not what was looked for.
    EXPECT_NE(run.Files.at("booklink.lin").find(c.page), std::string::npos) << c.page;
  }
}

// A check tells the same, as what a run would do, and exits 3.
TEST_P(FieldSlipTest, ACheckTellsTheSameAsWhatTheRunWouldDo) {
  const FieldSlipCase& c = GetParam();
  TempDir dir;
  // Same three files as in the full run, so any difference in the outcome comes from the argument
  // alone.
  e2e::RunResult check = RunOver(dir, c.settings, c.export_bytes, {"--check"});
  EXPECT_EQ(check.ExitCode, 3);
  // Each hint is one line, so counting newlines counts hints; the comparison adds 1 for a newline
  // and 0 for any other byte. PriceSlipsEachWithItsCureInRowOrder has to give 4,
  // ConditionThatIsNoCode 2.
  std::size_t lines = 0;
  for (char byte : check.Errors) lines += byte == '\n';
  std::size_t run_lines = 0;
  for (char byte : c.hints) run_lines += byte == '\n';
  // Only the number of lines is compared, not their wording, so a changed text in the check's
  // hints passes here. The message shows what the check really told when the counts differ.
  EXPECT_EQ(lines, run_lines) << check.Errors;
  // RunOver puts no upload file into the folder, so one found here could only have been written by
  // the check itself.
  EXPECT_EQ(check.Files.count("00001.txt"), 0U);
}

// The expected weights are the grams times 1.2: 300 gives 360, and "2 - 350 g" in the condition
// gives 420 when the weight column is empty. "1050g" loses its last digit with the g, so 105 gives
// 126. In RowsLeftOutButUploaded, row 3 has an author and is uploaded without a number, row 4 has
// none and is dropped, and row 6 is sold and therefore not told at all. The lambda at the end
// turns each case's name into the test name, so names must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Fields, FieldSlipTest,
    testing::Values(
    FieldSlipCase{"GramsWithoutTheBlankBeforeG", kSettings,
                  kHeader + "1001\tAb\tEins\t2 - 350 g\t\t5,00\tx\t91\t1\r\n1002\tCd\tZwei\t4 - "
                            "1050g\t\t6,00\tx\t92\t1\r\n",
                  "tomedesk: e.txt: Zeile 3 hat in \u201EZustand\u201C die Gramm ohne Leerzeichen vor "
                  "dem g, etwa \u201E1050g\u201C: mit dem g f\u00E4llt auch die letzte Ziffer weg, "
                  "darum bekommt die Ausgabedatei dort das Gewicht 126 (1,2 \u00D7 105 g) statt 1,2 "
                  "\u00D7 1050 g. Abhilfe: ein Leerzeichen vor das g setzen (\u201E1050 g\u201C). "
                  "[gramm-ohne-leerzeichen]\n",
                  "1001\tAb\tEins\t2\t420\t5,00\tx\t1\r\n1002\tCd\tZwei\t4\t126\t6,00\tx\t1\r\n",
                  "Gewicht: 126 g"},
    FieldSlipCase{"ListedWithWeightZero", kSettings,
                  kHeader + "1001\tAb\tEins\t2\t300\t5,00\tx\t91\t1\r\n1002\tCd\tZwei\t2\t\t6,00\tx\t92\t1\r\n",
                  "tomedesk: e.txt: 1 gelistetes Buch hat kein Gewicht \u00FCber 0 (Zeile 3) und kommt "
                  "mit dem Gewicht 0 in die Ausgabedatei; booklink.lin zeigt dort \u201EGewicht: 0 "
                  "g\u201C. Gelistet wird es, weil die Zeile davor mit einer Zahl beginnt. Abhilfe: das "
                  "Gewicht in Gramm in die Spalte \u201EGewicht in g\u201C eintragen. [gewicht-0]\n",
                  "1001\tAb\tEins\t2\t360\t5,00\tx\t1\r\n1002\tCd\tZwei\t2\t0\t6,00\tx\t1\r\n",
                  "Gewicht: 0 g"},
    FieldSlipCase{"RowsLeftOutButUploaded", kSettings,
                  kHeader + "1001\tAb\tEins\t2\t300\t5,00\tx\t91\t1\r\n\tCd\tZwei\t2\t300\t6,00\tx\t92\t1\r\n\t\tNotiz\t\t\t\t\t\t\r\n1003\tEf\tDrei\t2\t300\t6,00\tx\t93\t1\r\n\tGh\tVier\t2\t300\t6,00\tverkauft\t94\t1\r\n",
                  "tomedesk: e.txt: 2 Zeilen werden nicht gelistet, weil ihre Bestell-Nr leer ist: "
                  "Zeilen 3, 4; Zeile 3 kommt aber trotzdem in die Ausgabedatei, mit leerer Bestell-Nr, "
                  "denn hochgeladen wird jede nicht verkaufte Zeile mit Autor. Abhilfe: jedem Buch eine "
                  "Bestellnummer geben; eine Zeile, die kein Buch zum Verkauf ist, ohne Autor lassen "
                  "oder l\u00F6schen. [leere-bestell-nr]\n",
                  "1001\tAb\tEins\t2\t360\t5,00\tx\t1\r\n\tCd\tZwei\t2\t360\t6,00\tx\t1\r\n1003\tEf\tDrei\t2\t360\t6,00\tx\t1\r\n",
                  ""},
    FieldSlipCase{"SoldMarkWithMore", kSettings,
                  kHeader + "1001\tAb\tEins\t2\t300\t5,00\tverkauft am "
                            "12.3.\t91\t1\r\n1002\tCd\tZwei\t2\t300\t6,00\tverkauft\t92\t1\r\n1003\tEf\tDrei\t2\t300\t6,00\tVerkaufte "
                            "Auflage 5000\t93\t1\r\n",
                  "tomedesk: e.txt: Zeile 2 hat ein Feld, das mit \u201Everkauft\u201C beginnt, aber "
                  "mehr enth\u00E4lt, etwa \u201Everkauft am 12.3.\u201C; als verkauft gilt nur ein "
                  "Feld, in dem allein \u201Everkauft\u201C steht, darum wird das Buch gelistet und in "
                  "die Ausgabedatei geschrieben. Abhilfe: in ein Feld des verkauften Buchs nur "
                  "\u201Everkauft\u201C schreiben (ein Datum in eine eigene Spalte). "
                  "[verkauft-mit-zusatz]\n",
                  "1001\tAb\tEins\t2\t360\t5,00\tverkauft am "
                  "12.3.\t1\r\n1003\tEf\tDrei\t2\t360\t6,00\tVerkaufte Auflage 5000\t1\r\n",
                  ""},
    FieldSlipCase{"ConditionThatIsNoCode", kSettings,
                  kHeader + "1001\tAb\tEins\tgut\t300\t5,00\tx\t91\t1\r\n1002\tCd\tZwei\t3\t300\t6,00\tx\t92\t1\r\n1003\tEf\tDrei\tsehr "
                            "gut - 200 g\t\t6,00\tx\t93\t1\r\n",
                  "tomedesk: e.txt: Zeilen 2, 4 haben in \u201EZustand\u201C keinen Code 1 bis 4, etwa "
                  "\u201Egut\u201C (Zeile 2), und kommen so in die Ausgabedatei; der Marktplatz nimmt "
                  "nur die Codes 1 bis 4. Abhilfe: den Zustand als Code schreiben (1 Fast wie neu, 2 "
                  "Guter Zustand, 3 Zufriedenstellend, 4 Abgenutzt), ein Gewicht dahinter als \u201E2 - "
                  "350 g\u201C. [zustand-kein-code]\ntomedesk: e.txt: 1 gelistetes Buch hat kein "
                  "Gewicht \u00FCber 0 (Zeile 4) und kommt mit dem Gewicht 0 in die Ausgabedatei; "
                  "booklink.lin zeigt dort \u201EGewicht: 0 g\u201C. Gelistet wird es, weil die Zeile "
                  "davor mit einer Zahl beginnt. Abhilfe: das Gewicht in Gramm in die Spalte "
                  "\u201EGewicht in g\u201C eintragen. [gewicht-0]\n",
                  "1001\tAb\tEins\tgut\t360\t5,00\tx\t1\r\n1002\tCd\tZwei\t3\t360\t6,00\tx\t1\r\n1003\tEf\tDrei\tsehr\t0\t6,00\tx\t1\r\n",
                  ""},
    // Each price slip has its rows and its own cure, and stands at the row of
    // its first price, after the condition of an earlier row; a sold
    // book's price field is no price.
    FieldSlipCase{"PriceSlipsEachWithItsCureInRowOrder", kSettings,
                  kHeader + "1001\tAb\tEins\t2\t300\t5,00\tx\t91\t1\r\n1002\tCd\tZwei\t2\t300\t6,00\tx\t92\t1\r\n"
                            "1003\tEf\tDrei\t2\t300\t7,00\tx\t93\t1\r\n1004\tGh\tVier\tgut\t300\t8,00\tx\t94\t1\r\n"
                            "1005\tIj\tFuenf\t2\t300\t12.50\tx\t95\t1\r\n1006\tKl\tSechs\t2\t300\t8\tx\t96\t1\r\n"
                            "1007\tMn\tSieben\t2\t300\t\tx\t97\t1\r\n1008\tOp\tAcht\t2\t300\tverkauft\tx\t98\t1\r\n",
                  "tomedesk: e.txt: Zeile 5 hat in \u201EZustand\u201C keinen Code 1 bis 4, etwa \u201Egut\u201C, und kommt "
                  "so in die Ausgabedatei; der Marktplatz nimmt nur die Codes 1 bis 4. Abhilfe: den Zustand als Code "
                  "schreiben (1 Fast wie neu, 2 Guter Zustand, 3 Zufriedenstellend, 4 Abgenutzt), ein Gewicht dahinter "
                  "als \u201E2 - 350 g\u201C. [zustand-kein-code]\n"
                  "tomedesk: 1 Preis mit Dezimalpunkt statt Komma z\u00E4hlt als 9999.99 in der Statistik und in "
                  "booklink.lin: Bestell-Nr. 1005 (e.txt), etwa \u201E12.50\u201C; die \u00FCbrigen Preise haben ein "
                  "Komma. Eine solche Zelle ist Text, den kein Zahlenformat \u00E4ndert. Abhilfe: den Preis mit Komma neu "
                  "eintippen (etwa 7,50). [preis-ohne-komma]\n"
                  "tomedesk: 1 Preis ohne Komma z\u00E4hlt als 9999.99 in der Statistik und in booklink.lin: Bestell-Nr. "
                  "1006 (e.txt). Eine Zelle ohne Zahlenformat speichert ein eingetipptes 12,00 als 12. Abhilfe: die "
                  "Spalte \u201EIhr Preis in Euro\u201C als Zahl mit zwei Nachkommastellen formatieren (in LibreOffice "
                  "Calc: Format, Zellen, Zahlen, Kategorie Dezimalzahl, Nachkommastellen 2; in Excel: Zellen formatieren, "
                  "Zahl, Dezimalstellen 2), die Preise mit Komma eintippen und beim Speichern \u201EZellinhalte wie "
                  "angezeigt speichern\u201C angekreuzt lassen. [preis-ohne-komma]\n"
                  "tomedesk: 1 gelistetes Buch hat keinen Preis: Bestell-Nr. 1007 (e.txt); es kommt ohne Preis in die "
                  "Ausgabedatei, booklink.lin zeigt keinen, und die Statistik z\u00E4hlt es mit 0.00 Euro. Abhilfe: den "
                  "Preis mit Komma in die Spalte \u201EIhr Preis in Euro\u201C eintragen, etwa 12,50. [preis-leer]\n",
                  "", ""}
        ),
    [](const testing::TestParamInfo<FieldSlipCase>& info) { return info.param.name; });

// The real exports of LibreOffice Calc (tests/fixtures/calc), with the LF
// line ends Calc writes: prices typed into cells without a number format,
// and saved under an English locale with and without the two-decimal
// format. The sold book's price field (row 1008) is no price.
struct CalcCase {
  // File name without folder and ".txt"; with its hyphens replaced it is also the name of the
  // test.
  const char* fixture;
  // The whole standard error. It names e.txt and not the fixture, because the export is copied
  // under that name before the run.
  std::string hints;
};

// Lets a failure show the fixture's name; like the overload above, it must stay in the namespace
// of its type.
void PrintTo(const CalcCase& c, std::ostream* out) { *out << c.fixture; }

// A class of its own because the parameter type differs: these cases name a saved file instead of
// carrying the export's bytes, and they check only the exit code and the hints.
class CalcPriceTest : public testing::TestWithParam<CalcCase> {};

TEST_P(CalcPriceTest, NamesTheCellFormatOrTheLocale) {
  const CalcCase& c = GetParam();
  // TOMEDESK_SOURCE_DIR has to be a string literal, since it is joined with the path next to it at
  // compile time. Wrapping the result in std::string is what allows + with the fixture's name, a
  // plain char pointer.
  std::string saved = ReadFile(std::string(TOMEDESK_SOURCE_DIR "/tests/fixtures/calc/") + c.fixture + ".txt");
  TempDir dir;
  e2e::RunResult run = RunOver(dir, kSettings, saved);
  // Prices that count as 9999.99 are no reason to fail either, not even when all seven are
  // affected.
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Errors, c.hints);
}

// The cure depends on the commas. In de-ohne-format only 3 prices lack one, so the cell format is
// named. In the two English exports no price has a comma, and the decimal points, 4 of 7 and 7 of
// 7, lead to the locale instead. A single price with a point among prices with commas, as in the
// field cases above, is told as a typing slip. Of seven order numbers five are listed and the
// other two only counted.
INSTANTIATE_TEST_SUITE_P(
    Calc, CalcPriceTest,
    testing::Values(
    CalcCase{"de-ohne-format",
             "tomedesk: 3 Preise ohne Komma z\u00E4hlen als 9999.99 in der Statistik und in "
             "booklink.lin: Bestell-Nr. 1002 (e.txt), 1004 (e.txt), 1006 (e.txt). "
             "Eine Zelle ohne Zahlenformat speichert ein eingetipptes 12,00 als 12. Abhilfe: die "
             "Spalte \u201EIhr Preis in Euro\u201C als Zahl mit zwei Nachkommastellen formatieren "
             "(in LibreOffice Calc: Format, Zellen, Zahlen, Kategorie Dezimalzahl, Nachkommastellen 2; in "
             "Excel: Zellen formatieren, Zahl, Dezimalstellen 2), die Preise mit Komma eintippen "
             "und beim Speichern \u201EZellinhalte wie angezeigt speichern\u201C angekreuzt "
             "lassen. [preis-ohne-komma]\n"},
    CalcCase{"en-ohne-format",
             "tomedesk: 7 Preise ohne Komma z\u00E4hlen als 9999.99 in der Statistik und in "
             "booklink.lin: Bestell-Nr. 1001 (e.txt), 1002 (e.txt), 1003 (e.txt), 1004 (e.txt), "
             "1005 (e.txt) und 2 weitere. Kein Preis hat ein Komma, aber 4 haben einen "
             "Dezimalpunkt (etwa \u201E12.5\u201C): die Tabelle wurde unter einer englischen "
             "Spracheinstellung gespeichert. Abhilfe: in LibreOffice Calc die Spalte \u201EIhr "
             "Preis in Euro\u201C unter Format, Zellen, Zahlen als Kategorie Dezimalzahl mit "
             "Nachkommastellen 2 und der Sprache \u201EDeutsch (Deutschland)\u201C formatieren "
             "(oder unter Extras, Optionen, Spracheinstellungen, Sprachen das Gebietsschema "
             "\u201EDeutsch (Deutschland)\u201C w\u00E4hlen und die Spalte mit zwei "
             "Nachkommastellen formatieren) und beim Speichern \u201EZellinhalte wie angezeigt "
             "speichern\u201C angekreuzt lassen. [preis-ohne-komma]\n"},
    CalcCase{"en-zwei-dezimalen",
             "tomedesk: 7 Preise ohne Komma z\u00E4hlen als 9999.99 in der Statistik und in "
             "booklink.lin: Bestell-Nr. 1001 (e.txt), 1002 (e.txt), 1003 (e.txt), 1004 (e.txt), "
             "1005 (e.txt) und 2 weitere. Kein Preis hat ein Komma, aber 7 haben einen "
             "Dezimalpunkt (etwa \u201E12.50\u201C): die Tabelle wurde unter einer englischen "
             "Spracheinstellung gespeichert. Abhilfe: in LibreOffice Calc die Spalte \u201EIhr "
             "Preis in Euro\u201C unter Format, Zellen, Zahlen als Kategorie Dezimalzahl mit "
             "Nachkommastellen 2 und der Sprache \u201EDeutsch (Deutschland)\u201C formatieren "
             "(oder unter Extras, Optionen, Spracheinstellungen, Sprachen das Gebietsschema "
             "\u201EDeutsch (Deutschland)\u201C w\u00E4hlen und die Spalte mit zwei "
             "Nachkommastellen formatieren) und beim Speichern \u201EZellinhalte wie angezeigt "
             "speichern\u201C angekreuzt lassen. [preis-ohne-komma]\n"}
        ),
    [](const testing::TestParamInfo<CalcCase>& info) {
      // A copy, because the parameter is const and the next step changes the characters in place.
      std::string name = info.param.fixture;
      // GoogleTest accepts only letters, digits and underscores in a parameterized test's name, so
      // "de-ohne-format" becomes "de_ohne_format". Two fixtures that differ only in a hyphen and
      // an underscore would get the same name and clash.
      for (char& byte : name) byte = byte == '-' ? '_' : byte;
      return name;
    });

}  // namespace
