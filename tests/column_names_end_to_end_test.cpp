// Whole runs over exports whose header names the columns otherwise than
// the program compares them: the exact hint with its rows and its cure,
// the upload file it tells of, and a second run over the export with the
// header mended as the cure says, which has no hint of that kind left and
// the upload file the seller meant. Rows are counted as a spreadsheet
// shows them: the header row is row 1.

#include <gtest/gtest.h>

#include <string>

#include "tests/end_to_end.h"
#include "tests/hint_fixtures.h"

namespace {

using e2e::RunIn;
using e2e::TempDir;
using e2e::WriteFile;

// One slip told as two whole runs: export_bytes, hints and upload belong to the run over the
// export as the seller wrote it, the three cured_ fields to the run over the mended one. The cases
// fill the fields by position, and six of the seven are strings, so swapping two of them still
// compiles and only shows up as failing comparisons.
struct ColumnNameCase {
  // Becomes the last part of the test's name, so it has to be unique in the list and made of ASCII
  // letters, digits and underscores, as GoogleTest demands.
  const char* name;
  std::string export_bytes;  // e.txt, the only export of the list
  // Compared byte for byte, so wording, order and the line end after each hint all count. The hint
  // that the cure is to remove must come first, because the test takes the first bracketed kind as
  // the one that has to vanish.
  std::string hints;         // standard error
  // With the columns recognised, the upload has no header row, no ID field and the weight times
  // 1.2: 300 becomes 360. In ColumnsNamedOtherwise neither the ID nor the weight column is known
  // by its name, so 91 and 300 pass through unchanged and the header goes along.
  std::string upload;        // 00001.txt
  // The whole export again, not a patch. The mending is not always in the header alone:
  // TitleQuotingThePriceHeading changes the title in row 3, and WeightColumnBeforeZustand moves
  // the weight values together with their heading.
  std::string cured_export;  // e.txt with its header mended as the hint says
  // A cure answers for its own kind of hint only, so others may stay: IdInSmallLetters still gets
  // its [leere-id] hint here, since renaming the column does not fill in the missing ID.
  std::string cured_hints;
  // Shows what the cure wins. In IdInSmallLetters, row 2 had seven fields, with an empty one
  // between 6,00 and 1; under the exact name "ID" that field goes too, and the row has six like
  // its neighbour.
  std::string cured_upload;
};

// GoogleTest calls this to show the parameter of a test; without it a failure would print the raw
// bytes of the struct. It is found by argument-dependent lookup, so it has to stay in the
// namespace of ColumnNameCase.
void PrintTo(const ColumnNameCase& c, std::ostream* out) { *out << c.name; }

// Each call lays out a folder of its own with settings, list and export, so the second run of a
// test can't pick up an upload file left by the first. The folder object ends with the call;
// callers work from the returned result alone and must not go back to the files.
e2e::RunResult RunOver(const std::string& export_bytes) {
  TempDir dir;
  WriteFile(dir.Path / "tomedesk.inp", hint_fixtures::kSettings);
  WriteFile(dir.Path / "liste.txt", "e.txt\r\n");
  WriteFile(dir.Path / "e.txt", export_bytes);
  return RunIn(dir.Path);
}

// Gathers the bracketed kinds of the hints in their order, each followed by a blank. The hints of
// IdInSmallLetters give "[gross-kleinschreibung] [leere-id] ". A " [" inside a hint's own wording
// would be taken for a kind as well.
std::string KindsOf(const std::string& hints) {
  std::string kinds;
  // The search goes on one past the last hit, or it would find the same " [" again without end.
  for (std::size_t open = hints.find(" ["); open != std::string::npos; open = hints.find(" [", open + 1)) {
    // open is the blank before the bracket, so the distance from it to "]" is just the length of
    // the kind with both brackets. With the blank at 40, "[leere-id]" fills 41 to 50, and 50 - 40
    // gives its 10 characters.
    kinds += hints.substr(open + 1, hints.find(']', open) - open) + " ";
  }
  return kinds;
}

// Holds no state of its own: what a test needs comes from its parameter and from the folders
// RunOver makes, so the cases can run in any order or singly.
class ColumnNameTest : public testing::TestWithParam<ColumnNameCase> {};

// Runs the program twice, over the export as written and over the mended one, and holds each run
// to its exact hints and upload file. The expectations are not fatal, so one failing case shows
// all that differs in both runs at once.
TEST_P(ColumnNameTest, TellsWhatTheNamesDoAndTheCureMendsIt) {
  const ColumnNameCase& c = GetParam();
  e2e::RunResult run = RunOver(c.export_bytes);
  // A hint is advice, not a failure: the run with the slip has to end with 0 just as the cured one
  // does.
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Errors, c.hints);
  EXPECT_EQ(run.Files.at("00001.txt"), c.upload);
  // The hints begin with "tomedesk: " and belong on standard error; this catches one that strays
  // into the console output as well.
  EXPECT_EQ(run.Console.find("tomedesk: "), std::string::npos);
  e2e::RunResult cured = RunOver(c.cured_export);
  EXPECT_EQ(cured.ExitCode, 0);
  EXPECT_EQ(cured.Errors, c.cured_hints);
  EXPECT_EQ(cured.Files.at("00001.txt"), c.cured_upload);
  // The kind told before is gone.
  std::string kind = KindsOf(c.hints).substr(0, KindsOf(c.hints).find(' '));
  // Only the first kind of the first run has to be gone. For IdInSmallLetters that is
  // "[gross-kleinschreibung]", while "[leere-id]" may stay. The kind is taken from the expected
  // hints, so each case needs at least one hint: an empty kind would be found in any text, and the
  // check would fail.
  EXPECT_EQ(KindsOf(cured.Errors).find(kind), std::string::npos) << kind;
}

