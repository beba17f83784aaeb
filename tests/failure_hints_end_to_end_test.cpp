// Whole runs that end with a failure report, a "Stop!" or a puzzling
// silence: the one hint each gets on standard error, naming its file, line
// or row and column, and the cure; and what the run itself does, which
// the hints leave alone.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "tests/end_to_end.h"
#include "tests/hint_fixtures.h"

namespace {

namespace fs = std::filesystem;

using e2e::RunIn;
using e2e::TempDir;
using e2e::WriteFile;
using test_files::Replaced;

using hint_fixtures::kBook;
using hint_fixtures::kHeader;
using hint_fixtures::kSettings;

// Yields the address that ends the console, such as "0001:1308" from " an Adresse 0001:1308\r\n",
// and "" when the console ends in any other way. The caller can so compare one string, whether or
// not a report was printed.
std::string ReportLocation(const std::string& console) {
  // Anchored at the end, so a report followed by more output does not count. The digits must be
  // upper-case hexadecimal, four on each side of the colon. Being static, the pattern is compiled
  // once for all rows of the table.
  static const std::regex report(" an Adresse ([0-9A-F]{4}:[0-9A-F]{4})\r\n$");
  std::smatch match;
  // The explicit std::string gives both arms of the conditional a common type, which a sub_match
  // and "" do not have, and copies the digits out of console.
  return std::regex_search(console, match, report) ? std::string(match[1]) : "";
}

// One row of the Reports table: a folder to prepare and what the run in it must show. It stays an
// aggregate, so rows are written as brace lists and may leave off the last member. The exit code
// is no member, because the test expects 1 for each row.
struct FailureCase {
  const char* name;
  // Takes either a lambda written in the row or the closure that Files() returns. It is called in
  // the test body, not while the table is built.
  std::function<void(const fs::path&)> lay;  // the folder before the run
  std::string location;                      // of the report; "" for none
  std::string hint;                          // "@" stands for the folder
  // Names in the order in which RunResult lists them, since the vectors are compared element by
  // element. Empty means "not checked", not "no files left".
  std::vector<std::string> files = {};       // when given: every file the run leaves
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FailureCase. Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

// Writes the two files most rows start from. An empty list means that liste.txt is not created at
// all, not that it is created empty; rows whose datei= names something else rely on this.
void Lay(const fs::path& dir, const std::string& settings, const std::string& list) {
  WriteFile(dir / "tomedesk.inp", settings);
  if (!list.empty()) WriteFile(dir / "liste.txt", list);
}

// Builds the lay member for rows that need nothing but files. Keys of more are paths relative to
// the folder and may contain a slash: "lager/alt.txt" is passed without making the folder first,
// which leaves that to WriteFile.
std::function<void(const fs::path&)> Files(std::string settings, std::string list,
                                           std::map<std::string, std::string> more = {}) {
  // Captures by copy because the closure outlives this call: the parameters are gone by the time a
  // test runs it. Capturing by reference would leave it with dangling strings.
  return [=](const fs::path& dir) {
    Lay(dir, settings, list);
    for (const auto& [name, bytes] : more) WriteFile(dir / name, bytes);
  };
}

std::string Categories(int count) {
  std::string rows = "Bestell-Nr\tAutor\tSparten-Nr.\tGewicht in g\r\n";
  for (int i = 1; i <= count; ++i) rows += std::to_string(i) + "\tA\t" + std::to_string(i) + "\t300\r\n";
  return rows;
}

// Empty, as it just binds the parameter type: a TEST_P suite takes one type, which is why RunCase
// needs a suite of its own.
class FailureHintTest : public testing::TestWithParam<FailureCase> {};

// The hint is all of standard error; the console ends with the report
// and never holds a hint.
TEST_P(FailureHintTest, NamesTheFileTheLineAndTheCure) {
  const FailureCase& c = GetParam();
  TempDir dir;
  // The folder must be complete before RunIn, which runs the program on whatever lies there.
  c.lay(dir.Path);
  e2e::RunResult run = RunIn(dir.Path);
  // 1 goes with a failure report; the runs of the second table end with 0 or 2 instead.
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(ReportLocation(run.Console), c.location) << run.Console;
  EXPECT_EQ(run.Console.find("tomedesk: "), std::string::npos);
  // Compares the whole text, so an additional hint, a missing one or a changed order fails too.
  // The path is made canonical because a temporary folder may be reached through a symbolic link,
  // while the expected text holds the resolved path; canonical needs the folder to exist still.
  EXPECT_EQ(run.Errors, Replaced(c.hint, "@", fs::canonical(dir.Path).string()));
  if (c.files.empty()) return;
  std::vector<std::string> left;
  // Keeps the names alone; what the files contain is not compared here.
  for (const auto& [name, bytes] : run.Files) left.push_back(name);
  EXPECT_EQ(left, c.files);
}

// The last argument turns each row's name into the end of its test name, as in
// Reports/FailureHintTest.NamesTheFileTheLineAndTheCure/FullDisk, so names must be unique and made
// of letters and digits. In the locations, 0001:1301 goes with a list file that cannot be opened
// and 0001:1308 with an export that cannot. LineFeedSettingsNameAControlByte expects two hints,
// the one about line ends before the one about the error.
INSTANTIATE_TEST_SUITE_P(
    Reports, FailureHintTest,
    testing::Values(
        FailureCase{"EmptyLastListLine", Files(kSettings, "e.txt\r\n\r\n", {{"e.txt", kBook}}), "0001:1308",
                    "tomedesk: liste.txt Zeile 2: \u201E\u201C: Fehler 52 beim \u00D6ffnen: die Zeile ist leer "
                    "und nennt keine Exportdatei, das beendet den Lauf; l\u00F6schen Sie leere Zeilen in "
                    "liste.txt, auch eine leere letzte Zeile (zweimal CR LF am Ende). [fehler]\n"},
        FailureCase{"NoListSetting", Files("user=77\r\n", ""), "0001:1301",
                    "tomedesk: tomedesk.inp: Fehler 52 beim \u00D6ffnen: tomedesk.inp hat keine Zeile datei= "
                    "(oder ihr Wert ist leer) und nennt so keine Listendatei; tragen Sie dort datei= mit dem "
                    "Namen Ihrer Listendatei ein, etwa datei=liste.txt. [fehler]\n"},
        FailureCase{"ListIsAFolder",
                    [](const fs::path& dir) {
                      // No liste.txt is laid, since datei= names lager itself.
                      Lay(dir, "datei=lager\r\n", "");
                      fs::create_directory(dir / "lager");
                    },
                    "0001:1301",
                    "tomedesk: lager: Fehler 75 beim \u00D6ffnen: lager ist ein Ordner, keine Datei; tragen Sie "
                    "bei datei= in tomedesk.inp den Namen der Listendatei ein. [fehler]\n"},
        FailureCase{"ListIsADevice", Files("datei=/dev/null\r\n", ""), "0001:1301",
                    "tomedesk: /dev/null: Fehler 75 beim \u00D6ffnen: /dev/null ist ein Ger\u00E4t, keine Datei, "
                    "und wird nicht angefasst; nennen Sie eine Datei. [fehler]\n"},
        FailureCase{"ExportIsAFolder",
                    [](const fs::path& dir) {
                      // Here the list file is sound and its first line names the folder, so the
                      // run gets past opening the list and fails at the export: 0001:1308 instead
                      // of 0001:1301.
                      Lay(dir, kSettings, "lager\r\n");
                      fs::create_directory(dir / "lager");
                    },
                    "0001:1308",
                    "tomedesk: liste.txt Zeile 1: \u201Elager\u201C: Fehler 75 beim \u00D6ffnen: lager ist ein "
                    "Ordner, keine Datei; nennen Sie in der Liste die Exportdatei selbst (etwa "
                    "lager/bestand.txt). [fehler]\n"},
        FailureCase{"MissingFolder", Files(kSettings, "e.txt\r\narchiv\\f.txt\r\n", {{"e.txt", kBook}}),
                    "0001:1308",
                    "tomedesk: liste.txt Zeile 2: \u201Earchiv\\f.txt\u201C: Fehler 76 beim \u00D6ffnen: der "
                    "Ordner archiv von archiv\\f.txt fehlt; legen Sie ihn an oder berichtigen Sie den Namen "
                    "(Ordner werden mit / oder \\ getrennt). [fehler]\n"},
        FailureCase{"ReadOnlyUploadFile",
                    [](const fs::path& dir) {
                      Lay(dir, kSettings, "e.txt\r\n");
                      WriteFile(dir / "e.txt", kBook);
                      // 00001.txt is the name of the first export's upload file, so the run meets
                      // this old file when it clears the way for its own output.
                      WriteFile(dir / "00001.txt", "alt");
                      // Must follow the write, which the missing permission could refuse. The
                      // remove option takes away this one bit; without it the call would replace
                      // the whole mode by owner_write. On Linux the folder's permissions decide
                      // whether a file can be deleted, so a bare unlink would succeed here, yet
                      // the row expects error 75.
                      fs::permissions(dir / "00001.txt", fs::perms::owner_write, fs::perm_options::remove);
                    },
                    "000B:130F",
                    "tomedesk: die Ausgabedatei 00001.txt zu liste.txt Zeile 1: \u201Ee.txt\u201C: Fehler 75 beim "
                    "L\u00F6schen: 00001.txt ist schreibgesch\u00FCtzt und darf darum nicht ge\u00E4ndert oder "
                    "gel\u00F6scht werden; Abhilfe: chmod u+w 00001.txt gibt dem Besitzer das Schreibrecht zur\u00FCck. [fehler]\n"},
        // The first export's upload file is the export itself.
        FailureCase{"FileHeldOpenTwice", Files(kSettings, "00001.txt\r\n", {{"00001.txt", kBook}}), "000B:130F",
                    "tomedesk: die Ausgabedatei 00001.txt zu liste.txt Zeile 1: \u201E00001.txt\u201C: Fehler 55 beim "
                    "L\u00F6schen: 00001.txt ist in diesem Lauf schon ge\u00F6ffnet: der Name steht f\u00FCr eine "
                    "Datei, die der Lauf zugleich als Liste, Export, Ausgabedatei (00001.txt und so fort), "
                    "bookindx.htm oder booklink.lin benutzt; geben Sie der Exportdatei einen anderen Namen."
                    " [fehler]\n"},
        // Among CR LF lines, one ended by LF alone runs into the next.
        FailureCase{"LineFeedSettingsNameAControlByte",
                    Files("user=20815\r\ndatei=liste.txt\nzustand=Gebraucht\r\n", ""), "0001:1301",
                    "tomedesk: tomedesk.inp hat in Zeile 2 LF-Zeilenenden ohne CR; ein LF allein beendet keine "
                    "Zeile, was danach steht, geh\u00F6rt noch zu dieser Zeile. Abhilfe: unix2dos -F tomedesk.inp "
                    "(oder im Editor CR LF als Zeilenende w\u00E4hlen). [lf-zeilenenden]\n"
                    "tomedesk: liste.txt\\nzustand=Gebraucht: Fehler 64 beim \u00D6ffnen: der Name "
                    "\u201Eliste.txt\\nzustand=Gebraucht\u201C enth\u00E4lt das Steuerzeichen \\n, das in keinem "
                    "Dateinamen stehen darf; nichts dieses Namens wurde angelegt. Abhilfe: meist hat tomedesk.inp "
                    "LF-Zeilenenden ohne CR (unix2dos -F tomedesk.inp), sonst entfernen Sie das Zeichen aus der "
                    "Zeile datei=. [fehler]\n",
                    // No file of the name with the LF bytes.
                    {"bookindx.htm", "booklink.lin", "tomedesk.inp"}},
        FailureCase{"WeightOutOfRange",
                    Files(kSettings, "e.txt\r\n", {{"e.txt", kHeader + "1\tAb\tEins\t1E39\t5,00\t91\t\r\n"}}),
                    "0103:2232",
                    "tomedesk: e.txt Zeile 2, Spalte 4 (Gewicht in g): Fehler 6 beim Rechnen: die Zahl "
                    "\u201E1E39\u201C liegt au\u00DFerhalb des Bereichs, den das Programm rechnen kann "
                    "(\u00DCberlauf), denn ein D oder E nach Ziffern gilt als Exponent: \u201E1E39\u201C "
                    "hei\u00DFt 1 mal 10 hoch 39; berichtigen Sie den Wert. [fehler]\n"},
        FailureCase{"MoreThan300Categories", Files(kSettings, "e.txt\r\n", {{"e.txt", Categories(301)}}),
                    "0105:4201",
                    "tomedesk: e.txt Zeile 302: Fehler 9 beim Z\u00E4hlen: der Lauf hat mehr als 300 verschiedene "
                    "Sparten-Nr., mehr als der Bericht z\u00E4hlen kann; teilen Sie die Exporte auf mehrere "
                    "L\u00E4ufe auf oder pr\u00FCfen Sie die Spalte \u201ESparten-Nr.\u201C. [fehler]\n"},
        FailureCase{"FullDisk",
                    [](const fs::path& dir) {
                      Lay(dir, kSettings, "e.txt\r\n");
                      WriteFile(dir / "e.txt", kBook);
                      // /dev/full can be opened, but on Linux each write to it fails with ENOSPC.
                      // Through the link the page file hits a full disk without one having to be
                      // filled, and the report comes from writing, not from opening.
                      fs::create_symlink("/dev/full", dir / "bookindx.htm");
                    },
                    "0008:3201",
                    "tomedesk: bookindx.htm: Fehler 61 beim Schreiben: bei bookindx.htm ist der "
                    "Datentr\u00E4ger voll oder eine Gr\u00F6\u00DFengrenze (ulimit -f) erreicht; was bis dahin "
                    "geschrieben war, steht in den Dateien. Schaffen Sie Platz und starten Sie erneut. [fehler]\n"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// One row of the Runs table, for runs that end without the report FailureCase describes. It
// carries its own exit code and, in place of a location and file list, a function for whatever
// else the row has to prove.
struct RunCase {
  const char* name;
  std::function<void(const fs::path&)> lay;
  // 0 where the run goes through in spite of its hints, 2 where the settings or the list file are
  // missing or empty.
  int exit_code;
  // All hints in the order they are printed; "" demands that standard error stays empty.
  std::string hints;  // "@" stands for the folder
  // May be nullptr when exit code and hints say enough.
  std::function<void(const e2e::RunResult&)> check;
};

void PrintTo(const RunCase& c, std::ostream* out) { *out << c.name; }

// Separate from FailureHintTest because its parameter type differs.
class RunHintTest : public testing::TestWithParam<RunCase> {};

TEST_P(RunHintTest, TellsWhatReallyHappened) {
  const RunCase& c = GetParam();
  TempDir dir;
  c.lay(dir.Path);
  e2e::RunResult run = RunIn(dir.Path);
  EXPECT_EQ(run.ExitCode, c.exit_code);
  EXPECT_EQ(run.Console.find("tomedesk: "), std::string::npos);
  // Exact comparison again, so the order of the hints is part of what the rows HintsInLineOrder
  // and ExportsInListOrder test.
  EXPECT_EQ(run.Errors, Replaced(c.hints, "@", fs::canonical(dir.Path).string()));
  // A std::function made from nullptr is empty, and calling it would throw std::bad_function_call,
  // hence the test before the call.
  if (c.check) c.check(run);
}


// The export of one book whose row ends with CR CR LF, and its hint.
const std::string kDoubledBook = Replaced(kBook, "\t\r\n", "\t\r\r\n");
// The name and the cure are passed separately because they can differ in form: a name with the
// byte 0x81 is shown escaped as b\x81cher.txt, while its cure gives no ready command.
std::string DoubledRowHint(const std::string& shown, const std::string& cure) {
  // The line number is fixed at 2, as the doubled CR ends the book's row, directly below the
  // header. Texts with more than one export are joined from several of these.
  return "tomedesk: " + shown +
         " Zeile 2 endet mit CR CR LF: jedes Buch einer solchen Zeile wird zweimal gelistet und gez\u00E4hlt. "
         "Abhilfe: " + cure + " [zeilenenden]\n";
}

// Longer than the 256 bytes that hints once kept of a name.
const std::string kLongName = std::string(100, 'a') + "/" + std::string(100, 'b') + "/" + std::string(100, 'c') + ".txt";

// kLongName has 100 + 1 + 100 + 1 + 104 = 306 bytes, split by slashes because Linux file systems
// commonly allow 255 bytes for a single name. The literals "b\x81" "cher.txt" and "\xEF\xBB\xBF"
// "e.txt" are written in two pieces because c and e are hexadecimal digits and would otherwise be
// read as part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Runs, RunHintTest,
    testing::Values(
        // The settings hints by line: 2, 3, then the LF in line 4.
        RunCase{"HintsInLineOrder",
                Files("datei=liste.txt\r\nfarbe=rot\r\ngross=https://b.example\r\nuser=7\nx\r\n", "e.txt\r\n",
                      {{"e.txt", kBook}}),
                0,
                "tomedesk: tomedesk.inp Zeile 2: \u201Efarbe=rot\u201C wird \u00FCbergangen: der Schl\u00FCssel "
                "\u201Efarbe\u201C ist unbekannt; bekannt sind datei, zustand, gross, klein, user und hinweise-aus."
                " [unbekannter-schluessel]\n"
                "tomedesk: tomedesk.inp Zeile 3: \u201Egross=https://b.example\u201C beginnt nicht mit http:// und "
                "wird verworfen, damit fehlt jeder Link auf die gro\u00DFen Bilder; tragen Sie bei gross= eine "
                "Adresse ein, die mit http:// beginnt (https:// nimmt das Programm nicht an). [bild-ohne-http]\n"
                "tomedesk: tomedesk.inp hat in Zeile 4 LF-Zeilenenden ohne CR; ein LF allein beendet keine Zeile, "
                "was danach steht, geh\u00F6rt noch zu dieser Zeile. Abhilfe: unix2dos -F tomedesk.inp (oder im "
                "Editor CR LF als Zeilenende w\u00E4hlen). [lf-zeilenenden]\n",
                nullptr},
        // Each export's hints at its list line: the skipped line 1, the
        // export of line 2 with a doubled CR, the skipped line 3.
        RunCase{"ExportsInListOrder",
                Files(kSettings, "fehlt.txt\r\ne.txt\r\nweg.txt\r\n", {{"e.txt", kDoubledBook}}),
                0,
                "tomedesk: liste.txt Zeile 1: \u201Efehlt.txt\u201C fehlt oder ist leer und wird \u00FCbergangen "
                "(eine leere Datei dieses Namens wird gel\u00F6scht); pr\u00FCfen Sie Namen und Ordner."
                " [fehlender-export]\n" +
                    DoubledRowHint("e.txt", "dos2unix -F e.txt && unix2dos -F e.txt") +
                    "tomedesk: liste.txt Zeile 3: \u201Eweg.txt\u201C fehlt oder ist leer und wird \u00FCbergangen "
                    "(eine leere Datei dieses Namens wird gel\u00F6scht); pr\u00FCfen Sie Namen und Ordner."
                    " [fehlender-export]\n",
                nullptr},
        // A name that is no UTF-8 is shown escaped, and no command is
        // proposed that could not be typed; a long name is shown whole.
        RunCase{"NamesShownSafelyAndWhole",
                Files(kSettings, "b\x81" "cher.txt\r\n" + kLongName + "\r\n",
                      {{"b\x81" "cher.txt", kDoubledBook}, {kLongName, kDoubledBook}}),
                0,
                DoubledRowHint("b\\x81cher.txt",
                               "dos2unix -F und dann unix2dos -F mit dem Namen der Datei (er l\u00E4sst sich nicht "
                               "eintippen; benennen Sie die Datei erst um).") +
                    DoubledRowHint(kLongName, "dos2unix -F " + kLongName + " && unix2dos -F " + kLongName),
                nullptr},
        RunCase{"SettingsADanglingLink",
                [](const fs::path& dir) { fs::create_symlink("fort/tomedesk.inp", dir / "tomedesk.inp"); },
                2,
                "tomedesk: tomedesk.inp ist ein symbolischer Link in @ auf \u201Efort/tomedesk.inp\u201C, das es "
                "nicht gibt; darum gilt die Datei als fehlend, und nichts wurde angelegt. Legen Sie die Datei an, "
                "auf die er zeigt, oder ersetzen Sie den Link durch die Datei selbst. Starten Sie tomedesk im "
                "Ordner Ihrer Einstellungen, oder tragen Sie dort mindestens datei= mit dem Namen Ihrer "
                "Listendatei ein (siehe man tomedesk). [fehlende-datei]\n",
                [](const e2e::RunResult& run) { EXPECT_EQ(run.Files.size(), 0u); }},
        RunCase{"SettingsADevice",
                [](const fs::path& dir) { fs::create_symlink("/dev/null", dir / "tomedesk.inp"); },
                2,
                "tomedesk: tomedesk.inp in @ ist keine Datei, sondern ein Ger\u00E4t oder eine Pipe, und liest "
                "sich leer; ersetzen Sie es durch eine Datei. Starten Sie tomedesk im Ordner Ihrer Einstellungen, "
                "oder tragen Sie dort mindestens datei= mit dem Namen Ihrer Listendatei ein (siehe man "
                "tomedesk). [fehlende-datei]\n",
                nullptr},
        // The list file left behind lies in its own folder.
        RunCase{"ListLeftEmptyInItsFolder",
                [](const fs::path& dir) {
                  // The settings use a backslash, while the check looks for lager/liste.txt: the
                  // row also proves that the backslash separates folders.
                  Lay(dir, "datei=lager\\liste.txt\r\n", "");
                  // The folder exists but the list does not, so the run can leave an empty list
                  // file there.
                  fs::create_directory(dir / "lager");
                },
                2,
                "tomedesk: die Listendatei lager\\liste.txt (aus datei= in tomedesk.inp) fehlte oder war leer und "
                "liegt jetzt leer in @/lager; tragen Sie dort die Namen der Exportdateien ein, einen je Zeile, mit "
                "CR LF am Zeilenende. [fehlende-datei]\n",
                [](const e2e::RunResult& run) { EXPECT_EQ(run.Files.at("lager/liste.txt"), ""); }},
        // A byte-order mark at the start of each file reads as if it
        // were not there.
        RunCase{"ByteOrderMarksSkipped",
                Files("\xEF\xBB\xBF" + kSettings, "\xEF\xBB\xBF" "e.txt\r\n", {{"e.txt", "\xEF\xBB\xBF" + kBook}}),
                0,
                "",
                [](const e2e::RunResult& run) {
                  // The expected result is not written down but produced by a second run in a
                  // folder of its own, with the same three files without their marks.
                  TempDir plain;
                  // Files() returns a closure, which is called at once on the new folder.
                  Files(kSettings, "e.txt\r\n", {{"e.txt", kBook}})(plain.Path);
                  e2e::RunResult without = RunIn(plain.Path);
                  EXPECT_EQ(run.Console, without.Console);
                  // Walks the files of the run without marks; at() throws, and so fails the test,
                  // if the run with marks lacks one of them.
                  for (const auto& [name, bytes] : without.Files) {
                    // The three inputs are left out because they differ by the three bytes of the
                    // mark.
                    if (name != "tomedesk.inp" && name != "liste.txt" && name != "e.txt") {
                      EXPECT_EQ(run.Files.at(name), bytes) << name;
                    }
                  }
                }},
        // A slash, as a Linux user types it, places the upload file in
        // the export's folder, like a backslash.
        RunCase{"SlashInAListedName",
                Files(kSettings, "lager/alt.txt\r\n", {{"lager/alt.txt", kBook}}),
                0,
                "",
                [](const e2e::RunResult& run) {
                  // The line ends on both sides pin the whole console line, so a longer path or a
                  // backslash in it would not match.
                  EXPECT_NE(run.Console.find("\r\nAusgabedatei: lager/00001.txt\r\n"), std::string::npos);
                  EXPECT_EQ(run.Files.count("lager/00001.txt"), 1u);
                  // Rules out a second upload file at the top, beside the one in the export's
                  // folder.
                  EXPECT_EQ(run.Files.count("00001.txt"), 0u);
                }}),
    [](const testing::TestParamInfo<RunCase>& info) { return info.param.name; });

}  // namespace
