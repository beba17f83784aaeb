// Whole runs for the user on Linux: the hints on standard error for the
// slips the console answers silently, the exit status of every end, and
// --help and --version. The console and the files are the ones the other
// tests fix; here they are only checked to be free of hints.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <regex>
#include <string>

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

// The message of the failure report the console ends with, or "".
std::string ReportedMessage(const std::string& console) {
  // The report has to be the very end of the console and to follow a CR LF, so the capture is a
  // whole line up to " in Modul". The address must be real hex digits, so pass the console as the
  // run printed it: after masking, with SSSS:OOOO in that place, nothing would match and the
  // result would be "".
  static const std::regex report("\r\n([^\r\n]*) in Modul TOMEDESK an Adresse [0-9A-F]{4}:[0-9A-F]{4}\r\n$");
  std::smatch match;
  return std::regex_search(console, match, report) ? std::string(match[1]) : "";
}

// One run laid out in an empty folder and what it must print. A file that the case does not name
// is simply absent, which is how the cases for missing settings and a missing list are made.
struct HintCase {
  const char* name;
  std::map<std::string, std::string> files;
  // 0 for a run that reaches its end, hints or not; 2 for one that stops because the settings or
  // the list were missing or empty. Status 1, for a failure report, is tested by ExitStatusTest
  // below.
  int exit_code;
  std::string console_end;  // the last bytes of the console
  // The whole text in the order of printing, not an excerpt; "" demands that standard error stays
  // empty.
  std::string hints;        // standard error; "@" stands for the folder
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HintCase. Without it a failing case would be shown as a dump of the bytes of the struct.
void PrintTo(const HintCase& c, std::ostream* out) { *out << c.name; }

// The category table of a run without a category column.
const std::string kCompleted = "\r\nSparten ";
// How the console ends when the settings or the list are missing; goes with exit status 2.
const std::string kStop = "Stop!\r\n";
const std::string kReportEnd = " an Adresse SSSS:OOOO\r\n";

std::string LineEndCure(const std::string& name) {
  return ". Abhilfe: unix2dos -F " + name + " (oder im Editor CR LF als Zeilenende w\u00E4hlen). [lf-zeilenenden]\n";
}

std::string SkippedHint(int line, const std::string& shown) {
  return "tomedesk: liste.txt Zeile " + std::to_string(line) + ": \u201E" + shown +
         "\u201C fehlt oder ist leer und wird \u00FCbergangen (eine leere Datei dieses Namens wird "
         "gel\u00F6scht); pr\u00FCfen Sie Namen und Ordner. [fehlender-export]\n";
}

// The text is the settings line as written, the key only its name, and the loss is the part of the
// output that goes missing. The result ends in a line feed, so that hints for several lines can be
// joined with +.
std::string PictureHint(int line, const std::string& text, const std::string& key, const std::string& loss) {
  return "tomedesk: tomedesk.inp Zeile " + std::to_string(line) + ": \u201E" + text +
         "\u201C beginnt nicht mit http:// und wird verworfen, damit fehlt " + loss + "; tragen Sie bei " +
         key + "= eine Adresse ein, die mit http:// beginnt (https:// nimmt das Programm nicht an). [bild-ohne-http]\n";
}

// Expected whenever no user= line takes effect, not only when none was written: "user =77" is
// passed over for its blank, so that case expects the hint on the key first and then this one.
const std::string kNoUserHint =
    "tomedesk: tomedesk.inp setzt kein user=: in booklink.lin steht darum beim gelisteten Buch \u201EKeine "
    "User-ID in tomedesk.inp angegeben (User=)\u201C statt des Bestell-Links, und die Bestell-Links in "
    "bookindx.htm sind ohne User-ID. Abhilfe: user= mit Ihrer Benutzer-ID beim Marktplatz in tomedesk.inp "
    "eintragen. [keine-user-id]\n";

// Rows that differ only in order number and ID, with the price taken as given. A count of 7 goes
// past the five order numbers that the hint spells out, so it must end its list with "2 weitere".
std::string PriceRows(int count, const std::string& price) {
  std::string rows = kHeader;
  for (int i = 1; i <= count; ++i) {
    // For i = 1 and "12.50" the row is 1, Ab, T, 300, 12.50, 91 and an empty category. The closing
    // tab keeps the category field present but empty, as in kBook, so the category table stays
    // empty.
    rows += std::to_string(i) + "\tAb\tT\t300\t" + price + "\t9" + std::to_string(i) + "\t\r\n";
  }
  return rows;
}

class HintTest : public testing::TestWithParam<HintCase> {};

// Compares standard error as a whole, so an extra hint, a missing one or a changed order fails the
// case. The console is compared at its end only.
TEST_P(HintTest, PrintsItsHintsOnStandardErrorAtTheEnd) {
  const HintCase& c = GetParam();
  TempDir dir;
  for (const auto& [name, bytes] : c.files) WriteFile(dir.Path / name, bytes);
  e2e::RunResult run = RunIn(dir.Path);
  EXPECT_EQ(run.ExitCode, c.exit_code);
  std::string console = e2e::MaskLocation(run.Console);
  // Has to stop the test here: with a shorter console the subtraction below would wrap around and
  // substr would throw.
  ASSERT_GE(console.size(), c.console_end.size()) << console;
  EXPECT_EQ(console.substr(console.size() - c.console_end.size()), c.console_end) << console;
  // The hints expected above begin with this prefix, so finding it here means that one went to the
  // wrong stream.
  EXPECT_EQ(run.Console.find("tomedesk: "), std::string::npos);
  // The program names its folder by the resolved path, so a temporary folder reached through a
  // symbolic link must be resolved as well. This needs the folder to exist still, and a hint text
  // cannot hold an "@" of its own.
  EXPECT_EQ(run.Errors, Replaced(c.hints, "@", fs::canonical(dir.Path).string()));
}

// The name of each case becomes part of the test name, so it must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Slips, HintTest,
    testing::Values(
        HintCase{"NothingToSay",
                 {{"tomedesk.inp", kSettings}, {"liste.txt", "e.txt\r\n"}, {"e.txt", kBook}},
                 0,
                 kCompleted,
                 ""},
        HintCase{
            "SettingsMissing",
            {},
            2,
            kStop,
            "tomedesk: tomedesk.inp fehlte oder war leer; jetzt liegt eine leere tomedesk.inp in @. Starten "
            "Sie tomedesk im Ordner Ihrer Einstellungen, oder tragen Sie dort mindestens datei= mit dem "
            "Namen Ihrer Listendatei ein (siehe man tomedesk). [fehlende-datei]\n"},
        HintCase{
            "ListMissing",
            {{"tomedesk.inp", kSettings}},
            2,
            kStop,
            "tomedesk: die Listendatei liste.txt (aus datei= in tomedesk.inp) fehlte oder war leer und liegt "
            "jetzt leer in @; tragen Sie dort die Namen der Exportdateien ein, einen je Zeile, mit CR LF am "
            "Zeilenende. [fehlende-datei]\n"},
        HintCase{"SettingsLineWithALineFeed",
                 {{"tomedesk.inp", "datei=liste.txt\r\nuser=77\nzustand=Gut\r\n"},
                  {"liste.txt", "e.txt\r\n"},
                  {"e.txt", kBook}},
                 0,
                 kCompleted,
                 "tomedesk: tomedesk.inp hat in Zeile 2 LF-Zeilenenden ohne CR; ein LF allein beendet keine Zeile, "
                 "was danach steht, geh\u00F6rt noch zu dieser Zeile" +
                     LineEndCure("tomedesk.inp")},
        HintCase{
            "KeyWithATypo",
            {{"tomedesk.inp", "zustnad=Gut\r\n" + kSettings}, {"liste.txt", "e.txt\r\n"}, {"e.txt", kBook}},
            0,
            kCompleted,
            "tomedesk: tomedesk.inp Zeile 1: \u201Ezustnad=Gut\u201C wird \u00FCbergangen: der Schl\u00FCssel "
            "\u201Ezustnad\u201C ist unbekannt; gemeint ist wohl \u201Ezustand=\u201C. [unbekannter-schluessel]\n"},
        HintCase{"BlankBeforeTheEqualsSign",
                 {{"tomedesk.inp", "datei=liste.txt\r\nuser =77\r\n"},
                  {"liste.txt", "e.txt\r\n"},
                  {"e.txt", kBook}},
                 0,
                 kCompleted,
                 "tomedesk: tomedesk.inp Zeile 2: \u201Euser =77\u201C wird \u00FCbergangen: Leerzeichen oder Tabs "
                 "vor dem = machen den Schl\u00FCssel unbekannt; gemeint ist wohl \u201Euser=\u201C."
                 " [unbekannter-schluessel]\n" +
                     kNoUserHint},
        HintCase{
            "KeyLikeNoKnownOne",
            {{"tomedesk.inp", kSettings + "farbe=rot\r\n"}, {"liste.txt", "e.txt\r\n"}, {"e.txt", kBook}},
            0,
            kCompleted,
            "tomedesk: tomedesk.inp Zeile 3: \u201Efarbe=rot\u201C wird \u00FCbergangen: der Schl\u00FCssel "
            "\u201Efarbe\u201C ist unbekannt; bekannt sind datei, zustand, gross, klein, user und hinweise-aus."
            " [unbekannter-schluessel]\n"},
        HintCase{
            "HttpsPictureFolders",
            {{"tomedesk.inp", kSettings + "gross=https://b.example/g\r\nklein=https://b.example/k\r\n"},
             {"liste.txt", "e.txt\r\n"},
             {"e.txt", kBook}},
            0,
            kCompleted,
            PictureHint(3, "gross=https://b.example/g", "gross", "jeder Link auf die gro\u00DFen Bilder") +
                PictureHint(4, "klein=https://b.example/k", "klein",
                            "jedes Vorschaubild mit der Spalte Thumb in booklink.lin")},
        // A later line that sets the folder mends the drop; an empty value
        // leaves the thumbnails out on purpose.
        HintCase{"PictureFolderSetAfterADrop",
                 {{"tomedesk.inp",
                   kSettings + "gross=https://b.example/g\r\ngross=http://b.example/g\r\nklein=\r\n"},
                  {"liste.txt", "e.txt\r\n"},
                  {"e.txt", kBook}},
                 0,
                 kCompleted,
                 ""},
        HintCase{"MissingAndEmptyExports",
                 {{"tomedesk.inp", kSettings},
                  {"liste.txt", "fehlt.txt\r\nleer.txt\r\ne.txt\r\n"},
                  {"leer.txt", ""},
                  {"e.txt", kBook}},
                 0,
                 kCompleted,
                 SkippedHint(1, "fehlt.txt") + SkippedHint(2, "leer.txt")},
        HintCase{
            "PricesWithoutAComma",
            {{"tomedesk.inp", kSettings}, {"liste.txt", "e.txt\r\n"}, {"e.txt", PriceRows(7, "12.50")}},
            0,
            kCompleted,
            "tomedesk: 7 Preise ohne Komma z\u00E4hlen als 9999.99 in der Statistik und in "
            "booklink.lin: Bestell-Nr. 1 (e.txt), 2 (e.txt), 3 (e.txt), 4 (e.txt), 5 (e.txt) und "
            "2 weitere. Kein Preis hat ein Komma, aber 7 haben einen Dezimalpunkt (etwa "
            "\u201E12.50\u201C): die Tabelle wurde unter einer englischen Spracheinstellung "
            "gespeichert. Abhilfe: in LibreOffice Calc die Spalte \u201EIhr Preis in Euro\u201C "
            "unter Format, Zellen, Zahlen als Kategorie Dezimalzahl mit Nachkommastellen 2 und der "
            "Sprache \u201EDeutsch (Deutschland)\u201C formatieren (oder unter Extras, Optionen, "
            "Spracheinstellungen, Sprachen das Gebietsschema \u201EDeutsch (Deutschland)\u201C "
            "w\u00E4hlen und die Spalte mit zwei Nachkommastellen formatieren) und beim Speichern "
            "\u201EZellinhalte wie angezeigt speichern\u201C angekreuzt lassen. "
            "[preis-ohne-komma]\n"},
        // A row that is not counted (no order number) shows its price
        // nowhere; the hint is about the order number.
        HintCase{"PriceOfARowThatIsNotCounted",
                 {{"tomedesk.inp", kSettings},
                  {"liste.txt", "e.txt\r\n"},
                  {"e.txt", kHeader + "\tAb\tT\t300\t12.50\t91\t\r\n"}},
                 0,
                 kCompleted,
                 "tomedesk: e.txt: 1 Zeile wird nicht gelistet, weil ihre Bestell-Nr leer ist: Zeile "
                 "2; Zeile 2 kommt aber trotzdem in die Ausgabedatei, mit leerer Bestell-Nr, denn "
                 "hochgeladen wird jede nicht verkaufte Zeile mit Autor. Abhilfe: jedem Buch eine "
                 "Bestellnummer geben; eine Zeile, die kein Buch zum Verkauf ist, ohne Autor lassen "
                 "oder l\u00F6schen. [leere-bestell-nr]\n"}),
    [](const testing::TestParamInfo<HintCase>& info) { return info.param.name; });

