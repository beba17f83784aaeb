// Whole runs over exports saved the way a spreadsheet saves them, with the
// slips that leave books out of the listing, rows out of the upload file or
// order links without their IDs: each run's hints on standard error, and
// the upload file and book lines that the run gives with or without them.
// Rows are counted as a spreadsheet shows them: the header row is row 1.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tests/end_to_end.h"
#include "tests/hint_fixtures.h"

namespace {

using e2e::RunIn;
using e2e::TempDir;
using e2e::WriteFile;

using hint_fixtures::kSettings;

// One run's input and what it must give. The upload file and the listing are expected separately,
// because a slip can hit one and spare the other: without a weight column both rows are uploaded
// and none is listed, while without an author column the book is listed and the upload file stays
// empty. The table fills the fields by position, and five of the six are strings, so a swap of two
// of them still compiles and shows up only as a failing comparison.
struct ExportHintCase {
  // Becomes the last part of the test's name, so it has to be unique in the table and made of
  // letters and digits: GoogleTest refuses names with spaces or hyphens. It points to a string
  // literal and owns nothing.
  const char* name;
  // Bytes of tomedesk.inp. The cases share kSettings except NoUserId, whose slip lies in the
  // settings and not in the export: it gives the datei= line alone, with an export that has all
  // its columns.
  std::string settings;
  // Line ends are part of the input. LastRowWithoutCrLf and LastRowWithCrButNoLf differ by one
  // final CR: without it row 3 is neither listed nor uploaded, with it row 3 is listed but still
  // not uploaded. Latin1Export holds the single byte E4 where the UTF-8 case holds the two bytes
  // of the same letter.
  std::string export_bytes;  // e.txt, the only export of the list
  // Several hints stand one after another in the order they are printed, each ended by a bare LF,
  // unlike the console's CR LF. An empty string means that the run must stay silent, as for the
  // export with "Gärten" in UTF-8.
  std::string hints;         // standard error
  // The ID column is left out and the weight goes up by a fifth, in whole grams: 300 becomes 360,
  // and the 91 that slips into the weight column after a line break becomes 109. Where ID is the
  // last column, its CR goes with it, so the row ends in a tab and a bare LF. The header row
  // appears here when it lacks "Ihr Preis in Euro", as in NoIdColumn.
  std::string upload;        // 00001.txt
  // A line holds the running number, the order number and the title, so "   1. 1 Eins" is the
  // first book, with order number 1. In LineBreakInAQuotedCell the second line reads 13: the 1
  // that ends the row closed by a lone LF runs into the 3 that starts the next row. Empty when no
  // book is listed.
  std::string book_lines;    // the console between "Ausgabedatei: 00001.txt" and the report
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ExportHintCase. Without it a failure message would show the parameter as a dump of the object's
// raw bytes, which says nothing about the case.
void PrintTo(const ExportHintCase& c, std::ostream* out) { *out << c.name; }

// Cuts the listing out of the console by the fixed texts on either side of it, so that a case need
// not spell out the banner or the report. Gives "?" when the two marks are missing or out of
// place; no case expects that string, so the comparison fails visibly and is not mistaken for an
// empty listing.
std::string BookLines(const std::string& console) {
  // The CR LF belongs to the mark, so the cut starts at the first byte of the first book line.
  const std::string after = "Ausgabedatei: 00001.txt\r\n";
  std::size_t from = console.find(after);
  // The CR LF before "Berechnet" is that of the blank line, not of the last book. In "   1. 1
  // Eins\r\n\r\nBerechnet" the match starts at the second CR LF, and the book line keeps its own.
  std::size_t to = console.find("\r\nBerechnet");
  // With no book the marks touch: the first is 25 bytes long, so if it starts at 0 the second
  // starts at 25 and the result is empty. Were the blank line missing, the second would start at
  // 23, inside the first, and the unsigned length below would wrap round and return the rest of
  // the console. The npos tests come first so that the sum is not formed from a failed search.
  if (from == std::string::npos || to == std::string::npos || to < from + after.size()) return "?";
  // For the one book of 14 bytes, CR LF included, with the first mark at 0, this is substr(25, 39
  // - 0 - 25), which is exactly those 14 bytes.
  return console.substr(from + after.size(), to - from - after.size());
}

// Lays out the whole input of a run: settings, list and one export. The directory has to exist
// already. Both runs of a test go through here, so that they differ in nothing but where standard
// error goes.
void LayRun(const std::filesystem::path& dir, const std::string& settings, const std::string& export_bytes) {
  WriteFile(dir / "tomedesk.inp", settings);
  // The settings have to name this file, as the line datei=liste.txt of NoUserId does. The name
  // e.txt is fixed as well: the expected hints quote it, also inside the commands they suggest.
  WriteFile(dir / "liste.txt", "e.txt\r\n");
  // The bytes have to arrive unchanged, without any conversion of line ends or characters, since a
  // lone LF, a missing final CR LF or a byte E4 is the very slip under test.
  WriteFile(dir / "e.txt", export_bytes);
}

// The same run with standard error on /dev/null, where no hint is seen.
e2e::RunResult RunWithoutHintsSeen(const std::filesystem::path& dir) {
  // Starts with exit code -1 and no files, so a run that could not be started differs from the
  // first run, which must exit with 0. Errors stays empty here, because nothing reads standard
  // error; the test therefore leaves that field out of its comparison of the two runs.
  e2e::RunResult run;
  // out[0] is the end read here, out[1] the end that the program writes to.
  int out[2];
  if (::pipe(out) != 0) return run;
  // The call also closes this process's copy of out[1]. The loop below relies on that: read
  // reports the end of the data only once no write end is open, so with a copy left open here it
  // would wait for ever after the program has ended.
  pid_t pid = e2e::StartWithConsole(dir, out);
  // The size is no limit on the output, just the largest piece taken at once; a read may return
  // less, and the loop appends exactly the bytes it got.
  char buffer[4096];
  // Has to be signed: read returns 0 at the end and -1 on an error, and both end the loop. In an
  // unsigned variable -1 would be a huge count and pass the test for more than 0.
  ssize_t n;
  while ((n = ::read(out[0], buffer, sizeof buffer)) > 0) run.Console.append(buffer, static_cast<std::size_t>(n));
  ::close(out[0]);
  // The wait comes after the pipe has been read to its end. The other way round, a program that
  // prints more than the pipe can hold would block in its write while this process waits for it to
  // exit.
  int status = 0;
  ::waitpid(pid, &status, 0);
  // The exit status has a meaning only if the program ended by itself. After a signal the result
  // is -1, which no exit status can equal, since those run from 0 to 255.
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // Read after the wait, when the program has ended and writes no more; earlier, a file could be
  // caught half written.
  run.Files = e2e::ReadTree(dir);
  return run;
}

// Adds no state of its own; it ties the test body to the table of cases by its name, which TEST_P
// and the instantiation both have to use. GoogleTest creates a new object for each case.
class ExportHintTest : public testing::TestWithParam<ExportHintCase> {};

// Runs a case twice, in two directories. The first run is held against the expected hints, upload
// file and listing; the second, with standard error on /dev/null, is held against the first.
// Together they show that a hint only tells of a slip: it alters neither the exit code nor the
// console nor any file.
TEST_P(ExportHintTest, TellsWhatTheExportGaveAndChangesNothing) {
  // A reference is enough, since GoogleTest keeps the parameter alive while the test runs.
  const ExportHintCase& c = GetParam();
  TempDir dir;
  LayRun(dir.Path, c.settings, c.export_bytes);
  // Takes standard output and standard error apart, which the checks below need to tell which of
  // the two a hint went to.
  e2e::RunResult run = RunIn(dir.Path);
  // A slip in the export is no failure of the run, so even an export without one known column name
  // has to end with 0. EXPECT and not ASSERT, so that the other comparisons still report after a
  // mismatch.
  EXPECT_EQ(run.ExitCode, 0);
  // Compares the whole text, so an extra hint, a missing one or a changed order fails just as a
  // changed word does.
  EXPECT_EQ(run.Errors, c.hints);
  // at and not the index operator: for a missing file at throws and the test fails, whereas the
  // index operator would insert an empty entry, and NoAuthorColumn, which expects an empty upload
  // file, would pass without any file.
  EXPECT_EQ(run.Files.at("00001.txt"), c.upload);
  EXPECT_EQ(BookLines(run.Console), c.book_lines);
  // The expected hints start with this prefix, so finding it on standard output would mean that a
  // hint had got into the console, where a redirected listing would keep it.
  EXPECT_EQ(run.Console.find("tomedesk: "), std::string::npos);
  // The hints advise how to repair the export; the program itself must leave its bytes as they
  // were.
  EXPECT_EQ(run.Files.at("e.txt"), c.export_bytes);
  // A second directory, because the first now holds the files its run wrote. Starting among those
  // could change the second run or hide a file that it failed to write.
  TempDir unseen_dir;
  LayRun(unseen_dir.Path, c.settings, c.export_bytes);
  e2e::RunResult unseen = RunWithoutHintsSeen(unseen_dir.Path);
  // Compared with the first run and not with 0, so that this half of the test speaks of the
  // difference between the runs alone; the value itself has been checked above.
  EXPECT_EQ(unseen.ExitCode, run.ExitCode);
  // The whole console, banner and report included, whereas the check against the table covers the
  // book lines alone.
  EXPECT_EQ(unseen.Console, run.Console);
  // Compares names and bytes of the complete trees, so a file that one run leaves and the other
  // does not fails too. The paths are relative, so the different directories do not matter.
  EXPECT_EQ(unseen.Files, run.Files);
}

// The lambda at the end names each test after its case, so one case can be picked with a filter
// such as *NoWeightColumn. A new case needs all six fields, with the upload and listing worked out
// from its own rows. In EmptyOrderNumber, for instance, row 3 has an author but no order number,
// so it is uploaded and not listed, while row 4, all tabs, is in neither and the hint does not
// count it.
INSTANTIATE_TEST_SUITE_P(
    SpreadsheetSlips, ExportHintTest,
    testing::Values(
        ExportHintCase{"NoWeightColumn",
                       kSettings,
                       "Bestell-Nr\tAutor\tTitel\tIhr Preis in Euro\tID\tSparten-Nr.\r\nA1\t"
                       "Ab\tEins\t5,00\t91\t1\r\nA2\tCd\tZwei\t6,00\t92\t1\r\n",
                       "tomedesk: e.txt Zeile 1: der Kopfzeile fehlt die Spalte \u201EGewicht in "
                       "g\u201C (ohne sie bekommt die Ausgabedatei kein Gewicht, und Zeilen 2, 3 werden "
                       "nicht gelistet, weil sie kein Gewicht \u00FCber 0 haben und die Zeile davor "
                       "nicht mit einer Zahl beginnt; die Zeilen 2, 3 kommen aber trotzdem in die "
                       "Ausgabedatei). Abhilfe: in der Kopfzeile der Tabelle die Spalte "
                       "genau so nennen (oder anlegen und f\u00FCllen) und erneut exportieren. "
                       "[fehlende-spalte]\n",
                       "A1\tAb\tEins\t5,00\t1\r\nA2\tCd\tZwei\t6,00\t1\r\n",
                       ""},
        ExportHintCase{"NoCategoryColumn",
                       kSettings,
                       "Bestell-Nr\tAutor\tTitel\tGewicht in g\tIhr Preis in Euro\tID\r\n"
                       "1\tAb\tEins\t300\t5,00\t91\r\n",
                       "tomedesk: e.txt Zeile 1: der Kopfzeile fehlt die Spalte \u201ESparten-Nr.\u201C "
                       "(ohne sie fehlt 1 gez\u00E4hltes Buch in der Statistik unter \u201EAnzahl "
                       "Buecher\u201C bei \u201EAlle Buecher\u201C, denn dort z\u00E4hlen die Felder "
                       "dieser Spalte). Abhilfe: in der Kopfzeile der Tabelle die Spalte genau so "
                       "nennen (oder anlegen und f\u00FCllen) und erneut exportieren. "
                       "[fehlende-spalte]\n",
                       "1\tAb\tEins\t360\t5,00\t\n",
                       "   1. 1 Eins\r\n"},
        ExportHintCase{"OrderNumberColumnNamedOtherwise",
                       kSettings,
                       "Nummer\tAutor\tTitel\tGewicht in g\tIhr Preis in Euro\tID\tSparten-Nr.\r\n"
                       "1\tAb\tEins\t300\t5,00\t91\t1\r\n2\tCd\tZwei\t300\t5,00\t92\t1\r\n",
                       "tomedesk: e.txt Zeile 1: der Kopfzeile fehlt die Spalte \u201EBestell-Nr\u201C "
                       "(gemeint ist wohl \u201ENummer\u201C; ohne sie wird keine Zeile gelistet; "
                       "Zeilen 2, 3 haben Titel oder Autor, aber keine Bestellnummer; die Zeilen 2, 3 "
                       "kommen aber trotzdem in die Ausgabedatei). Abhilfe: in der "
                       "Kopfzeile der Tabelle die Spalte genau so nennen (oder anlegen und f\u00FCllen) "
                       "und erneut exportieren. [fehlende-spalte]\n",
                       "1\tAb\tEins\t360\t5,00\t1\r\n2\tCd\tZwei\t360\t5,00\t1\r\n",
                       ""},
        ExportHintCase{"EmptyOrderNumber",
                       kSettings,
                       "Bestell-Nr\tAutor\tTitel\tGewicht in g\tIhr Preis in Euro\tID\tSparten-Nr.\r\n"
                       "1\tAb\tEins\t300\t5,00\t91\t1\r\n\tCd\tZwei\t300\t5,00\t92\t1\r\n"
                       "\t\t\t\t\t\t\r\n",
                       "tomedesk: e.txt: 1 Zeile wird nicht gelistet, weil ihre Bestell-Nr leer ist: Zeile "
                       "3; Zeile 3 kommt aber trotzdem in die Ausgabedatei, mit leerer Bestell-Nr, denn "
                       "hochgeladen wird jede nicht verkaufte Zeile mit Autor. Abhilfe: jedem Buch eine "
                       "Bestellnummer geben; eine Zeile, die kein Buch zum Verkauf ist, ohne Autor lassen "
                       "oder l\u00F6schen. [leere-bestell-nr]\n",
                       "1\tAb\tEins\t360\t5,00\t1\r\n\tCd\tZwei\t360\t5,00\t1\r\n",
                       "   1. 1 Eins\r\n"},
        // Saved with commas: the separator is the one fact told, not the
        // quotation marks around the names.
        ExportHintCase{"CommaSeparatedCellsInQuotationMarks",
                       kSettings,
                       "\"Bestell-Nr\",\"Autor\",\"Titel\",\"Gewicht in g\"\r\n\"1\",\"Ab\",\"Eins\",\"300\""
                       "\r\n",
                       "tomedesk: e.txt Zeile 1: kein Spaltenname wird erkannt, denn die Namen "
                       "sind mit \u201E,\u201C statt mit dem Tabulator getrennt; kein Buch "
                       "wird gelistet und keine Datenzeile hochgeladen. Abhilfe: die Tabelle "
                       "erneut als Text exportieren, mit dem Feldtrenner Tabulator. [keine-spalte]\n",
                       "\"Bestell-Nr\",\"Autor\",\"Titel\",\"Gewicht in g\"\r\n",
                       ""},
        ExportHintCase{"SemicolonAsSeparator",
                       kSettings,
                       "Bestell-Nr;Autor;Titel;Gewicht in g\r\n1;Ab;Eins;300\r\n",
                       "tomedesk: e.txt Zeile 1: kein Spaltenname wird erkannt, denn die Namen "
                       "sind mit \u201E;\u201C statt mit dem Tabulator getrennt; kein Buch "
                       "wird gelistet und keine Datenzeile hochgeladen. Abhilfe: die Tabelle "
                       "erneut als Text exportieren, mit dem Feldtrenner Tabulator. [keine-spalte]\n",
                       "Bestell-Nr;Autor;Titel;Gewicht in g\r\n",
                       ""},
        // "Autor without its closing quotation mark is no author column: no
        // row is uploaded.
        ExportHintCase{"HeaderNameWithAnUnclosedQuotationMark",
                       kSettings,
                       "Bestell-Nr\t\"Autor\tTitel\tGewicht in g\tSparten-Nr.\tID\r\n1\tAb\t"
                       "Eins\t300\t1\t91\r\n",
                       "tomedesk: e.txt Zeile 1: der Kopfzeile fehlen die Spalten \u201EAutor\u201C "
                       "(gemeint ist wohl \u201E\"Autor\u201C; ohne sie kommt ihre Datenzeile "
                       "nicht in die Ausgabedatei, denn hochgeladen werden nur Zeilen mit "
                       "Autor), \u201EIhr Preis in Euro\u201C (ohne sie hat kein Buch einen "
                       "Preis auf den Seiten, und die Statistik z\u00E4hlt \u201ESumme Euro\u201C "
                       "0.00, und die Kopfzeile kommt in die Ausgabedatei, denn nur eine Zeile "
                       "mit \u201EIhr Preis in Euro\u201C in genau dieser Schreibung bleibt "
                       "drau\u00DFen). Abhilfe: in der Kopfzeile der Tabelle jede dieser Spalten "
                       "genau so nennen (oder anlegen und f\u00FCllen) und erneut exportieren. "
                       "[fehlende-spalte]\ntomedesk: e.txt: 1 Feld beginnt mit einem Anf\u00FChrungszeichen,"
                       " steht aber nicht so in Anf\u00FChrungszeichen, wie eine Tabelle sie "
                       "setzt (eines am Ende, jedes dazwischen verdoppelt), etwa \u201E\"Autor\u201C "
                       "(Zeile 1); ein solches Feld kommt mit allen Anf\u00FChrungszeichen "
                       "so, wie es steht, in die Ausgabedatei und die Seiten. Abhilfe: die "
                       "Zelle in der Tabelle berichtigen (etwa \u201E\u2026\u201C statt der "
                       "\u00E4u\u00DFeren Anf\u00FChrungszeichen schreiben) und die Tabelle "
                       "erneut als Text speichern. [texttrenner]\n",
                       "Bestell-Nr\t\"Autor\tTitel\tGewicht in g\tSparten-Nr.\t\n",
                       "   1. 1 Eins\r\n"},
        ExportHintCase{"NoKnownColumnName",
                       kSettings,
                       "Nr\tName\r\n1\tAb\r\n",
                       "tomedesk: e.txt Zeile 1: kein Spaltenname wird erkannt, darum wird "
                       "kein Buch gelistet und keine Datenzeile hochgeladen. Die erste Zeile "
                       "muss die Spalten benennen, etwa Bestell-Nr, Autor, Titel, Gewicht "
                       "in g, ID und Sparten-Nr. (siehe man tomedesk). [keine-spalte]\n",
                       "Nr\tName\r\n",
                       ""},
        // Only a spreadsheet's quoting is read as the cell's text; a field that
        // begins with a quotation mark in any other form reaches the files as
        // it stands.
        ExportHintCase{"QuotationMarksNoSpreadsheetWrites",
                       kSettings,
                       "Bestell-Nr\tAutor\tTitel\tGewicht in g\tIhr Preis in Euro\tID\tSparten-Nr.\r\n"
                       "1\tAb\t\"Der \"gro\u00DFe\" Atlas\"\t300\t5,00\t91\t1\r\n2\t\"Cd\t"
                       "Der \"kleine\" Atlas\t300\t5,00\t92\t1\r\n3\tEf\t\"Der \"\"dritte\"\" "
                       "Atlas\"\t300\t5,00\t93\t1\r\n",
                       "tomedesk: e.txt: 2 Felder beginnen mit einem Anf\u00FChrungszeichen, "
                       "stehen aber nicht so in Anf\u00FChrungszeichen, wie eine Tabelle sie "
                       "setzt (eines am Ende, jedes dazwischen verdoppelt), etwa \u201E\"Der "
                       "\"gro\u00DFe\" Atlas\"\u201C (Zeilen 2, 3); ein solches Feld kommt "
                       "mit allen Anf\u00FChrungszeichen so, wie es steht, in die Ausgabedatei "
                       "und die Seiten. Abhilfe: die Zelle in der Tabelle berichtigen (etwa "
                       "\u201E\u2026\u201C statt der \u00E4u\u00DFeren Anf\u00FChrungszeichen "
                       "schreiben) und die Tabelle erneut als Text speichern. [texttrenner]\n",
                       "1\tAb\t\"Der \"gro\u00DFe\" Atlas\"\t360\t5,00\t1\r\n2\t\"Cd\tDer "
                       "\"kleine\" Atlas\t360\t5,00\t1\r\n3\tEf\tDer \"dritte\" Atlas\t360\t"
                       "5,00\t1\r\n",
                       "   1. 1 \"Der \"gro\u00DFe\" Atlas\"\r\n   2. 2 Der \"kleine\" Atlas\r\n"
                       "   3. 3 Der \"dritte\" Atlas\r\n"},
        // A cell holding a line break, as Excel writes it: the cell's hint tells
        // of its LF, the line ends' hint of the row that an LF alone ends; the
        // field that ran on past the LF is read as it stands.
        ExportHintCase{"LineBreakInAQuotedCell",
                       kSettings,
                       "Bestell-Nr\tAutor\tTitel\tGewicht in g\tIhr Preis in Euro\tID\tSparten-Nr.\r\n"
                       "1\tAb\t\"Zeile eins\nZeile zwei\"\t300\t5,00\t91\t1\r\n2\tCd\tZwei\t"
                       "300\t5,00\t92\t1\n3\tEf\tDrei\t300\t5,00\t93\t1\r\n",
                       "tomedesk: e.txt Zeile 2: eine Zelle enth\u00E4lt "
                       "einen Zeilenumbruch (in Anf\u00FChrungszeichen, wie Excel und LibreOffice "
                       "Calc ihn schreiben), an dem die Zeile endet: ihr Buch wird nicht gelistet, "
                       "und die Felder nach dem Umbruch landen in einer eigenen Zeile in falschen "
                       "Spalten. Abhilfe: keinen Zeilenumbruch in einer Zelle; etwa in Excel "
                       "oder LibreOffice Calc den Zeilenumbruch in der Zelle durch ein Leerzeichen "
                       "ersetzen und die Tabelle erneut als Text speichern. [zeilenumbruch-in-zelle]\n"
                       "tomedesk: e.txt: 1 gelistetes Buch hat eine leere ID und darum keinen "
                       "Bestell-Link: Bestell-Nr. \"Zeile einsZeile zwei\" (Zeile 3); bookindx.htm "
                       "zeigt dann nur die Bestell-Nr ohne Link, booklink.lin einen Hinweis "
                       "statt des Links. Abhilfe: die Buch-ID des Marktplatzes in die Spalte "
                       "\u201EID\u201C eintragen. [leere-id]\n"
                       "tomedesk: 1 Preis ohne Komma z\u00E4hlt als 9999.99 in der Statistik "
                       "und in booklink.lin: Bestell-Nr. \"Zeile einsZeile zwei\" (e.txt). "
                       "Eine Zelle ohne Zahlenformat speichert ein eingetipptes 12,00 als "
                       "12. Abhilfe: die Spalte \u201EIhr Preis in Euro\u201C als Zahl mit "
                       "zwei Nachkommastellen formatieren (in LibreOffice Calc: Format, Zellen, "
                       "Zahlen, Kategorie Dezimalzahl, Nachkommastellen 2; in Excel: Zellen formatieren, "
                       "Zahl, Dezimalstellen 2), die Preise mit Komma eintippen und beim Speichern "
                       "\u201EZellinhalte wie angezeigt speichern\u201C angekreuzt lassen. "
                       "[preis-ohne-komma]\ntomedesk: e.txt Zeile 4 endet "
                       "mit LF ohne CR: eine solche Zeile wird nicht gelistet und l\u00E4uft "
                       "in die n\u00E4chste hinein, deren Bestell-Nr. dann etwa 13 lautet. "
                       "Abhilfe: unix2dos -F e.txt [zeilenenden]\n",
                       "1\tAb\t\n\"Zeile einsZeile zwei\"\t300\t5,00\t109\t1\r\n2\tCd\tZwei\t"
                       "360\t5,00\t\n13\tEf\tDrei\t360\t5,00\t1\r\n",
                       "   1. \"Zeile einsZeile zwei\" 5,00\r\n   2. 13 Drei\r\n"},
        ExportHintCase{"NoAuthorColumn",
                       kSettings,
                       "Bestell-Nr\tTitel\tGewicht in g\tIhr Preis in Euro\tID\tSparten-Nr.\r\n"
                       "1\tEins\t300\t5,00\t91\t1\r\n",
                       "tomedesk: e.txt Zeile 1: der Kopfzeile fehlt die Spalte \u201EAutor\u201C (ohne "
                       "sie kommt ihre Datenzeile nicht in die Ausgabedatei, denn hochgeladen werden "
                       "nur Zeilen mit Autor). Abhilfe: in der Kopfzeile der Tabelle die Spalte genau "
                       "so nennen (oder anlegen und f\u00FCllen) und erneut exportieren. "
                       "[fehlende-spalte]\n",
                       "",
                       "   1. 1 Eins\r\n"},
        ExportHintCase{"LastRowWithoutCrLf",
                       kSettings,
                       "Bestell-Nr\tAutor\tTitel\tGewicht in g\tIhr Preis in Euro\tID\tSparten-Nr.\r\n"
                       "1\tAb\tEins\t300\t5,00\t91\t1\r\n2\tCd\tZwei\t300\t5,00\t92\t1",
                       "tomedesk: e.txt Zeile 3: die letzte Zeile endet ohne CR LF und wird "
                       "darum weder gelistet noch in die Ausgabedatei geschrieben. Abhilfe: "
                       "printf '\\r\\n' >> e.txt [letzte-zeile]\n",
                       "1\tAb\tEins\t360\t5,00\t1\r\n",
                       "   1. 1 Eins\r\n"},
        ExportHintCase{"LastRowWithCrButNoLf",
                       kSettings,
                       "Bestell-Nr\tAutor\tTitel\tGewicht in g\tIhr Preis in Euro\tID\tSparten-Nr.\r\n"
                       "1\tAb\tEins\t300\t5,00\t91\t1\r\n2\tCd\tZwei\t300\t5,00\t92\t1\r",
                       "tomedesk: e.txt Zeile 3: die letzte Zeile endet mit CR ohne LF und "
                       "kommt darum nicht in die Ausgabedatei. Abhilfe: printf '\\n' >> e.txt [letzte-zeile]\n",
                       "1\tAb\tEins\t360\t5,00\t1\r\n",
                       "   1. 1 Eins\r\n   2. 2 Zwei\r\n"},
        ExportHintCase{"NoUserId",
                       "datei=liste.txt\r\n",
                       "Bestell-Nr\tAutor\tTitel\tGewicht in g\tIhr Preis in Euro\tID\tSparten-Nr.\r\n"
                       "1\tAb\tEins\t300\t5,00\t91\t1\r\n2\tCd\tZwei\t300\t5,00\t92\t1\r\n",
                       "tomedesk: tomedesk.inp setzt kein user=: in booklink.lin steht darum "
                       "bei jedem der 2 gelisteten B\u00FCcher \u201EKeine User-ID in tomedesk.inp "
                       "angegeben (User=)\u201C statt des Bestell-Links, und die Bestell-Links "
                       "in bookindx.htm sind ohne User-ID. Abhilfe: user= mit Ihrer Benutzer-ID "
                       "beim Marktplatz in tomedesk.inp eintragen. [keine-user-id]\n",
                       "1\tAb\tEins\t360\t5,00\t1\r\n2\tCd\tZwei\t360\t5,00\t1\r\n",
                       "   1. 1 Eins\r\n   2. 2 Zwei\r\n"},
        ExportHintCase{"EmptyBookId",
                       kSettings,
                       "Bestell-Nr\tAutor\tTitel\tGewicht in g\tIhr Preis in Euro\tID\tSparten-Nr.\r\n"
                       "1\tAb\tEins\t300\t5,00\t91\t1\r\n2\tCd\tZwei\t300\t5,00\t\t1\r\n",
                       "tomedesk: e.txt: 1 gelistetes Buch hat eine leere ID und darum keinen "
                       "Bestell-Link: Bestell-Nr. 2 (Zeile 3); bookindx.htm zeigt dann nur "
                       "die Bestell-Nr ohne Link, booklink.lin einen Hinweis statt des Links. "
                       "Abhilfe: die Buch-ID des Marktplatzes in die Spalte \u201EID\u201C "
                       "eintragen. [leere-id]\n",
                       "1\tAb\tEins\t360\t5,00\t1\r\n2\tCd\tZwei\t360\t5,00\t1\r\n",
                       "   1. 1 Eins\r\n   2. 2 Zwei\r\n"},
        ExportHintCase{"NoIdColumn",
                       kSettings,
                       "Bestell-Nr\tAutor\tTitel\tGewicht in g\tSparten-Nr.\r\n1\tAb\tEins\t"
                       "300\t1\r\n",
                       "tomedesk: e.txt Zeile 1: der Kopfzeile fehlen die Spalten \u201EIhr Preis in "
                       "Euro\u201C (ohne sie hat kein Buch einen Preis auf den Seiten, und die "
                       "Statistik z\u00E4hlt \u201ESumme Euro\u201C 0.00, und die Kopfzeile kommt in "
                       "die Ausgabedatei, denn nur eine Zeile mit \u201EIhr Preis in Euro\u201C in "
                       "genau dieser Schreibung bleibt drau\u00DFen), \u201EID\u201C (ohne sie hat das "
                       "gelistete Buch keinen Bestell-Link; bookindx.htm zeigt dann nur die Bestell-Nr "
                       "ohne Link, booklink.lin einen Hinweis statt des Links). Abhilfe: in der "
                       "Kopfzeile der Tabelle jede dieser Spalten genau so nennen (oder anlegen und "
                       "f\u00FCllen) und erneut exportieren. [fehlende-spalte]\n",
                       "Bestell-Nr\tAutor\tTitel\tGewicht in g\tSparten-Nr.\r\n1\tAb\tEins\t"
                       "360\t1\r\n",
                       "   1. 1 Eins\r\n"},
        ExportHintCase{"Latin1Export",
                       kSettings,
                       "Bestell-Nr\tAutor\tTitel\tGewicht in g\tIhr Preis in Euro\tID\tSparten-Nr.\r\n"
                       "1\tAb\tG\xE4rten\t300\t5,00\t91\t1\r\n",
                       "tomedesk: e.txt Zeile 2: \u201EG\\xE4rten\u201C hat Bytes \u00FCber "
                       "127, die kein UTF-8 sind: die Datei ist als Windows-1252 (Latin-1) "
                       "gespeichert, und ihre Titel erscheinen im Terminal und auf einer "
                       "UTF-8-Webseite falsch. Abhilfe: iconv -f WINDOWS-1252 -t UTF-8 e.txt "
                       "> e-utf8.txt und dann e-utf8.txt in liste.txt eintragen, oder beim Speichern "
                       "den Zeichensatz \u201EUnicode (UTF-8)\u201C w\u00E4hlen. [kein-utf8]\n",
                       "1\tAb\tG\xE4rten\t360\t5,00\t1\r\n",
                       "   1. 1 G\xE4rten\r\n"},
        ExportHintCase{"Utf8ExportWithQuotesInAField",
                       kSettings,
                       "Bestell-Nr\tAutor\tTitel\tGewicht in g\tIhr Preis in Euro\tID\tSparten-Nr.\r\n"
                       "1\tAb\tG\u00E4rten\t300\t5,00\t91\t1\r\n",
                       "",
                       "1\tAb\tG\u00E4rten\t360\t5,00\t1\r\n",
                       "   1. 1 G\u00E4rten\r\n"},
        ExportHintCase{"SlipsInRowOrder",
                       kSettings,
                       "Bestell-Nr\tAutor\tTitel\tGewicht in g\tIhr Preis in Euro\tID\r\n1\t"
                       "Ab\t\"Ein \"A\"\"\t300\t5,00\t91\r\n2\tCd\tG\u00E4rten\t300\t5,00\t"
                       "\r\n3\tEf\tDrei\t300\t5,00\t93",
                       "tomedesk: e.txt Zeile 1: der Kopfzeile fehlt die Spalte \u201ESparten-Nr.\u201C "
                       "(ohne sie fehlen 2 gez\u00E4hlte B\u00FCcher in der Statistik unter "
                       "\u201EAnzahl Buecher\u201C bei \u201EAlle Buecher\u201C, denn dort "
                       "z\u00E4hlen die Felder dieser Spalte). Abhilfe: in der Kopfzeile der "
                       "Tabelle die Spalte genau so nennen (oder anlegen und f\u00FCllen) "
                       "und erneut exportieren. [fehlende-spalte]\ntomedesk: e.txt: 1 Feld "
                       "beginnt mit einem Anf\u00FChrungszeichen, steht aber nicht so in Anf\u00FChrungszeichen,"
                       " wie eine Tabelle sie setzt (eines am Ende, jedes dazwischen verdoppelt), "
                       "etwa \u201E\"Ein \"A\"\"\u201C (Zeile 2); ein solches Feld kommt mit "
                       "allen Anf\u00FChrungszeichen so, wie es steht, in die Ausgabedatei "
                       "und die Seiten. Abhilfe: die Zelle in der Tabelle berichtigen (etwa "
                       "\u201E\u2026\u201C statt der \u00E4u\u00DFeren Anf\u00FChrungszeichen "
                       "schreiben) und die Tabelle erneut als Text speichern. [texttrenner]\n"
                       "tomedesk: e.txt: 1 gelistetes Buch hat eine leere ID und darum keinen "
                       "Bestell-Link: Bestell-Nr. 2 (Zeile 3); bookindx.htm zeigt dann nur "
                       "die Bestell-Nr ohne Link, booklink.lin einen Hinweis statt des Links. "
                       "Abhilfe: die Buch-ID des Marktplatzes in die Spalte \u201EID\u201C "
                       "eintragen. [leere-id]\ntomedesk: e.txt Zeile 4: die letzte Zeile endet "
                       "ohne CR LF und wird darum weder gelistet noch in die Ausgabedatei "
                       "geschrieben. Abhilfe: printf '\\r\\n' >> e.txt [letzte-zeile]\n",
                       "1\tAb\t\"Ein \"A\"\"\t360\t5,00\t\n2\tCd\tG\u00E4rten\t360\t5,00\t"
                       "\n",
                       "   1. 1 \"Ein \"A\"\"\r\n   2. 2 G\u00E4rten\r\n"}),
    [](const testing::TestParamInfo<ExportHintCase>& info) { return info.param.name; });

}  // namespace
