// Whole runs over the slips whose hints once lied or whose cures once
// harmed the seller's files: each run's exact hints, and for a hint that
// proposes a command, the command pasted into a shell in the run's folder
// (a copy), then a second run that has nothing more to say of that kind
// and lists the books, with the files the cure must not touch as they
// were. No cure writes a recoded copy to list in the export's place.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "tests/end_to_end.h"
#include "tests/hint_fixtures.h"

namespace {

namespace fs = std::filesystem;

using e2e::RunIn;
using e2e::TempDir;
using e2e::WriteFile;
using test_files::ReadFile;
using test_files::Replaced;

using hint_fixtures::kSettings;
// Has no line end, because Rows adds the one a case wants. It has to stay above kTwoBooks, the two
// codepage exports and kCases: these are built from it at program start, and constants of one
// source file are initialised from top to bottom.
const std::string kHeader = "Bestell-Nr\tAutor\tTitel\tGewicht in g\tIhr Preis in Euro\tID\tSparten-Nr.";

// Rows joined by the line end given, each ended by it.
std::string Rows(std::initializer_list<std::string> rows, const std::string& end = "\r\n") {
  // The last row gets its line end too, so results can be joined to mix line ends within one
  // export: Rows({a}, "\n") + Rows({b}) gives "a\nb\r\n". The cases with a single odd row are
  // built that way.
  std::string text;
  for (const std::string& row : rows) text += row + end;
  return text;
}

// A clean export with CR LF for the cases whose slip lies in the settings or the list, so that its
// books can be listed once that other file is mended.
const std::string kTwoBooks = Rows({kHeader, "1001\tAb\tEins\t300\t5,00\t91\t3", "1002\tCd\tZwei\t200\t6,00\t92\t3"});

// What is laid in the folder, what the first run must say, and what must hold after the proposed
// command. The fields from list_after on matter only to cases with a command, since the test ends
// early for the others.
struct CureCase {
  const char* name;
  // A key that begins with "@link " lays a symbolic link under the rest of the key, and its value
  // is then the link's target instead of the file's bytes.
  std::map<std::string, std::string> files;  // besides tomedesk.inp, unless it is among them
  std::string hints;                          // standard error, "@" for the folder
  // Checked against the first hint whose cure starts with one of the known tools, wherever it
  // stands: in ACrOnlyExportThatEndsTheRunGetsItsLineEndHint a [fehler] hint without a command
  // follows it.
  std::string command;                        // what the last hint proposes, "" for none
  std::string list_after;                     // the list once the hint's new name is in it, "" to keep it
  // Looked at after the second run, and may name a file that only the cure creates:
  // tomedesk-utf16.inp is the old settings file under the name that mv gave it.
  std::map<std::string, std::string> kept;    // files the cure must leave as they were
  std::string listed_after;                   // a book line the second run must print
  // Has a default so that cases can end before it. Only AUtf16ListIsRecodedBesideTheOriginal gives
  // it, because there the new list file is named in the settings. The text replaces the whole
  // file, so it repeats the user= line too.
  std::string settings_after = "";            // tomedesk.inp once the new name is in it, "" to keep it
};

void PrintTo(const CureCase& c, std::ostream* out) { *out << c.name; }

// The first hint whose cure is a command, and the command up to the words
// that follow it; "" for hints whose cures are words alone.
std::pair<std::string, std::string> ProposedCommand(const std::string& hints) {
  // Takes the hints line by line. A rest without a line feed at its end is not looked at, so a
  // hint has to be a finished line to count.
  for (std::size_t start = 0, end; (end = hints.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string hint = hints.substr(start, end - start);
    std::size_t cure = hint.rfind("Abhilfe: ");
    if (cure == std::string::npos) continue;
    // 9 is the length of "Abhilfe: ", and the last " [" begins the kind. From "Abhilfe: unix2dos
    // -F e.txt [zeilenenden]" this leaves "unix2dos -F e.txt".
    std::string command = hint.substr(cure + 9, hint.rfind(" [") - cure - 9);
    bool typed = false;
    // Tells a command from a cure in words by its first word; the blank after each name keeps
    // longer words that merely begin alike from matching. A hint that proposes another tool is
    // passed over until that tool is added here.
    for (const char* tool : {"unix2dos ", "dos2unix ", "mac2unix ", "iconv ", "printf ", "chmod ", "mv "}) {
      typed = typed || command.rfind(tool, 0) == 0;
    }
    if (!typed) continue;
    // Cuts off the advice that follows the command. "iconv ... > bestand-utf8.txt und dann
    // bestand-utf8.txt in liste.txt eintragen, oder ..." first loses all from the comma on, then
    // all from " und dann ". Where neither occurs, find gives npos and the command stays whole. A
    // command with ", " in it would be cut short.
    for (const char* words : {", ", " und dann "}) command = command.substr(0, command.find(words));
    return {hint, command};
  }
  return {"", ""};
}

// A hint's kind: "[zeilenenden]".
std::string KindOf(const std::string& hint) { return hint.substr(hint.rfind(" [") + 1); }

const std::string kCp850Export =
    Rows({kHeader, "1001\tM\x81ller\tGr\x81ne Br\x81" "cken\t300\t5,00\t91\t3", "1002\tB\x84r\tK\x84se\t200\t6,00\t92\t3"});
// The same books as in kCp850Export, but with \xFC and \xE4 for the umlauts. Both cases must
// therefore end with the same listed title, each by way of its own iconv source encoding.
const std::string kCp1252Export =
    Rows({kHeader, "1001\tM\xFCller\tGr\xFCne Br\xFC" "cken\t300\t5,00\t91\t3", "1002\tB\xE4r\tK\xE4se\t200\t6,00\t92\t3"});

const CureCase kCases[] = {
    // One hint, whose cure is a step in the spreadsheet: no recoded copy.
    {"Cp850ExportGetsOneHintWithoutARecodedCopy",
     {{"liste.txt", "bestand.txt\r\n"}, {"bestand.txt", kCp850Export}},
     "tomedesk: bestand.txt ist in Codepage 850 (DOS) gespeichert, und die Ausgabedatei bekommt ihre Bytes so, "
     "wie sie stehen: heutige Webseiten und Marktpl\u00E4tze lesen Windows-1252 oder UTF-8, nicht 850, und zeigen "
     "ihre Umlaute falsch. Abhilfe: die Tabelle erneut speichern und dabei den Zeichensatz \u201EUnicode "
     "(UTF-8)\u201C w\u00E4hlen. [codepage-850]\n",
     "", "", {}, ""},
    {"AWindows1252ExportGetsNoCodePageHint",
     {{"liste.txt", "bestand.txt\r\n"}, {"bestand.txt", kCp1252Export}}, "", "", "", {}, ""},
    // Notepad's ANSI list names a Windows-1252 export: the hint shows the
    // name in its letters and proposes no command, whose name would be
    // typed in UTF-8, another name.
    {"AWindows1252ExportListedUnderAWindows1252Name",
     {{"liste.txt", "Fr\xFChjahr.txt\r\n"},
      {"Fr\xFChjahr.txt", kCp1252Export + "1003\tH\xF6ll\tDrei\t200\t6,00\t93\t3"}},
     "tomedesk: Fr\u00FChjahr.txt Zeile 4: die letzte Zeile endet ohne CR LF und wird darum weder gelistet noch "
     "in die Ausgabedatei geschrieben. Abhilfe: am Ende der Datei CR LF anf\u00FCgen. [letzte-zeile]\n",
     "", "", {}, ""},
    {"AUtf8ExportWithOneStrayByteGetsItsRowsNamedAndNoRecoding",
     {{"liste.txt", "bestand.txt\r\n"},
      {"bestand.txt", Rows({kHeader, "1001\tM\xC3\xBCller\tG\xC3\xA4rten und W\xC3\xA4lder\t300\t5,00\t91\t3",
                            "1002\tB\xC3\xA4r\tK\xE4se\t200\t6,00\t92\t3",
                            "1003\tS\xC3\xB6hne\t\xC3\x9C" "ber Br\xC3\xBC" "cken\t200\t6,00\t93\t3"})}},
     "tomedesk: bestand.txt: Zeile 3 hat Bytes, die kein UTF-8 sind (etwa \u201EK\\xE4se\u201C), w\u00E4hrend die "
     "\u00FCbrige Datei UTF-8 ist; sie kommen so, wie sie stehen, in die Ausgabedatei, und der Marktplatz zeigt sie "
     "als falsche Zeichen. Abhilfe: die Zeichen in dieser Zeile in der Tabelle neu eintippen und erneut "
     "exportieren. [kein-utf8]\n",
     "", "", {}, ""},
    {"TheCommandNamesTheExportAsItStandsOnDisk",
     {{"liste.txt", "BESTAND.TXT\r\n"}, {"bestand.txt", Rows({kHeader}) + "1001\tAb\tEins\t300\t5,00\t91\t3\r\r\n"}},
     "tomedesk: BESTAND.TXT Zeile 2 endet mit CR CR LF: jedes Buch einer solchen Zeile wird zweimal gelistet und "
     "gez\u00E4hlt. Abhilfe: dos2unix -F bestand.txt && unix2dos -F bestand.txt [zeilenenden]\n",
     "dos2unix -F bestand.txt && unix2dos -F bestand.txt", "", {}, "1001 Eins"},
    // A DOS end-of-file mark after the last row: no cure appends a line
    // end, which would make the mark a book of its own.
    {"AnEndOfFileMarkIsToldAsThatAndNoLineEndIsProposed",
     {{"liste.txt", "e.txt\r\n"}, {"e.txt", kTwoBooks + "\x1A"}},
     "tomedesk: e.txt Zeile 4: nach der letzten Zeile steht nur ein Byte 26, eine Dateiende-Marke alter "
     "DOS-Programme; sie kommt weder in die Liste noch in die Ausgabedatei, und nichts geht verloren. Abhilfe: "
     "die Tabelle noch einmal aus der Tabellenkalkulation speichern, die keine solche Marke schreibt; h\u00E4ngen "
     "Sie keine Zeile an, das machte die Marke zu einer Zeile. [letzte-zeile]\n",
     "", "", {}, ""},
    // The last row ended by LF alone runs into nothing: it goes up without
    // its last field and is not listed.
    {"ALastRowEndedByLineFeedAloneIsToldAsGoingUpWithoutItsLastField",
     {{"liste.txt", "e.txt\r\n"},
      {"e.txt", Rows({kHeader, "1001\tAb\tEins\t300\t5,00\t91\t3"}) + "1002\tCd\tZwei\t200\t6,00\t92\t3\n"}},
     "tomedesk: e.txt Zeile 3: die letzte Zeile endet mit LF ohne CR: sie wird nicht gelistet und ohne ihr letztes "
     "Feld und ohne CR in die Ausgabedatei geschrieben. Abhilfe: unix2dos -F e.txt [zeilenenden]\n",
     "unix2dos -F e.txt", "", {}, "1002 Zwei"},
    // AutoCorrect's en dash in "Zustand" is named as that dash, with the cure
    // that looks different from what the seller typed.
    {"AConditionWithAnEnDashIsToldAsThatDash",
     {{"liste.txt", "e.txt\r\n"},
      {"e.txt", Rows({"Bestell-Nr\tAutor\tTitel\tZustand\tGewicht in g\tIhr Preis in Euro\tID\tSparten-Nr.",
                      "1001\tAb\tEins\t2\t300\t5,00\t91\t3", "1002\tCd\tZwei\t2 \xE2\x80\x93 310 g\t\t6,00\t92\t3"})}},
     "tomedesk: e.txt: Zeile 3 hat in \u201EZustand\u201C das Gewicht hinter einem Halbgeviertstrich statt hinter dem "
     "Bindestrich \u201E-\u201C, etwa \u201E2 \u2013 310 g\u201C; so erreichen die Gramm die Spalte \u201EGewicht in "
     "g\u201C nicht, und der Zustand kommt so in die Ausgabedatei. Den Strich setzt die Autokorrektur der "
     "Tabellenkalkulation f\u00FCr \u201E - \u201C. Abhilfe: den Strich durch einen Bindestrich ersetzen, etwa "
     "\u201E2 - 310 g\u201C, und die Autokorrektur daf\u00FCr abschalten (in LibreOffice Calc: Extras, "
     "AutoKorrektur-Optionen, Optionen, \u201EStriche ersetzen\u201C; in Excel: Datei, Optionen, "
     "Dokumentpr\u00FCfung, AutoKorrektur-Optionen). [zustand-strich]\n"
     "tomedesk: e.txt: 1 gelistetes Buch hat kein Gewicht \u00FCber 0 (Zeile 3) und kommt mit dem Gewicht 0 in die "
     "Ausgabedatei; booklink.lin zeigt dort \u201EGewicht: 0 g\u201C. Gelistet wird es, weil die Zeile davor mit einer "
     "Zahl beginnt. Abhilfe: das Gewicht in Gramm in die Spalte \u201EGewicht in g\u201C eintragen. [gewicht-0]\n",
     "", "", {}, ""},
    {"ARowEndedByLineFeedAloneIsToldWithTheOrderNumberItGives",
     {{"liste.txt", "e.txt\r\n"},
      {"e.txt", Rows({kHeader, "1001\tAb\tEins\t300\t5,00\t91\t1"}) + "1002\tCd\tZwei\t200\t6,00\t92\t1\n" +
                    Rows({"1003\tEf\tDrei\t200\t6,00\t93\t1"})}},
     "tomedesk: e.txt Zeile 3 endet mit LF ohne CR: eine solche Zeile wird nicht gelistet und l\u00E4uft in die "
     "n\u00E4chste hinein, deren Bestell-Nr. dann etwa 11003 lautet. Abhilfe: unix2dos -F e.txt [zeilenenden]\n",
     "unix2dos -F e.txt", "", {}, "1002 Zwei"},
    {"CrCrLfRowsAreToldAsListedTwice",
     {{"liste.txt", "e.txt\r\n"},
      {"e.txt", Rows({kHeader}) + "1001\tAb\tEins\t300\t5,00\t91\t3\r\r\n" + Rows({"1002\tCd\tZwei\t200\t6,00\t92\t3"})}},
     "tomedesk: e.txt Zeile 2 endet mit CR CR LF: jedes Buch einer solchen Zeile wird zweimal gelistet und "
     "gez\u00E4hlt. Abhilfe: dos2unix -F e.txt && unix2dos -F e.txt [zeilenenden]\n",
     "dos2unix -F e.txt && unix2dos -F e.txt", "", {}, "1001 Eins"},
    {"AHeaderNameWithATrailingBlankIsToldSo",
     {{"liste.txt", "e.txt\r\n"},
      {"e.txt", Rows({"Bestell-Nr\tAutor \tTitel\tGewicht in g\tIhr Preis in Euro\tID\tSparten-Nr.",
                      "1001\tAb\tEins\t300\t5,00\t91\t3"})}},
     // The hint says what the run does without the column: nothing goes up.
     "tomedesk: e.txt Zeile 1: die Spalte \u201EAutor \u201C hat Leerzeichen vor oder nach dem Namen und wird darum "
     "nicht erkannt; so fehlt der Kopfzeile \u201EAutor\u201C (ohne sie kommt ihre Datenzeile nicht in die "
     "Ausgabedatei, denn hochgeladen werden nur Zeilen mit Autor). Abhilfe: die Leerzeichen in der Kopfzeile der "
     "Tabelle l\u00F6schen und erneut exportieren. [leerzeichen-im-namen]\n",
     "", "", {}, ""},
    {"ALetterDAfterDigitsIsToldAsAnExponent",
     {{"liste.txt", "e.txt\r\n"}, {"e.txt", Rows({kHeader, "1001\tD\t350\tRoman\t\t\t"})}},
     "tomedesk: e.txt Zeile 2: Fehler 6 beim Rechnen: der Anfang der Zeile, ohne Tabs gelesen, \u201E1001D3500\u201C "
     "liegt au\u00DFerhalb des Bereichs, den das Programm rechnen kann (\u00DCberlauf), denn ein D oder E nach "
     "Ziffern gilt als Exponent: \u201E1001D3500\u201C hei\u00DFt 1001 mal 10 hoch 3500; berichtigen Sie den Wert. "
     "[fehler]\n",
     "", "", {}, ""},
    {"AnExportThatLinksToNothingIsToldAsThatAndKept",
     {{"liste.txt", "e.txt\r\n"}, {"@link e.txt", "/nicht/eingehaengt/bestand.txt"}},
     "tomedesk: liste.txt Zeile 1: \u201Ee.txt\u201C ist ein symbolischer Link auf "
     "\u201E/nicht/eingehaengt/bestand.txt\u201C, das es nicht gibt (etwa auf einem Datentr\u00E4ger, der nicht "
     "eingeh\u00E4ngt ist); er wird \u00FCbergangen und nicht gel\u00F6scht. H\u00E4ngen Sie den Datentr\u00E4ger ein "
     "oder berichtigen Sie den Link. [fehlender-export]\n",
     "", "", {}, ""},
    {"ANameOf4096BytesIsLongerThanTheSystemTakes",
     {{"liste.txt", std::string(4096, 'a') + "\r\n"}},
     "tomedesk: liste.txt Zeile 1: \u201E" + std::string(4096, 'a') +
         "\u201C: Fehler 64 beim \u00D6ffnen: der Name ist 4096 Bytes lang, mehr als die 4.095, die das System "
         "nimmt; k\u00FCrzen Sie ihn. [fehler]\n",
     "", "", {}, ""},
    {"AnExportThatIsALinkLoopIsToldAsThat",
     {{"liste.txt", "e.txt\r\n"}, {"@link e.txt", "e.txt"}},
     "tomedesk: liste.txt Zeile 1: \u201Ee.txt\u201C: Fehler 75 beim \u00D6ffnen: e.txt ist ein symbolischer Link, der "
     "im Kreis auf sich selbst zeigt; ersetzen Sie ihn durch die Datei oder durch einen Link auf sie. [fehler]\n",
     "", "", {}, ""},
};

// Keeps nothing between tests; each one lays out its own folder, so a cure that rewrites files
// can't touch another case.
class CureTest : public testing::TestWithParam<CureCase> {};

INSTANTIATE_TEST_SUITE_P(Slips, CureTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CureCase>& info) { return info.param.name; });

// Lays out the folder of a case. The usual settings are written only if the case brings no
// tomedesk.inp of its own, as the one with UTF-16 settings does.
void Lay(const fs::path& dir, const CureCase& c) {
  if (c.files.count("tomedesk.inp") == 0) WriteFile(dir / "tomedesk.inp", kSettings);
  for (const auto& [name, bytes] : c.files) {
    if (name.rfind("@link ", 0) == 0) {
      // 6 is the length of "@link ". The target is taken as it stands and need not exist, which is
      // how both a dangling link and a link to itself can be laid.
      fs::create_symlink(bytes, dir / name.substr(6));
    } else {
      WriteFile(dir / name, bytes);
    }
  }
}

TEST_P(CureTest, TellsTheTruthAndItsCureMendsAndHarmsNothing) {
  const CureCase& c = GetParam();
  TempDir dir;
  Lay(dir.Path, c);
  e2e::RunResult run = RunIn(dir.Path);
  EXPECT_EQ(run.Errors, Replaced(c.hints, "@", dir.Path.string()));
  auto [hint, command] = ProposedCommand(run.Errors);
  EXPECT_EQ(command, c.command);
  if (c.command.empty()) return;
  // The seller pastes the command into a shell in the folder. It makes
  // no second file and takes none away, and the next run is silent.
  std::set<std::string> names_before;
  for (const auto& [name, bytes] : e2e::ReadTree(dir.Path)) names_before.insert(name);
  std::string shell = "cd '" + dir.Path.string() + "' && " + c.command;
  ASSERT_EQ(std::system(shell.c_str()), 0) << c.command;
  std::set<std::string> names_after;
  for (const auto& [name, bytes] : e2e::ReadTree(dir.Path)) names_after.insert(name);
  EXPECT_EQ(names_after, names_before) << c.command;
  if (!c.list_after.empty()) WriteFile(dir.Path / "liste.txt", c.list_after);
  if (!c.settings_after.empty()) WriteFile(dir.Path / "tomedesk.inp", c.settings_after);
  e2e::RunResult again = RunIn(dir.Path);
  EXPECT_EQ(again.Errors.find(KindOf(hint)), std::string::npos) << again.Errors;
  EXPECT_EQ(again.Errors, "") << c.command;
  EXPECT_NE(again.Console.find(c.listed_after), std::string::npos) << again.Console;
  for (const auto& [name, bytes] : c.kept) EXPECT_EQ(ReadFile(dir.Path / name), bytes) << name;
}

// The export's own cure acts through a link on the file it points to, and
// the link stays.
TEST(CureLinkTest, ALineEndCureFollowsTheExportsLink) {
  TempDir dir;
  WriteFile(dir.Path / "tomedesk.inp", kSettings);
  WriteFile(dir.Path / "liste.txt", "e.txt\r\n");
  WriteFile(dir.Path / "daten/bestand.txt", Rows({kHeader}) + "1001\tAb\tEins\t300\t5,00\t91\t3\r\r\n");
  fs::create_symlink("daten/bestand.txt", dir.Path / "e.txt");
  e2e::RunResult run = RunIn(dir.Path);
  ASSERT_EQ(ProposedCommand(run.Errors).second, "dos2unix -F e.txt && unix2dos -F e.txt");
  std::string shell = "cd '" + dir.Path.string() + "' && dos2unix -q -F e.txt && unix2dos -q -F e.txt";
  ASSERT_EQ(std::system(shell.c_str()), 0);
  EXPECT_TRUE(fs::is_symlink(dir.Path / "e.txt"));
  EXPECT_EQ(ReadFile(dir.Path / "daten/bestand.txt"), Rows({kHeader, "1001\tAb\tEins\t300\t5,00\t91\t3"}));
  EXPECT_EQ(RunIn(dir.Path).Errors, "");
}

// Ten skipped exports are named, and the count of the rest stands where
// the first of them does: before the hint about a later line.
TEST(CureOrderTest, TheCountOfFurtherLinesStandsAtTheFirstItCounts) {
  TempDir dir;
  WriteFile(dir.Path / "tomedesk.inp", kSettings);
  std::string list;
  for (int line = 1; line <= 12; ++line) list += "fehlt" + std::to_string(line) + ".txt\r\n";
  WriteFile(dir.Path / "liste.txt", list + "e.txt\r\n");
  WriteFile(dir.Path / "e.txt", Rows({kHeader}) + "1001\tAb\tEins\t300\t5,00\t91\t3\r\r\n");
  std::string errors = RunIn(dir.Path).Errors;
  std::size_t count = errors.find("liste.txt nennt 2 weitere Exportdateien");
  std::size_t later = errors.find("tomedesk: e.txt Zeile 2 endet mit CR CR LF");
  ASSERT_NE(count, std::string::npos) << errors;
  ASSERT_NE(later, std::string::npos) << errors;
  EXPECT_LT(count, later) << errors;
  EXPECT_LT(errors.find("Zeile 10: \u201Efehlt10.txt\u201C"), count) << errors;
}

// A name beginning with "~/" is not the home folder to the program.
TEST(CureNameTest, ATildeIsToldAsNoHomeFolder) {
  TempDir dir;
  WriteFile(dir.Path / "tomedesk.inp", "datei=~/buecher/liste.txt\r\n");
  const char* home = std::getenv("HOME");
  // Copied into a string before HOME is changed, because the pointer from getenv may no longer
  // hold the old value after setenv.
  std::string kept = home != nullptr ? home : "";
  ::setenv("HOME", "/home/verkauf", 1);
  // The program inherits the environment of the test, so HOME has to be set before this call. The
  // example path at the end of the hint, /home/verkauf/buecher/liste.txt, is built from it and
  // would otherwise differ from machine to machine.
  e2e::RunResult run = RunIn(dir.Path);
  ::setenv("HOME", kept.c_str(), 1);
  EXPECT_EQ(run.Errors,
            "tomedesk: ~/buecher/liste.txt: Fehler 76 beim \u00D6ffnen: der Ordner ~/buecher von "
            "~/buecher/liste.txt fehlt: ~ ist hier nicht Ihr Home-Ordner, denn tomedesk nimmt Namen, wie sie "
            "stehen; schreiben Sie den Pfad aus, etwa /home/verkauf/buecher/liste.txt. [fehler]\n");
}

// The run's folder was deleted under the shell and made anew: the shell
// is still in the deleted one.
TEST(CureNameTest, AFolderDeletedUnderTheShellIsToldAsThat) {
  TempDir dir;
  // A folder inside the temporary one, so that it can be deleted while the hints file beside it
  // remains.
  fs::path folder = dir.Path / "buecher";
  WriteFile(folder / "tomedesk.inp", kSettings);
  // The shell enters the folder, deletes it and makes one of the same name, but its working
  // directory is still the deleted one, and exec hands that on to the program. Names relative to
  // it lead nowhere, so the paths in this line have to be absolute.
  std::string shell = "cd '" + folder.string() + "' && rm -r '" + folder.string() + "' && mkdir '" +
                      folder.string() + "' && exec '" + TOMEDESK_BINARY + "' >/dev/null 2>'" +
                      (dir.Path / "hints").string() + "'";
  // The exit status is not looked at; the test judges by the hints file alone.
  std::system(shell.c_str());
  std::string errors = ReadFile(dir.Path / "hints");
  EXPECT_NE(errors.find("der Ordner, in dem tomedesk gestartet wurde, ist gel\u00F6scht"), std::string::npos)
      << errors;
  // The folder was gone before the program started, so the wording for one that vanishes during
  // the run would be untrue here.
  EXPECT_EQ(errors.find("w\u00E4hrend des Laufs"), std::string::npos) << errors;
}

}  // namespace