// The parameter is the one command-line argument of the run.
class QuestionTest : public testing::TestWithParam<std::string> {};

// Answered in an empty folder: nothing is created there.
TEST_P(QuestionTest, IsAnsweredWithoutTouchingAFile) {
  // Without settings an ordinary run would stop with status 2 and leave an empty tomedesk.inp
  // here, so an empty folder shows that the question was answered before any of that.
  TempDir dir;
  // The second argument holds environment entries, none here; the third the command line.
  e2e::RunResult run = RunIn(dir.Path, {}, {GetParam()});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Errors, "");
  EXPECT_TRUE(run.Files.empty());
  EXPECT_TRUE(fs::is_empty(dir.Path));
  if (GetParam() == "--version") {
    EXPECT_EQ(run.Console, "tomedesk 1.22\n");
  } else {
    // rfind with position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(run.Console.rfind("Aufruf: tomedesk\n", 0), 0u) << run.Console;
    // The guide: the manual page on Linux, the guides in the zip on Windows.
    EXPECT_NE(run.Console.find(e2e::ComparesUnderWine() ? "Anleitung.html" : "man tomedesk\n"), std::string::npos);
    // Answers end their lines with LF alone, unlike the CR LF of a run's console.
    EXPECT_EQ(run.Console.find('\r'), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Arguments, QuestionTest, testing::Values("--help", "--version"),
                         [](const testing::TestParamInfo<std::string>& info) {
                           // Drops the two hyphens, which a test name may not contain: "--help"
                           // becomes "help".
                           return info.param.substr(2);
                         });

// Both runs of the next test start from this same folder content; only then does the number of
// system calls counted in the first hold for the second.
void LayOneBook(const fs::path& dir) {
  WriteFile(dir / "tomedesk.inp", kSettings);
  WriteFile(dir / "liste.txt", "e.txt\r\n");
  WriteFile(dir / "e.txt", kBook);
}

// The last operations of a run close the files still open after the
// report; a close that the system refuses there is a failure like any.
TEST(ExitStatusTest, IsOneForAFailureAtTheLastClose) {
  // The first run only counts its system calls, the second repeats it with EIO at the last one. If
  // the count is N, the setting is "N,EIO".
  TempDir counted;
  LayOneBook(counted.Path);
  e2e::RunResult count_run = RunIn(counted.Path, {"TOMEDESK_FAULT_COUNT=1"});
  std::smatch match;
  static const std::regex count("system calls: ([0-9]+) ");
  // The match keeps iterators into count_run.Errors, so count_run has to live until match[1] has
  // been read below.
  ASSERT_TRUE(std::regex_search(count_run.Errors, match, count)) << "built without the fault hook";
  TempDir dir;
  LayOneBook(dir.Path);
  e2e::RunResult run = RunIn(dir.Path, {"TOMEDESK_FAULT=" + std::string(match[1]) + ",EIO"});
  EXPECT_EQ(run.ExitCode, 1);
  // \x84 is the a-umlaut as the console writes it, a single byte of code page 850.
  EXPECT_EQ(ReportedMessage(run.Console), "Ger\x84te-E/A-Fehler");
  // The category heading is there, so the run got through its work before the failure.
  EXPECT_NE(run.Console.find("Sparten"), std::string::npos);
  EXPECT_NE(run.Console.find(" an Adresse 000A:"), std::string::npos) << run.Console;
}

// A file size limit refuses a full buffer that the writer thread writes;
// the run learns of it at a later hand-over or close.
TEST(ExitStatusTest, IsOneForAWriteThatTheWriterThreadMet) {
  TempDir dir;
  WriteFile(dir.Path / "tomedesk.inp", kSettings);
  WriteFile(dir.Path / "liste.txt", "e.txt\r\n");
  // Each row has 13 + 200 + 2 = 215 bytes, and the loop ends at 2 MiB or just above, twice the
  // limit set below. The export is written before the limit is lowered, since the limit holds for
  // this process too.
  std::string rows = "Autor\tTitel\r\n";
  while (rows.size() < (2u << 20)) rows += "Muster, Anna\t" + std::string(200, 't') + "\r\n";
  WriteFile(dir.Path / "e.txt", rows);
  struct rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Only the soft limit is lowered; the hard one stays, so the old value can be restored without
  // privileges.
  struct rlimit limit = saved;
  limit.rlim_cur = 1u << 20;
  // By default SIGXFSZ would kill the run; when it is ignored, the write fails with an error that
  // the program can report.
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);  // ignored signals stay ignored across exec
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  // The run inherits the limit and the ignored signal. Both are put back right after it, ahead of
  // the checks, so that later tests do not run under them.
  e2e::RunResult run = RunIn(dir.Path);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_NE(ReportedMessage(run.Console), "") << run.Console.substr(run.Console.size() - 200);
  // A write that crosses the limit still stores the bytes that fit, so the file ends at exactly
  // 1,048,576 bytes.
  EXPECT_EQ(run.Files.at("00001.txt").size(), 1u << 20);
}

// `tomedesk | head`: the console goes away early, the run fails later;
// the status still says so.
TEST(ExitStatusTest, IsOneForAFailureAfterTheConsoleWasClosed) {
  TempDir dir;
  WriteFile(dir.Path / "tomedesk.inp", kSettings);
  std::string books = kHeader;
  // So many listed books keep the console going long after its reader has left at 100 bytes.
  for (int i = 1; i <= 6000; ++i) {
    books += std::to_string(i) + "\tAutor\tTitel Nummer " + std::to_string(i) + "\t300\t1,00\t9\r\n";
  }
  WriteFile(dir.Path / "e.txt", books);
  // The order matters: the good export comes first and fills the console, and the failing line is
  // reached only after the reader has gone.
  WriteFile(dir.Path / "liste.txt", "e.txt\r\nfehlt\\f.txt\r\n");  // a missing folder: 76
  auto [exit_code, seen] = e2e::RunWithConsoleClosingAfter(dir.Path, 100);
  EXPECT_EQ(seen.size(), 100u);
  // The early close alone would give 0; the 1 comes from the list's second line.
  EXPECT_EQ(exit_code, 1);
  EXPECT_EQ(e2e::ReadFile(dir.Path / "e.txt"), books);
}

}  // namespace