// A case added here needs all seven fields, and the row numbers in its hints count the header:
// book 2 of IdInSmallLetters stands in "Zeile 3". The function at the end turns the name field
// into the test's name, as in
// HeaderNames/ColumnNameTest.TellsWhatTheNamesDoAndTheCureMendsIt/IdInSmallLetters, which can be
// given to a test filter.
INSTANTIATE_TEST_SUITE_P(
    HeaderNames, ColumnNameTest,
    testing::Values(
        // The price column in another letter case: its prices count, but the header row goes to the marketplace.
        ColumnNameCase{"PriceColumnInSmallLetters",
                       "Bestell-Nr\tAutor\tTitel\tGewicht in g\tihr Preis in Euro\tID\tSparten-Nr.\r\n"
                       "1\tAb\tEins\t300\t5,00\t91\t1\r\n",
                       "tomedesk: e.txt Zeile 1: die Kopfzeile kommt als erste Zeile in die Ausgabedatei, "
                       "denn die Preisspalte hei\u00DFt \u201Eihr Preis in Euro\u201C, und nur eine Zeile "
                       "mit \u201EIhr Preis in Euro\u201C in genau dieser Schreibung bleibt drau\u00DFen. "
                       "Abhilfe: die Spalte in der Kopfzeile der Tabelle \u201EIhr Preis in Euro\u201C "
                       "nennen und erneut exportieren. [kopfzeile-hochgeladen]\n",
                       "Bestell-Nr\tAutor\tTitel\tGewicht in g\tihr Preis in Euro\tSparten-Nr.\r\n"
                       "1\tAb\tEins\t360\t5,00\t1\r\n",
                       "Bestell-Nr\tAutor\tTitel\tGewicht in g\tIhr Preis in Euro\tID\tSparten-Nr.\r\n"
                       "1\tAb\tEins\t300\t5,00\t91\t1\r\n",
                       "",
                       "1\tAb\tEins\t360\t5,00\t1\r\n"},
        // A title quoting the price heading: its row is taken for a header and left out.
        ColumnNameCase{"TitleQuotingThePriceHeading",
                       "Bestell-Nr\tAutor\tTitel\tGewicht in g\tIhr Preis in Euro\tID\tSparten-Nr.\r\n"
                       "1\tAb\tEins\t300\t5,00\t91\t1\r\n2\tCd\tWas hei\u00DFt \u201EIhr Preis in "
                       "Euro\u201C?\t300\t6,00\t92\t1\r\n",
                       "tomedesk: e.txt: Zeile 3 enth\u00E4lt den Text \u201EIhr Preis in Euro\u201C und "
                       "kommt darum nicht in die Ausgabedatei, denn eine Zeile mit ihm gilt als Kopfzeile. "
                       "Abhilfe: den Text in der Tabelle anders schreiben (etwa \u201Eihr Preis in "
                       "Euro\u201C mit kleinem i) und erneut exportieren. [preisname-in-zeile]\n",
                       "1\tAb\tEins\t360\t5,00\t1\r\n",
                       "Bestell-Nr\tAutor\tTitel\tGewicht in g\tIhr Preis in Euro\tID\tSparten-Nr.\r\n"
                       "1\tAb\tEins\t300\t5,00\t91\t1\r\n2\tCd\tWas hei\u00DFt \u201Eihr Preis in "
                       "Euro\u201C?\t300\t6,00\t92\t1\r\n",
                       "",
                       "1\tAb\tEins\t360\t5,00\t1\r\n2\tCd\tWas hei\u00DFt \u201Eihr Preis in "
                       "Euro\u201C?\t360\t6,00\t1\r\n"},
        // "id": an empty ID keeps its field, one more than the other rows have; the empty ID itself has its own hint.
        ColumnNameCase{"IdInSmallLetters",
                       "Bestell-Nr\tAutor\tTitel\tGewicht in g\tIhr Preis in Euro\tid\tSparten-Nr.\r\n"
                       "1\tAb\tEins\t300\t5,00\t91\t1\r\n2\tCd\tZwei\t300\t6,00\t\t1\r\n",
                       "tomedesk: e.txt Zeile 1: die Spalte \u201Eid\u201C z\u00E4hlt als \u201EID\u201C, "
                       "doch nur \u201EID\u201C in genau dieser Schreibung nimmt auch ein leeres Feld aus "
                       "der Zeile; so beh\u00E4lt Zeile 3 in der Ausgabedatei ein leeres Feld und damit ein "
                       "Feld mehr als die \u00FCbrigen Zeilen. Abhilfe: die Spalte in der Kopfzeile der "
                       "Tabelle \u201EID\u201C nennen und erneut exportieren. [gross-kleinschreibung]\n"
                       "tomedesk: e.txt: 1 gelistetes Buch hat eine leere ID und darum keinen Bestell-Link: "
                       "Bestell-Nr. 2 (Zeile 3); bookindx.htm zeigt dann nur die Bestell-Nr ohne Link, "
                       "booklink.lin einen Hinweis statt des Links. Abhilfe: die Buch-ID des Marktplatzes "
                       "in die Spalte \u201EID\u201C eintragen. [leere-id]\n",
                       "1\tAb\tEins\t360\t5,00\t1\r\n2\tCd\tZwei\t360\t6,00\t\t1\r\n",
                       "Bestell-Nr\tAutor\tTitel\tGewicht in g\tIhr Preis in Euro\tID\tSparten-Nr.\r\n"
                       "1\tAb\tEins\t300\t5,00\t91\t1\r\n2\tCd\tZwei\t300\t6,00\t\t1\r\n",
                       "tomedesk: e.txt: 1 gelistetes Buch hat eine leere ID und darum keinen Bestell-Link: "
                       "Bestell-Nr. 2 (Zeile 3); bookindx.htm zeigt dann nur die Bestell-Nr ohne Link, "
                       "booklink.lin einen Hinweis statt des Links. Abhilfe: die Buch-ID des Marktplatzes "
                       "in die Spalte \u201EID\u201C eintragen. [leere-id]\n",
                       "1\tAb\tEins\t360\t5,00\t1\r\n2\tCd\tZwei\t360\t6,00\t1\r\n"},
        // "gewicht in g": the weight written in Zustand does not reach the empty weight field.
        ColumnNameCase{"WeightInSmallLetters",
                       "Bestell-Nr\tAutor\tTitel\tZustand\tgewicht in g\tIhr Preis in "
                       "Euro\tID\tSparten-Nr.\r\n1\tAb\tEins\t2 - 350 g\t\t5,00\t91\t1\r\n",
                       "tomedesk: e.txt Zeile 1: die Spalte \u201Egewicht in g\u201C z\u00E4hlt als "
                       "\u201EGewicht in g\u201C, doch nur \u201EGewicht in g\u201C in genau dieser "
                       "Schreibung nimmt in ein leeres Feld das Gewicht aus \u201EZustand\u201C oder "
                       "\u201EFormat\u201C; so bleibt das Gewicht in Zeile 2 in der Ausgabedatei leer, und "
                       "booklink.lin nennt keins. Abhilfe: die Spalte in der Kopfzeile der Tabelle "
                       "\u201EGewicht in g\u201C nennen und erneut exportieren. [gross-kleinschreibung]\n",
                       "1\tAb\tEins\t2\t\t5,00\t1\r\n",
                       "Bestell-Nr\tAutor\tTitel\tZustand\tGewicht in g\tIhr Preis in "
                       "Euro\tID\tSparten-Nr.\r\n1\tAb\tEins\t2 - 350 g\t\t5,00\t91\t1\r\n",
                       "",
                       "1\tAb\tEins\t2\t420\t5,00\t1\r\n"},
        // The weight column before Zustand: the empty weight field is filled before Zustand gives the weight.
        ColumnNameCase{"WeightColumnBeforeZustand",
                       "Bestell-Nr\tAutor\tTitel\tGewicht in g\tZustand\tIhr Preis in "
                       "Euro\tID\tSparten-Nr.\r\n1\tAb\tEins\t\t2 - 350 g\t5,00\t91\t1\r\n"
                       "2\tCd\tZwei\t200\t3\t6,00\t92\t1\r\n",
                       "tomedesk: e.txt: die Spalte \u201EGewicht in g\u201C steht vor der Spalte "
                       "\u201EZustand\u201C, darum kommt das Gewicht aus \u201EZustand\u201C nicht in sie, "
                       "und Zeile 2 wird mit Gewicht 0 hochgeladen (booklink.lin: \u201EGewicht: 0 "
                       "g\u201C). Abhilfe: in der Tabelle die Spalte \u201EGewicht in g\u201C hinter die "
                       "Spalte \u201EZustand\u201C stellen (oder das Gewicht in sie eintragen) und erneut "
                       "exportieren. [gewicht-vor-zustand]\n",
                       "1\tAb\tEins\t0\t2\t5,00\t1\r\n2\tCd\tZwei\t240\t3\t6,00\t1\r\n",
                       "Bestell-Nr\tAutor\tTitel\tZustand\tGewicht in g\tIhr Preis in "
                       "Euro\tID\tSparten-Nr.\r\n1\tAb\tEins\t2 - 350 g\t\t5,00\t91\t1\r\n"
                       "2\tCd\tZwei\t3\t200\t6,00\t92\t1\r\n",
                       "",
                       "1\tAb\tEins\t2\t420\t5,00\t1\r\n2\tCd\tZwei\t3\t240\t6,00\t1\r\n"},
        // A header of the names a seller writes: every missing column in the first run, each with the name meant.
        ColumnNameCase{"ColumnsNamedOtherwise",
                       "Bestellnummer\tAutor\tTitel\tGewicht\tPreis\tBuch-ID\tSparte\r\n"
                       "1\tAb\tEins\t300\t5,00\t91\t1\r\n2\tCd\tZwei\t300\t6,00\t92\t1\r\n",
                       "tomedesk: e.txt Zeile 1: der Kopfzeile fehlen die Spalten \u201EBestell-Nr\u201C "
                       "(gemeint ist wohl \u201EBestellnummer\u201C; ohne sie wird keine Zeile gelistet; "
                       "Zeilen 2, 3 haben Titel oder Autor, aber keine Bestellnummer; die Zeilen 2, 3 kommen aber "
                       "trotzdem in die Ausgabedatei), \u201EGewicht in "
                       "g\u201C (gemeint ist wohl \u201EGewicht\u201C; ohne sie bekommt die Ausgabedatei "
                       "kein Gewicht), \u201EIhr Preis in Euro\u201C (gemeint ist wohl \u201EPreis\u201C; "
                       "ohne sie hat kein Buch einen Preis auf den Seiten, und die Statistik z\u00E4hlt "
                       "\u201ESumme Euro\u201C 0.00, und die Kopfzeile kommt in die Ausgabedatei, denn nur "
                       "eine Zeile mit \u201EIhr Preis in Euro\u201C in genau dieser Schreibung bleibt "
                       "drau\u00DFen), \u201EID\u201C (gemeint ist wohl \u201EBuch-ID\u201C; ohne sie hat "
                       "kein gelistetes Buch einen Bestell-Link; bookindx.htm zeigt dann nur die Bestell-Nr "
                       "ohne Link, booklink.lin einen Hinweis statt des Links), \u201ESparten-Nr.\u201C "
                       "(gemeint ist wohl \u201ESparte\u201C; ohne sie z\u00E4hlt die Statistik unter "
                       "\u201EAnzahl Buecher\u201C bei \u201EAlle Buecher\u201C kein Buch, denn dort "
                       "z\u00E4hlen die Felder dieser Spalte). Abhilfe: in der Kopfzeile der Tabelle jede "
                       "dieser Spalten genau so nennen (oder anlegen und f\u00FCllen) und erneut "
                       "exportieren. [fehlende-spalte]\n",
                       "Bestellnummer\tAutor\tTitel\tGewicht\tPreis\tBuch-ID\tSparte\r\n"
                       "1\tAb\tEins\t300\t5,00\t91\t1\r\n2\tCd\tZwei\t300\t6,00\t92\t1\r\n",
                       "Bestell-Nr\tAutor\tTitel\tGewicht in g\tIhr Preis in Euro\tID\tSparten-Nr.\r\n"
                       "1\tAb\tEins\t300\t5,00\t91\t1\r\n2\tCd\tZwei\t300\t6,00\t92\t1\r\n",
                       "",
                       "1\tAb\tEins\t360\t5,00\t1\r\n2\tCd\tZwei\t360\t6,00\t1\r\n"}),
    [](const testing::TestParamInfo<ColumnNameCase>& info) { return info.param.name; });

}  // namespace
