/*
 * Runs hint selection from hand-made run notes to finished German sentences and compares each
 * sentence byte for byte. Small builders call the same kind of note functions a run would call, in
 * the order of a conversion: settings and list, export start, header row, data rows, export end.
 * Three tables of cases hold a setup, a style and the expected line, and Expect runs each setup on
 * fresh notes and searches the chosen hints for that line. Export hints are chosen inside the
 * setup, at the export's end, while the others are chosen afterwards by ChooseHints from the notes
 * and the looked-up surroundings. Two further tests compare waiting exports with exports handled
 * at once, and require a case for each table entry that has a kind.
 */
#include "driver/hint_choice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "conversion/conversion_sites.h"
#include "driver/driver_sites.h"
#include "driver/hints.h"
#include "pages/page_sites.h"
#include "statistics/statistics_sites.h"

// From the facts as the parts of a run note them to the exact line of each
// hint: every entry of the table with a kind, in each of its forms.

namespace {

// The second member switches to the wording of a check, which tells what a run would do ("würde
// übergangen") in place of what it did ("wird übergangen").
constexpr HintStyle kLinux{SystemKind::kLinux, false};
// The system decides which cure a sentence offers: a shell command such as unix2dos under Linux,
// steps in an editor or the Explorer under Windows. It also decides whether the reader is sent to
// "man tomedesk" or to "tomedesk --help".
constexpr HintStyle kWindows{SystemKind::kWindows, false};
// A check told on Linux, so a check case differs from its kLinux twin in the mood of the verbs
// alone. Compare unknown-key with unknown-key-check, whose setups are the same.
constexpr HintStyle kCheck{SystemKind::kLinux, true};

using Setup = void (*)(RunNotes&, HintSurroundings&, const HintStyle&);

// One row of a case table. Set fills notes and surroundings, Style goes both to Set and to
// ChooseHints, and Expect compares the outcome with Line, Hints and Ids. The members are filled by
// position, so a new member belongs at the end or each row in the three tables shifts.
struct HintCase {
  const char* Name;
  // EveryHintHasACase reads this list too: an entry counts as covered when some case names it
  // here, and Expect then holds the claim against the text of Line. A sentence put together from
  // pieces names each piece, as missing-columns does with eight. The list is empty in a case that
  // expects no hint.
  std::vector<HintId> Ids;  // the entries the line is made of
  HintStyle Style;
  // A plain function pointer, so the lambdas in the tables must not capture anything. Whatever a
  // setup needs has to come in through its three parameters or be a constant of the namespace.
  Setup Set;
  // Compared whole, punctuation and the kind in brackets included. When a setup yields several
  // hints, the others are not compared; their presence shows in Hints alone.
  std::string Line;       // one of the hints of the run
  // Stays 1 unless a case says otherwise, which makes a surplus hint a failure too. A case that
  // proves silence sets 0 and leaves Line empty, as windows-1252-export does.
  std::size_t Hints = 1;  // how many hints the run gives
};

// A run whose settings and list were read, with the export herbst.txt on
// line 1 of liste.txt.
void ReadSettingsAndList(RunNotes& n, int settings_lines = 2) {
  // Without this mark the settings file counts as missing or empty: the settings-missing cases
  // leave the notes untouched and get exactly that hint.
  n.SettingsRead = true;
  // The number of lines matters twice. It sets the line number a later note gets: after two lines,
  // "zustnad=2" is reported in Zeile 3. It also decides whether user= is there at all, since just
  // the first line is datei= and the rest are user=4711; passing 1 gives settings without a user
  // ID, as no-user-id needs.
  for (int i = 0; i < settings_lines; ++i) NoteLineRead(n.Settings, i == 0 ? "datei=liste.txt" : "user=4711");
  // Repeats by hand what datei= in the first settings line says, because noting a line as read
  // does not set the name here. Cases about odd list names overwrite it after this call.
  n.ListName = "liste.txt";
}

// The opening shared by nearly all export cases. It leaves the notes at the point where the export
// is open and no row has been read, so Header must come next and the data rows after it.
void Start(RunNotes& n) {
  ReadSettingsAndList(n);
  // Has to come before NoteExportStart, which gets n.List.Lines as the line that names the export;
  // only after this call does that count stand at 1.
  NoteLineRead(n.List, "herbst.txt");
  // The 10 is the length of "herbst.txt" in bytes. Cases with another name pass their own length,
  // such as 12 for the Windows-1252 name that has one byte for its umlaut.
  NoteExportStart(n, "herbst.txt", 10, n.List.Lines);
}

// A CR LF row end of the row the byte loop numbers row_number.
void CrLf(RunNotes& n, float row_number) {
  // A separator is noted together with the byte before it, and that pair tells a CR LF from a bare
  // LF or a doubled CR. The 'x' stands for the last byte of some field; any byte other than CR or
  // LF would do here.
  NoteSeparator(n, 'x', '\r', row_number);
  // The CR passed as the previous byte makes this LF a proper row end. Passing 'x' here would
  // describe a bare LF, which BareLineFeed does on purpose.
  NoteSeparator(n, '\r', '\n', row_number);
}

// Looks for the exact spelling anywhere in the line, not for a column of that name. So "IHR PREIS
// IN EURO" is not found and such a header goes to the upload file, while a title "Ihr Preis in
// Euro: 12" is found and keeps its data row out of it.
bool HoldsPriceHeading(std::string_view line) { return line.find("Ihr Preis in Euro") != std::string_view::npos; }

// The header row, ended by CR LF; it goes to the upload file unless it
// names the price column exactly.
void Header(RunNotes& n, std::vector<std::string> names) {
  // Built by hand in place of parsing a header line, so a case can give names with stray blanks or
  // quotation marks exactly as they should be seen.
  ColumnTable columns;
  std::string line;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Columns are numbered from 1, so the first name lands at index 1 and index 0 stays unused.
    // With kFullHeader, "Gewicht in g" is the fourth name and sits at index 4, the number the
    // failure scenes use for it.
    columns.Names[i + 1] = names[i];
    // The role comes from the production function, so a case with "Id" or "gewicht in g" depends
    // on how RoleOfColumn treats the spelling, and names it does not recognise reach the hints as
    // such.
    columns.Roles[i + 1] = RoleOfColumn(names[i]);
    // Each name is followed by a TAB, the last one too, which is also how the data lines of Book
    // end.
    line += names[i] + "\t";
  }
  // The header is row 0 for the byte loop, though hints call it Zeile 1. Data row 2 is therefore
  // row number 1, a shift that Row computes.
  CrLf(n, 0);
  // The count is passed beside the table because the table alone does not say how many of its
  // places were filled from this header.
  NoteHeaderRow(n.Export, columns, static_cast<std::int64_t>(names.size()));
  NoteRowEnd(n.Export);
  // Decides both notes below, always with opposite values for uploaded and heading: the header is
  // kept out of the upload file exactly when its line holds the price heading.
  bool heading = HoldsPriceHeading(line);
  // Row 1 here, counted as in the hints, not 0 as in the separators above. The two empty texts are
  // the weights, which a header does not have.
  NoteRowWritten(n.Export, 1, !heading, "", "");
  NoteUploadFate(n.Export, 1, !heading, heading, line, "", "");
}

// The header that by itself gives no hint: it names seven columns in their exact spelling and
// holds the price heading, so it is not uploaded. Cases built on it can expect a single hint from
// what they add, and utf8-export expects none at all. Changing a name here would add hints to many
// cases at once.
const std::vector<std::string> kFullHeader = {"Bestell-Nr", "Autor", "Titel", "Gewicht in g", "Ihr Preis in Euro",
                                              "ID", "Sparten-Nr."};

// A data row as the book step and the row end note it.
struct Book {
  // The defaults describe a row that gives no hint: listed, uploaded, with weight, price and ID. A
  // case names only what differs, by designated initialisers, which C++ wants in the order of
  // declaration: Number before Author, Counted before WithoutId.
  std::string Number = "1001", Title = "Die Blechtrommel", Author = "Grass";
  // False means that the book step did not list the row. Row then tells the reason through the
  // order number: an empty one leads to leere-bestell-nr, a filled one to kein-gewicht.
  bool Counted = true;
  // Both describe the price or sale of a counted row and go to NoteCountedRow; with Counted false,
  // Row does not use them.
  bool Sold = false, PriceEmpty = false;
  // These reach NoteListedBook and have no effect on a row that is not counted. WithoutUser
  // belongs to settings that lack user=, WithoutId to an empty ID field.
  bool WithoutId = false, WithoutUser = false;
  // The weight that was read and the weight that goes to the upload file. They are independent
  // texts here and nothing is calculated: a case about 30 g must itself say "36" for 1.2 times 30,
  // and an empty or "0" UploadWeight stands for a weight that did not arrive.
  std::string Weight = "350", UploadWeight = "350";
  // The whole row with a TAB after each field, in the order of kFullHeader. It is not derived from
  // the members above: changing Title leaves it as it is, so a case whose hint looks at the text
  // of the row has to give Line as well.
  std::string Line = "1001\tGrass\tDie Blechtrommel\t350\t12,00\t7\t12\t";
};

// Plays one row in the order of the conversion: the CR, the book step that the CR sets off, the
// LF, the row end, then what was written. Notes about a single field, such as
// NotePriceWithoutComma or NoteGramsCut, must be made before this call, because they belong to the
// row that is ended next.
void Row(RunNotes& n, std::int64_t row, const Book& b = {}) {
  // The byte loop counts from 0 and the hints from 1, so row 2 gets the number 1. The separator
  // and row-end notes take this number; the book and upload notes take row itself.
  auto row_number = static_cast<float>(row - 1);
  NoteSeparator(n, 'x', '\r', row_number);
  if (b.Counted) {
    // Counting precedes listing, and both get the order number, which the price and ID hints
    // quote, as in "Bestell-Nr. 1002".
    NoteCountedRow(n, row, b.Number, b.Sold, b.PriceEmpty);
    NoteListedBook(n, row, b.Number, b.WithoutId, b.WithoutUser);
  } else {
    // The last argument says whether the row has a title or an author. It lets a hint speak of
    // rows that look like books: missing-columns reports "Zeilen 2, 3 haben Titel oder Autor, aber
    // keine Bestellnummer" from rows that have a title and no author.
    NoteRowNotCounted(n.Export, row, b.Number, !b.Title.empty() || !b.Author.empty());
  }
  // Comes after the book step, since a listed row is taken at its CR, one byte before its LF. That
  // is why a row ending in a bare LF is not listed at all.
  NoteSeparator(n, '\r', '\n', row_number);
  // Here the text of the row is handed over together with its number. The one-argument form of
  // NoteRowEnd, used for the header and for broken rows, gives neither.
  NoteRowEnd(n.Export, b.Line, row_number);
  // Mirrors the upload rule named in the hints: an author is needed and the price heading must not
  // be in the row. The order number plays no part, so a row with an empty one is not listed and
  // yet uploaded, which is what empty-order-number tells the user.
  bool uploaded = !b.Author.empty() && !HoldsPriceHeading(b.Line);
  NoteRowWritten(n.Export, row, uploaded, b.Weight, b.UploadWeight);
  // Gets the same verdict as the note above plus the two facts behind it, the heading and the
  // line, so that a row kept out because of its text can be told from one kept out for lack of an
  // author.
  NoteUploadFate(n.Export, static_cast<float>(row), uploaded, HoldsPriceHeading(b.Line), b.Line, b.Weight,
                 b.UploadWeight);
}

// The export's hints chosen at once, as if its notes were the last to wait.
void ChooseAtExportEnd(RunNotes& n, const std::string& disk_name, const HintStyle& style) {
  // Moves the export's notes to those that wait, with the name that commands will use. Nothing has
  // to be chosen at this point; that depends on how many exports wait already.
  WaitForExportHints(n, disk_name, style);
  // Chooses at once for whatever still waits, so that n.ExportHints is filled when the setup
  // returns and ChooseHints can pick the hints up.
  ChooseWaitingExportHints(n, style);
}

// Every byte read, the last row ended by its LF; the export's hints are
// chosen as the run chooses them, with the name as it stands on disk.
void End(RunNotes& n, const HintStyle& style, const std::string& disk_name = "herbst.txt") {
  // Counts the LFs noted so far, so a case with broken row ends does not have to state its number
  // of rows. A header and row 2 give 2.
  std::int64_t rows = n.Export.LineEnds.LineFeeds;
  // Says that two rows, for example, were ended, that the file ended with them, and that the loop
  // would stand at row 3 with no CR and no other byte read of it. UnendedRow passes the opposite
  // flags for a file that breaks off inside a row.
  NoteExportEnd(n, rows, true, rows + 1, false, false);
  ChooseAtExportEnd(n, disk_name, style);
}

// Records the three things a failure hint is chosen from: the error number, what was being done,
// and the place in the program. The scene, meaning file, row and column, must be set apart from
// this; the order of the two does not matter here.
void Fail(RunNotes& n, int number, Operation operation, Site site) { n.Failure = RunFailure{number, operation, site}; }

// The scene of a failure while the list line names herbst.txt.
void AtListedExport(RunNotes& n, std::string name = "herbst.txt") {
  // Two settings lines, so that the scene agrees with a settings file that was read normally and
  // the failure is the one thing wrong.
  ReadSettingsAndList(n);
  // The name is also noted as a list line, so its content can give a hint of its own. A name with
  // an LF in it makes the list hold a line with a bare LF, and such a case expects two hints.
  NoteLineRead(n.List, name);
  n.Scene.SettingsLines = n.Settings.Lines;
  n.Scene.ListLines = n.List.Lines;
  // Must be read before the move below, which leaves name with no dependable content. The length
  // is kept apart from the text because a very long name is held only in part: name-too-long sets
  // 5000 for a text of 4097 bytes.
  n.Scene.ExportNameBytes = static_cast<std::int64_t>(name.size());
  n.Scene.ExportName = std::move(name);
  // The upload file that belongs to the first export. Failures at an upload site name it first and
  // the list line or export row second, as in "die Ausgabedatei 00001.txt zu liste.txt Zeile 1".
  n.Scene.UploadName = "00001.txt";
}

// The scene of a failure in row 3 of herbst.txt, at the weight column.
void InRows(RunNotes& n, std::string field = "350") {
  // Keeps the list scene underneath, so one setup serves failures that are told by export row as
  // well as those told by file name.
  AtListedExport(n);
  // Once an export has started, a hint can say "herbst.txt Zeile 3" where the cases that stop at
  // AtListedExport say "liste.txt Zeile 1: „herbst.txt“".
  NoteExportStart(n, "herbst.txt", 10, n.List.Lines);
  // Already the number the user sees: the expected lines say Zeile 3, with no shift by one.
  n.Scene.Row = 3;
  // The column last completed or being evaluated. Whether a hint names it depends on the site: a
  // number read from the field gives "Spalte 4 (Gewicht in g)", a failed read of a byte gives the
  // row alone, and a field still growing gives the next column, 5, without a name.
  n.Scene.Column = 4;
  n.Scene.ColumnName = "Gewicht in g";
  // Copied before the next line moves field away. Weight and Field start out equal;
  // upload-weight-out-of-range later gives Weight a text of its own and leaves the field empty.
  n.Scene.Weight = field;
  n.Scene.Field = std::move(field);
  // What has been read of row 3 before the weight column, with its TABs. Cases about the start of
  // the row replace it, because there the number is read across the TABs.
  n.Scene.Line = "1001\tGrass\tDie Blechtrommel\t";
}

// The same in the size column.
void InSize(RunNotes& n, std::string field) {
  // Weight receives the size text too, through InRows; the size cases are decided by their sites
  // and by Field.
  InRows(n, std::move(field));
  // Overrides the weight column that InRows has set, so these two lines must follow the call.
  n.Scene.Column = 8;
  n.Scene.ColumnName = "Format";
}

// An orderly directory in which no lookup found anything remarkable: the facts about the names
// keep their defaults, and a case sets just the one its failure is about. FolderGone stays false.
HintSurroundings Surroundings() {
  HintSurroundings around;
  // Appears word for word in the expected lines as the folder of the settings, the list and the
  // lock.
  around.Folder = "/daten";
  // Used when a name begins with "~/": the hint writes the path out with this folder in front, as
  // home-folder expects.
  around.Home = "/home/anna";
  return around;
}

std::vector<std::string> Chosen(const HintCase& c) {
  // Fresh notes and surroundings for each case, so no case sees what an earlier one noted and the
  // rows of a table can be moved freely.
  RunNotes notes;
  HintSurroundings around = Surroundings();
  // The style goes in here as well, because End and ChooseAtExportEnd render export hints during
  // the setup. If another style were used than in the call below, the export hints and the rest
  // would be told for different systems.
  c.Set(notes, around, c.Style);
  // Adds the hints of settings, list, prices and failure to those already chosen for the exports,
  // and returns finished lines, program name and kind included.
  return ChooseHints(notes, around, c.Style);
}

// The longest text of a sentence outside its places and selects: what any
// line made from it holds.
std::string LongestFixedText(std::string_view sentence) {
  // run collects the stretch of fixed text being read, longest the best one so far. For
  // "ab{x}cdef" the "{" closes "ab", "cdef" is collected up to the end, and the result is "cdef".
  std::string longest, run;
  int depth = 0;
  for (char c : sentence) {
    // Raised before the test for fixed text, so the opening brace is not taken as text. Counting
    // the depth, in place of a yes or no, keeps the inner braces of a select from ending it too
    // early.
    if (c == '{') ++depth;
    if (depth == 0) run.push_back(c);
    // The first character inside braces closes the stretch before them. On the following ones run
    // is already empty and nothing happens.
    if ((c == '{' || depth > 0) && !run.empty()) {
      // A strict comparison, so of two stretches of equal length the first is kept.
      if (run.size() > longest.size()) longest = run;
      run.clear();
    }
    // Lowered after the test for fixed text, which keeps the closing brace itself out of the next
    // stretch.
    if (c == '}') --depth;
  }
  // Text after the last brace, or a sentence with no braces at all, is still in run at this point
  // and would be lost without this last comparison.
  if (run.size() > longest.size()) longest = run;
  return longest;
}

// Ties an entry of the table to an expected line without rendering it again. It guards the Ids of
// a case: naming an entry whose wording is not in the line makes Expect fail, so coverage cannot
// be claimed by a wrong id.
bool HoldsEntry(const std::string& line, HintId id) {
  const HintEntry& entry = EntryOf(id);
  // A part of the sentence is enough because the places are filled with values in the line. An
  // entry made up of places alone would give an empty text, which is found in any line.
  return line.find(LongestFixedText(entry.Text)) != std::string::npos;
}

void Expect(const std::vector<HintCase>& cases) {
  for (const HintCase& c : cases) {
    // The count is read before and after each case and the two are compared, so it need not start
    // at 0 and places left open by an earlier case are not charged to a later one.
    std::int64_t unfilled = UnfilledPlaceCount();
    std::vector<std::string> chosen = Chosen(c);
    // Every place that a chosen sentence names has its value.
    EXPECT_EQ(UnfilledPlaceCount(), unfilled) << c.Name;
    // Reports and goes on, so a wrong number of hints still leaves the comparison of the text
    // below to show which hint came out.
    EXPECT_EQ(chosen.size(), c.Hints) << c.Name;
    // Covers the cases that expect silence, and also protects the message below, where back() on
    // an empty vector would be undefined.
    if (chosen.empty()) continue;
    // Looks for the line anywhere among the hints, so a case does not fix their order. On failure
    // the last hint is printed, which for a case with one hint is the line that differs.
    EXPECT_NE(std::find(chosen.begin(), chosen.end(), c.Line), chosen.end()) << c.Name << ": " << chosen.back();
    // Tests the expected line, not the chosen one: it holds the table of cases together with the
    // table of hints even when the comparison above has failed.
    for (HintId id : c.Ids) EXPECT_TRUE(HoldsEntry(c.Line, id)) << c.Name << ": " << static_cast<int>(id);
  }
}

// ---------------------------------------------------------------------------
// The settings file and the list file.

// A point among comma prices (a text cell), a whole number (a cell without
// a number format), an empty price, and a sold book's price field, which
// is no price.
void MixedPrices(RunNotes& n, HintSurroundings&, const HintStyle& style) {
  // Five books give three hints: one for the price with a point, one for the whole number and one
  // for the empty price. Two cases share this setup and each looks for one of the three lines.
  Start(n);
  Header(n, kFullHeader);
  // Has an ordinary comma price, by having no price noted against it. It is the comma among the
  // prices that makes "7.5" a single odd cell and not a sign of an English table, as it is in
  // prices-with-point.
  Row(n, 2);
  // Belongs to the row played next, so the hint quotes "7.5" together with order number 1002.
  NotePriceWithoutComma(n.Export, "7.5");
  Row(n, 3, {.Number = "1002"});
  // No point and no comma: told apart from "7.5", since a cell format can cure a number but not a
  // text.
  NotePriceWithoutComma(n.Export, "8");
  Row(n, 4, {.Number = "1003"});
  // An empty price is no price without a comma; it is carried by PriceEmpty alone and gets the
  // hint of kind preis-leer with order number 1004.
  Row(n, 5, {.Number = "1004", .PriceEmpty = true});
  // The price step notes the word it found where a price should be. That the count stays at three
  // hints shows that a sold row's word is left out of the price hints.
  NotePriceWithoutComma(n.Export, "verkauft");
  Row(n, 6, {.Number = "1005", .Sold = true});
  End(n, style);
}

// Twelve list lines that name a page file.
void TwelvePageFileLines(RunNotes& n, HintSurroundings&, const HintStyle&) {
  ReadSettingsAndList(n);
  // Twelve lines yield eleven hints: the first ten are told one by one, and a last one says that 2
  // more follow.
  for (int i = 0; i < 12; ++i) {
    NoteLineRead(n.List, "BOOKINDX.HTM");
    // The line is kept as the user wrote it, in capitals, with the page file it stands for beside
    // it. The hint needs both: „BOOKINDX.HTM“ ist die Seitendatei bookindx.htm.
    NoteLine(n.PageFileExports, n.List.Lines, "BOOKINDX.HTM", "bookindx.htm", kWhole);
  }
}

// Cases whose facts come from tomedesk.inp, the list file and the prices of the whole run. Most of
// them note lines directly, with no export; the price cases play one export to its end because
// their hints are chosen from all exports together.
const std::vector<HintCase> kSettingsAndListCases = {
    {"line-feed-lines", {HintId::kLineFeedLines}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       ReadSettingsAndList(n, 1);
       // Noted as one line although it reads like two: the LF does not end it. Counting it as two
       // lines would give line numbers the user would not find in a reader that splits at CR LF.
       NoteLineRead(n.Settings, "user=4711\nzustand=2");
       NoteLineRead(n.Settings, "gross=http://bilder.de/\n");
     },
     "tomedesk: tomedesk.inp hat in Zeile 2 und 1 weiteren LF-Zeilenenden ohne CR; ein LF allein beendet "
     "keine Zeile, was danach steht, gehört noch zu dieser Zeile. Abhilfe: unix2dos -F tomedesk.inp (oder "
     "im Editor CR LF als Zeilenende wählen). [lf-zeilenenden]"},
    {"line-feed-lines-list", {HintId::kLineFeedLines}, kLinux,
     [](RunNotes& n, HintSurroundings& around, const HintStyle&) {
       ReadSettingsAndList(n);
       NoteLineRead(n.List, "herbst.txt");
       NoteLineRead(n.List, "winter.txt\nfruehling.txt");
       // The file is called liste.txt in the settings and Liste.txt on disk. The sentence keeps
       // the user's spelling, while the command must use the spelling on disk, or it would find no
       // file where names are case-sensitive.
       around.List.Path = "Liste.txt";
     },
     "tomedesk: liste.txt hat in Zeile 2 LF-Zeilenenden ohne CR; ein LF allein beendet keine Zeile, was "
     "danach steht, gehört noch zu dieser Zeile. Abhilfe: unix2dos -F Liste.txt (oder im Editor CR LF als "
     "Zeilenende wählen). [lf-zeilenenden]"},
    {"line-feed-lines-untypable", {HintId::kLineFeedLines}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       ReadSettingsAndList(n);
       // The byte is shown as \x81 in the sentence, and the command gives way to words, because a
       // name with such a byte cannot be typed from a printed line.
       n.ListName = "li\x81ste.txt";
       NoteLineRead(n.List, "herbst.txt");
       NoteLineRead(n.List, "winter.txt\nfruehling.txt");
     },
     "tomedesk: li\\x81ste.txt hat in Zeile 2 LF-Zeilenenden ohne CR; ein LF allein beendet keine Zeile, "
     "was danach steht, gehört noch zu dieser Zeile. Abhilfe: unix2dos -F mit dem Namen der Datei (er "
     "lässt sich nicht eintippen; benennen Sie die Datei erst um) (oder im Editor CR LF als Zeilenende "
     "wählen). [lf-zeilenenden]"},
    {"line-feed-lines-windows", {HintId::kLineFeedLines}, kWindows,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       ReadSettingsAndList(n, 1);
       NoteLineRead(n.Settings, "user=4711\nzustand=2");
     },
     "tomedesk: tomedesk.inp hat in Zeile 2 LF-Zeilenenden ohne CR; ein LF allein beendet keine Zeile, "
     "was danach steht, gehört noch zu dieser Zeile. Abhilfe: die Zeile im Editor löschen und neu "
     "schreiben; der Windows-Editor schreibt CR LF. [lf-zeilenenden]"},
    {"unknown-key", {HintId::kUnknownKey}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       ReadSettingsAndList(n);
       NoteLineRead(n.Settings, "zustnad=2");
       // n.Settings.Lines must be read after the line was noted, which gives 3 here. The whole
       // line is quoted in the hint, and the key alone is what the guess "zustand=" is made from.
       NoteLine(n.UnknownKeys, n.Settings.Lines, "zustnad=2", "zustnad");
     },
     "tomedesk: tomedesk.inp Zeile 3: „zustnad=2“ wird übergangen: der Schlüssel „zustnad“ ist unbekannt; "
     "gemeint ist wohl „zustand=“. [unbekannter-schluessel]"},
    {"unknown-key-check", {HintId::kUnknownKey}, kCheck,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       ReadSettingsAndList(n);
       NoteLineRead(n.Settings, "zustnad=2");
       NoteLine(n.UnknownKeys, n.Settings.Lines, "zustnad=2", "zustnad");
     },
     "tomedesk: tomedesk.inp Zeile 3: „zustnad=2“ würde übergangen: der Schlüssel „zustnad“ ist "
     "unbekannt; gemeint ist wohl „zustand=“. [unbekannter-schluessel]"},
    {"blank-before-equals", {HintId::kBlankBeforeEquals}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       n.SettingsRead = true;
       NoteLineRead(n.Settings, "user =4711");
       // The key keeps its trailing blank. That blank is what makes it unknown, and with it cut
       // off here the hint could not tell "user " from a key that is really wrong.
       NoteLine(n.UnknownKeys, n.Settings.Lines, "user =4711", "user ");
     },
     "tomedesk: tomedesk.inp Zeile 1: „user =4711“ wird übergangen: Leerzeichen oder Tabs vor dem = "
     "machen den Schlüssel unbekannt; gemeint ist wohl „user=“. [unbekannter-schluessel]"},
    {"unknown-key-no-guess", {HintId::kUnknownKeyNoGuess}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       n.SettingsRead = true;
       NoteLineRead(n.Settings, "farbe=rot");
       // No known key is close to "farbe", so the sentence lists the known ones in place of a
       // guess. Compare unknown-key, where "zustnad" leads to one suggestion.
       NoteLine(n.UnknownKeys, n.Settings.Lines, "farbe=rot", "farbe");
     },
     "tomedesk: tomedesk.inp Zeile 1: „farbe=rot“ wird übergangen: der Schlüssel „farbe“ ist unbekannt; "
     "bekannt sind datei, zustand, gross, klein, user und hinweise-aus. [unbekannter-schluessel]"},
    {"unknown-hint-kinds", {HintId::kUnknownHintKind}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       n.SettingsRead = true;
       NoteLineRead(n.Settings, "datei=liste.txt");
       // Four names in one line, and just two of them are reported. "leere-id" is a kind, and
       // "Fehler" is accepted without being in the list of kinds the sentence prints; "leere-ids"
       // and "xy" are left over.
       NoteLineRead(n.Settings, "hinweise-aus=leere-ids,leere-id,Fehler,xy");
       // Noted in lower case, so "Fehler" in the file arrives as "fehler".
       n.SilencedKinds = {"leere-ids", "leere-id", "fehler", "xy"};
       // Runs in step with the names above, one line number for each. Both lists must have the
       // same length, or a name would lose its line.
       n.SilencedKindLines = {2, 2, 2, 2};
     },
     "tomedesk: tomedesk.inp Zeile 2: hinweise-aus= nennt „leere-ids“, „xy“, Arten, die kein Hinweis hat, und "
     "schaltet so nichts aus; es gibt lf-zeilenenden, unbekannter-schluessel, hinweise-aus, bild-ohne-http, keine-user-id, "
     "fehlende-datei, fehlender-export, seitendatei-als-export, zeilenenden, keine-spalte, "
     "leerzeichen-im-namen, leere-bestell-nr, kein-gewicht, leere-id, texttrenner, "
     "zeilenumbruch-in-zelle, codepage-850, kein-utf8, utf-16, letzte-zeile, preis-ohne-komma, "
     "kopfzeile-hochgeladen, preisname-in-zeile, gross-kleinschreibung, gewicht-vor-zustand, "
     "fehlende-spalte, preis-leer, gramm-ohne-leerzeichen, gewicht-0, verkauft-mit-zusatz, "
     "zustand-kein-code, zustand-strich, zustand-zeichen. "
     "[hinweise-aus]"},
    {"more-unknown-keys", {HintId::kMoreUnknownKeys}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       n.SettingsRead = true;
       // Two more than the ten that are told singly, so the closing line speaks of 2 further ones
       // and eleven hints come out in all.
       for (int i = 0; i < 12; ++i) {
         NoteLineRead(n.Settings, "farbe=rot");
         NoteLine(n.UnknownKeys, n.Settings.Lines, "farbe=rot", "farbe");
       }
     },
     "tomedesk: tomedesk.inp hat 2 weitere Zeilen mit unbekanntem Schlüssel. [unbekannter-schluessel]", 11},
    // gross= and klein= keep their dropped line by hand in the settings reader.
    {"dropped-large", {HintId::kDroppedLarge}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       ReadSettingsAndList(n);
       n.DroppedLarge = NotedLine{3, "gross=https://bilder.de/gross", "", 29, {}};
     },
     "tomedesk: tomedesk.inp Zeile 3: „gross=https://bilder.de/gross“ beginnt nicht mit http:// und wird "
     "verworfen, damit fehlt jeder Link auf die großen Bilder; tragen Sie bei gross= eine Adresse ein, "
     "die mit http:// beginnt (https:// nimmt das Programm nicht an). [bild-ohne-http]"},
    {"dropped-small-check", {HintId::kDroppedSmall}, kCheck,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       ReadSettingsAndList(n);
       n.DroppedSmall = NotedLine{4, "klein=bilder.de/klein", "", 21, {}};
     },
     "tomedesk: tomedesk.inp Zeile 4: „klein=bilder.de/klein“ beginnt nicht mit http:// und würde "
     "verworfen, damit fehlt jedes Vorschaubild mit der Spalte Thumb in booklink.lin; tragen Sie bei "
     "klein= eine Adresse ein, die mit http:// beginnt (https:// nimmt das Programm nicht an). "
     "[bild-ohne-http]"},
    {"no-user-id", {HintId::kNoUserId}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       // One settings line leaves out user=. The flag in the next line must agree with this, since
       // the notes take it as given and do not look into the settings again.
       ReadSettingsAndList(n, 1);
       // Rows 2 to 4 are three listed books, and the sentence counts them: "bei jedem der 3
       // gelisteten Bücher". The repeated order number shows that books are counted, not different
       // numbers.
       for (int row = 2; row <= 4; ++row) NoteListedBook(n, row, "1001", false, true);
     },
     "tomedesk: tomedesk.inp setzt kein user=: in booklink.lin steht darum bei jedem der 3 gelisteten "
     "Bücher „Keine User-ID in tomedesk.inp angegeben (User=)“ statt des Bestell-Links, und die "
     "Bestell-Links in bookindx.htm sind ohne User-ID. Abhilfe: user= mit Ihrer Benutzer-ID beim "
     "Marktplatz in tomedesk.inp eintragen. [keine-user-id]"},
    {"no-user-id-check", {HintId::kNoUserId}, kCheck,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       ReadSettingsAndList(n, 1);
       // A single book switches the sentence to the singular, "beim gelisteten Buch", and the
       // check style to "stünde" and "wären".
       NoteListedBook(n, 2, "1001", false, true);
     },
     "tomedesk: tomedesk.inp setzt kein user=: in booklink.lin stünde darum beim gelisteten Buch „Keine "
     "User-ID in tomedesk.inp angegeben (User=)“ statt des Bestell-Links, und die Bestell-Links in "
     "bookindx.htm wären ohne User-ID. Abhilfe: user= mit Ihrer Benutzer-ID beim Marktplatz in "
     "tomedesk.inp eintragen. [keine-user-id]"},
    {"settings-missing", {HintId::kSettingsMissing}, kLinux, [](RunNotes&, HintSurroundings&, const HintStyle&) {},
     "tomedesk: tomedesk.inp fehlte oder war leer; jetzt liegt eine leere tomedesk.inp in /daten. Starten "
     "Sie tomedesk im Ordner Ihrer Einstellungen, oder tragen Sie dort mindestens datei= mit dem Namen "
     "Ihrer Listendatei ein (siehe man tomedesk). [fehlende-datei]"},
    {"settings-missing-check", {HintId::kSettingsMissing}, kCheck,
     [](RunNotes&, HintSurroundings&, const HintStyle&) {},
     "tomedesk: tomedesk.inp fehlt oder ist leer in /daten; ein Lauf legt sie leer an und endet mit "
     "„Stop!“. Starten Sie tomedesk im Ordner Ihrer Einstellungen, oder tragen Sie dort mindestens datei= "
     "mit dem Namen Ihrer Listendatei ein (siehe man tomedesk). [fehlende-datei]"},
    {"settings-missing-windows", {HintId::kSettingsMissing}, kWindows,
     [](RunNotes&, HintSurroundings&, const HintStyle&) {},
     "tomedesk: tomedesk.inp fehlte oder war leer; jetzt liegt eine leere tomedesk.inp in /daten. Starten "
     "Sie tomedesk im Ordner Ihrer Einstellungen, oder tragen Sie dort mindestens datei= mit dem Namen "
     "Ihrer Listendatei ein (siehe tomedesk --help). [fehlende-datei]"},
    {"settings-dangling-link", {HintId::kSettingsDanglingLink}, kLinux,
     [](RunNotes&, HintSurroundings& around, const HintStyle&) {
       // The settings are still noted as not read; the lookup at the end of the run is what turns
       // "fehlte oder war leer" into the truth about the link. The wording differs in one more
       // way: nothing was created, because the file was left alone.
       around.Settings.Nature = NameNature::kDanglingLink;
       around.Settings.LinkTarget = "/media/stick/tomedesk.inp";
     },
     "tomedesk: tomedesk.inp ist ein symbolischer Link in /daten auf „/media/stick/tomedesk.inp“, das es "
     "nicht gibt; darum gilt die Datei als fehlend, und nichts wurde angelegt. Legen Sie die Datei an, "
     "auf die er zeigt, oder ersetzen Sie den Link durch die Datei selbst. Starten Sie tomedesk im Ordner "
     "Ihrer Einstellungen, oder tragen Sie dort mindestens datei= mit dem Namen Ihrer Listendatei ein "
     "(siehe man tomedesk). [fehlende-datei]"},
    {"settings-dangling-link-windows", {HintId::kSettingsDanglingLink}, kWindows,
     [](RunNotes&, HintSurroundings& around, const HintStyle&) {
       around.Settings.Nature = NameNature::kDanglingLink;
       // The target is quoted as it was looked up, with the separators of its own system; the
       // folder before it still comes from the surroundings.
       around.Settings.LinkTarget = "E:\\tomedesk.inp";
     },
     "tomedesk: tomedesk.inp ist ein symbolischer Link in /daten auf „E:\\tomedesk.inp“, das es nicht "
     "gibt; darum gilt die Datei als fehlend, und nichts wurde angelegt. Legen Sie die Datei an, auf die "
     "er zeigt, oder ersetzen Sie den Link durch die Datei selbst. Starten Sie tomedesk im Ordner Ihrer "
     "Einstellungen, oder tragen Sie dort mindestens datei= mit dem Namen Ihrer Listendatei ein (siehe "
     "tomedesk --help). [fehlende-datei]"},
    {"settings-device", {HintId::kSettingsDevice}, kLinux,
     [](RunNotes&, HintSurroundings& around, const HintStyle&) { around.Settings.Nature = NameNature::kDevice; },
     "tomedesk: tomedesk.inp in /daten ist keine Datei, sondern ein Gerät oder eine Pipe, und liest sich "
     "leer; ersetzen Sie es durch eine Datei. Starten Sie tomedesk im Ordner Ihrer Einstellungen, oder "
     "tragen Sie dort mindestens datei= mit dem Namen Ihrer Listendatei ein (siehe man tomedesk). "
     "[fehlende-datei]"},
    {"settings-pipe-windows", {HintId::kSettingsDevice}, kWindows,
     [](RunNotes&, HintSurroundings& around, const HintStyle&) { around.Settings.Nature = NameNature::kOther; },
     "tomedesk: tomedesk.inp in /daten ist keine Datei, sondern ein Gerät oder eine Pipe, und liest sich "
     "leer; ersetzen Sie es durch eine Datei. Starten Sie tomedesk im Ordner Ihrer Einstellungen, oder "
     "tragen Sie dort mindestens datei= mit dem Namen Ihrer Listendatei ein (siehe tomedesk --help). "
     "[fehlende-datei]"},
    // The empty list left behind lies in the folder that really holds it.
    {"list-missing", {HintId::kListMissing}, kLinux,
     [](RunNotes& n, HintSurroundings& around, const HintStyle&) {
       ReadSettingsAndList(n);
       // A name with a folder part, so the folder that holds the file is not the current
       // directory.
       n.ListName = "lager/liste.txt";
       // This mark, not the lack of noted list lines, is what asks for the hint about the list;
       // each list case here sets it and the lookup then decides between the variants.
       n.ListLeftEmpty = true;
       around.List.Nature = NameNature::kFile;
       // The sentence takes this folder, /daten/lager, and not /daten from the surroundings, where
       // the user would look in vain.
       around.List.Folder = "/daten/lager";
     },
     "tomedesk: die Listendatei lager/liste.txt (aus datei= in tomedesk.inp) fehlte oder war leer und "
     "liegt jetzt leer in /daten/lager; tragen Sie dort die Namen der Exportdateien ein, einen je Zeile, "
     "mit CR LF am Zeilenende. [fehlende-datei]"},
    {"list-missing-check", {HintId::kListMissing}, kCheck,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       ReadSettingsAndList(n);
       // No lookup result is set, so the sentence falls back to the current directory, /daten. In
       // a check the file has not been created, and the text says what a run would do.
       n.ListLeftEmpty = true;
     },
     "tomedesk: die Listendatei liste.txt (aus datei= in tomedesk.inp) fehlt oder ist leer in /daten; ein "
     "Lauf legt sie leer an und endet mit „Stop!“; tragen Sie dort die Namen der Exportdateien ein, einen "
     "je Zeile, mit CR LF am Zeilenende. [fehlende-datei]"},
    {"list-dangling-link", {HintId::kListDanglingLink}, kLinux,
     [](RunNotes& n, HintSurroundings& around, const HintStyle&) {
       ReadSettingsAndList(n);
       n.ListLeftEmpty = true;
       // As with the settings, the nature of the name outranks the plain "fehlte oder war leer",
       // since creating a list is no cure while the name is a link to nothing.
       around.List.Nature = NameNature::kDanglingLink;
       around.List.LinkTarget = "/media/stick/liste.txt";
     },
     "tomedesk: die Listendatei liste.txt (aus datei= in tomedesk.inp) ist ein symbolischer Link in "
     "/daten auf „/media/stick/liste.txt“, das es nicht gibt; darum gilt die Datei als fehlend, und "
     "nichts wurde angelegt. Legen Sie die Datei an, auf die er zeigt, oder ersetzen Sie den Link durch "
     "die Datei selbst; tragen Sie dort die Namen der Exportdateien ein, einen je Zeile, mit CR LF am "
     "Zeilenende. [fehlende-datei]"},
    {"list-device", {HintId::kListDevice}, kLinux,
     [](RunNotes& n, HintSurroundings& around, const HintStyle&) {
       ReadSettingsAndList(n);
       n.ListLeftEmpty = true;
       // A pipe here; the list uses the same sentence for it as for a device, since either one
       // reads as empty and cannot hold the list.
       around.List.Nature = NameNature::kOther;
     },
     "tomedesk: die Listendatei liste.txt (aus datei= in tomedesk.inp) in /daten ist keine Datei, sondern "
     "ein Gerät oder eine Pipe, und liest sich leer; ersetzen Sie es durch eine Datei; tragen Sie dort "
     "die Namen der Exportdateien ein, einen je Zeile, mit CR LF am Zeilenende. [fehlende-datei]"},
    {"skipped-export", {HintId::kSkippedExport}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       ReadSettingsAndList(n);
       NoteLineRead(n.List, "herbst.txt");
       // The facts passed last are empty, which means the lookup found no link behind the name, so
       // the ordinary sentence about a missing or empty export is chosen.
       NoteLine(n.SkippedExports, n.List.Lines, "herbst.txt", {}, kWhole, -1, {});
     },
     "tomedesk: liste.txt Zeile 1: „herbst.txt“ fehlt oder ist leer und wird übergangen (eine leere Datei "
     "dieses Namens wird gelöscht); prüfen Sie Namen und Ordner. [fehlender-export]"},
    {"skipped-export-check", {HintId::kSkippedExport}, kCheck,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       ReadSettingsAndList(n);
       NoteLineRead(n.List, "herbst.txt");
       NoteLine(n.SkippedExports, n.List.Lines, "herbst.txt", {}, kWhole, -1, {});
     },
     "tomedesk: liste.txt Zeile 1: „herbst.txt“ fehlt oder ist leer und würde übergangen (eine leere "
     "Datei dieses Namens würde gelöscht); prüfen Sie Namen und Ordner. [fehlender-export]"},
    {"skipped-export-dangling-link", {HintId::kSkippedExportDanglingLink}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       ReadSettingsAndList(n);
       NoteLineRead(n.List, "herbst.txt");
       // The lookup result travels with the noted line, not in the surroundings: each skipped
       // export has its own, and the surroundings have room for a single export.
       NameFacts facts;
       facts.Nature = NameNature::kDanglingLink;
       facts.LinkTarget = "/media/stick/herbst.txt";
       // With these facts the sentence says that the entry is passed over and not deleted, where
       // the plain case warns that an empty file of that name is deleted.
       NoteLine(n.SkippedExports, n.List.Lines, "herbst.txt", {}, kWhole, -1, facts);
     },
     "tomedesk: liste.txt Zeile 1: „herbst.txt“ ist ein symbolischer Link auf „/media/stick/herbst.txt“, "
     "das es nicht gibt (etwa auf einem Datenträger, der nicht eingehängt ist); er wird übergangen und "
     "nicht gelöscht. Hängen Sie den Datenträger ein oder berichtigen Sie den Link. [fehlender-export]"},
    {"more-skipped-exports", {HintId::kMoreSkippedExports}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       ReadSettingsAndList(n);
       // Thirteen skipped lines give ten single hints and one that speaks of 3 more, eleven in
       // all.
       for (int i = 0; i < 13; ++i) {
         NoteLineRead(n.List, "herbst.txt");
         NoteLine(n.SkippedExports, n.List.Lines, "herbst.txt", {}, kWhole, -1, {});
       }
     },
     "tomedesk: liste.txt nennt 3 weitere Exportdateien, die fehlen oder leer sind und übergangen werden. "
     "[fehlender-export]", 11},
    {"page-file-export", {HintId::kPageFileAsExport}, kCheck, TwelvePageFileLines,
     "tomedesk: liste.txt Zeile 1: „BOOKINDX.HTM“ ist die Seitendatei bookindx.htm: tomedesk leert sie zu "
     "Beginn jedes Laufs, bevor es die Liste liest, und schreibt sie neu; eine Tabelle, die unter diesem "
     "Namen gespeichert war, wäre verloren, und statt ihrer würde der Anfang der Seite umgewandelt. "
     "Speichern Sie die Tabelle unter einem anderen Namen und tragen Sie diesen in liste.txt ein. "
     "[seitendatei-als-export]", 11},
    {"more-page-file-exports", {HintId::kMorePageFileExports}, kLinux, TwelvePageFileLines,
     "tomedesk: liste.txt nennt 2 weitere Male bookindx.htm oder booklink.lin als Exportdatei. "
     "[seitendatei-als-export]", 11},
    // Whether a settings or list file is UTF-16 is looked up at the end of
    // the run from its first bytes.
    {"prices-without-comma", {HintId::kPricesWithoutComma}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       Start(n);
       Header(n, kFullHeader);
       // Noted before Row 2, so it is tied to order number 1001. Row 3 gets no such note and
       // counts as a price with a comma, which keeps the sentence about the English table away.
       NotePriceWithoutComma(n.Export, "12");
       Row(n, 2);
       Row(n, 3, {.Number = "1002"});
       End(n, style);
     },
     "tomedesk: 1 Preis ohne Komma zählt als 9999.99 in der Statistik und in booklink.lin: Bestell-Nr. "
     "1001 (herbst.txt). Eine Zelle ohne Zahlenformat speichert ein eingetipptes 12,00 als 12. Abhilfe: "
     "die Spalte „Ihr Preis in Euro“ als Zahl mit zwei Nachkommastellen formatieren (in LibreOffice Calc: "
     "Format, Zellen, Zahlen, Kategorie Dezimalzahl, Nachkommastellen 2; in Excel: Zellen formatieren, Zahl, "
     "Dezimalstellen 2), die Preise mit Komma eintippen und beim Speichern „Zellinhalte wie angezeigt "
     "speichern“ angekreuzt lassen. [preis-ohne-komma]"},
    {"prices-with-point", {HintId::kPricesWithPoint}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       Start(n);
       Header(n, kFullHeader);
       // Both prices carry a point and no price has a comma. That combination is read as a table
       // saved under English settings, so the cure concerns the language and not the single cells.
       NotePriceWithoutComma(n.Export, "12.50");
       Row(n, 2);
       // The second price makes the sentence plural and lets it count: "2 haben einen
       // Dezimalpunkt". The example quoted is still the first, 12.50.
       NotePriceWithoutComma(n.Export, "8.00");
       Row(n, 3, {.Number = "1002"});
       End(n, style);
     },
     "tomedesk: 2 Preise ohne Komma zählen als 9999.99 in der Statistik und in booklink.lin: Bestell-Nr. "
     "1001 (herbst.txt), 1002 (herbst.txt). Kein Preis hat ein Komma, aber 2 haben einen Dezimalpunkt "
     "(etwa „12.50“): die Tabelle wurde unter einer englischen Spracheinstellung gespeichert. Abhilfe: in "
     "LibreOffice Calc die Spalte „Ihr Preis in Euro“ unter Format, Zellen, Zahlen als Kategorie Dezimalzahl mit "
     "Nachkommastellen 2 und der Sprache „Deutsch (Deutschland)“ formatieren (oder unter Extras, "
     "Optionen, Spracheinstellungen, Sprachen das Gebietsschema „Deutsch (Deutschland)“ wählen und die "
     "Spalte mit zwei Nachkommastellen formatieren) und beim Speichern „Zellinhalte wie angezeigt "
     "speichern“ angekreuzt lassen. [preis-ohne-komma]"},
    {"prices-point-among-commas", {HintId::kPricesPointAmongCommas}, kLinux, MixedPrices,
     "tomedesk: 1 Preis mit Dezimalpunkt statt Komma zählt als 9999.99 in der Statistik und in booklink.lin: "
     "Bestell-Nr. 1002 (herbst.txt), etwa „7.5“; die übrigen Preise haben ein Komma. Eine solche Zelle ist "
     "Text, den kein Zahlenformat ändert. Abhilfe: den Preis mit Komma neu eintippen (etwa 7,50). "
     "[preis-ohne-komma]",
     3},
    {"prices-empty", {HintId::kPricesEmpty}, kLinux, MixedPrices,
     "tomedesk: 1 gelistetes Buch hat keinen Preis: Bestell-Nr. 1004 (herbst.txt); es kommt ohne Preis in die "
     "Ausgabedatei, booklink.lin zeigt keinen, und die Statistik zählt es mit 0.00 Euro. Abhilfe: den Preis mit "
     "Komma in die Spalte „Ihr Preis in Euro“ eintragen, etwa 12,50. [preis-leer]",
     3},
    {"prices-with-point-windows", {HintId::kPricesWithPoint}, kWindows,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       Start(n);
       Header(n, kFullHeader);
       // One price alone with a point is enough for the same conclusion, because no other price
       // has a comma. The wording changes to "einer hat einen", and the cure to the regional
       // settings of Windows.
       NotePriceWithoutComma(n.Export, "12.50");
       Row(n, 2);
       End(n, style);
     },
     "tomedesk: 1 Preis ohne Komma zählt als 9999.99 in der Statistik und in booklink.lin: Bestell-Nr. "
     "1001 (herbst.txt). Kein Preis hat ein Komma, aber einer hat einen Dezimalpunkt (etwa „12.50“): die "
     "Tabelle wurde unter einer englischen Spracheinstellung gespeichert. Abhilfe: in den "
     "Windows-Einstellungen unter Zeit und Sprache, Region das regionale Format „Deutsch (Deutschland)“ "
     "wählen (oder in Excel unter Datei, Optionen, Erweitert „Trennzeichen vom Betriebssystem übernehmen“ "
     "abwählen und als Dezimaltrennzeichen ein Komma eintragen), dann die Spalte „Ihr Preis in Euro“ als "
     "Zahl mit 2 Dezimalstellen formatieren (Zellen formatieren, Zahl) und neu speichern; in LibreOffice "
     "Calc: Format, Zellen, Zahlen, Kategorie Dezimalzahl, Nachkommastellen 2, Sprache „Deutsch (Deutschland)“. "
     "[preis-ohne-komma]"},
};

// ---------------------------------------------------------------------------
// The hints of an export converted to its end.

// Row 3 of four ends with CR CR LF.
void DoubleCarriageReturn(RunNotes& n) {
  Start(n);
  Header(n, kFullHeader);
  Row(n, 2);
  // Written out by hand because Row would end the row after one CR. The row number is 2 for the
  // third row, counted from 0.
  NoteSeparator(n, 'x', '\r', 2);
  // The first CR sets off the book step, and the second one does so again for the same row: the
  // book is counted and listed twice. The sentence about doubled books rests on this pair of
  // calls.
  NoteCountedRow(n, 3, "1002", false, false);
  NoteListedBook(n, 3, "1002", false, false);
  // A CR after a CR is what tells this case from a line break inside a cell, where a field follows
  // the CR.
  NoteSeparator(n, '\r', '\r', 2);
  NoteCountedRow(n, 3, "1002", false, false);
  NoteListedBook(n, 3, "1002", false, false);
  // Only this LF ends the row, so the row count goes up by one although two CRs were noted.
  NoteSeparator(n, '\r', '\n', 2);
  NoteRowEnd(n.Export);
  // An ordinary row afterwards, which shows that one bad row end is reported for row 3 alone.
  Row(n, 4, {.Number = "1003"});
}

// Row 2 ends with LF alone; its last field runs into the order number of row 3.
void BareLineFeed(RunNotes& n) {
  Start(n);
  Header(n, kFullHeader);
  // No CR before the LF and so no book step: row 2 is ended without being counted, listed or noted
  // as written.
  NoteSeparator(n, 'x', '\n', 1);
  NoteRowEnd(n.Export);
  // The number 71002 is what the run reads when the end of row 2 and the beginning of row 3 have
  // grown together. The hint quotes it so that the user can find the strange number on the pages.
  Row(n, 3, {.Number = "71002"});
}

// The last row, 3, ends with LF alone: no book step follows it.
void LastLineFeedBare(RunNotes& n) {
  Start(n);
  Header(n, kFullHeader);
  Row(n, 2);
  // The bare LF sits in row 3, the last one. With nothing after it there is no merged order number
  // to quote, and the case gets an entry of its own.
  NoteSeparator(n, 'x', '\n', 2);
  NoteRowEnd(n.Export);
}

// The export ends before the CR LF of its last row: row 3 after a whole
// row, or row 2 with its CR read.
void UnendedRow(RunNotes& n, const HintStyle& style, const std::string& disk_name, bool carriage_return) {
  Start(n);
  Header(n, kFullHeader);
  // With a CR, row 2 itself is the broken one and no whole data row comes before it. Without a CR,
  // row 2 is complete and the broken one is row 3, of which no separator has been noted.
  if (carriage_return) {
    NoteSeparator(n, 'x', '\r', 1);
  } else {
    Row(n, 2);
  }
  // The number of the broken row as the hint shows it: 2 after the header alone, 3 after the
  // header and one book.
  std::int64_t last = carriage_return ? 2 : 3;
  // One row fewer was ended than were begun, and the last flag says that something of the broken
  // row was read. End cannot be used here, since it reports that the last row was closed.
  NoteExportEnd(n, last - 1, false, last, carriage_return, true);
  // The disk name reaches the printf command in the hint, which has to append to the real file; a
  // wrong spelling would create a second one.
  ChooseAtExportEnd(n, disk_name, style);
}

// Row 2 of a Windows-1252, code page 850 or other export: the title's
// bytes above 127.
constexpr FileCoding kUtf8Coding{CodePage::kUtf8, CodePage::kWindows1252, false};
// A UTF-8 export with a few bytes outside UTF-8, as the judgment of its
// whole text tells.
constexpr FileCoding kUtf8WithStrays{CodePage::kUtf8, CodePage::kWindows1252, false, true};
// Serves an export that needs no hint and also the list file in name-of-a-windows-1252-list, where
// the coding decides how a name is shown.
constexpr FileCoding kWindows1252Coding{CodePage::kWindows1252, CodePage::kWindows1252, false};
// The one coding here that leads to a hint by itself, codepage-850. The stray bytes inside UTF-8
// are carried by a flag of the coding, not by a code page.
constexpr FileCoding kCp850Coding{CodePage::kCp850, CodePage::kCp850, false};

// An export of the coding given, whose one book has that title.
void ExportInCoding(RunNotes& n, const FileCoding& coding, const std::string& title) {
  Start(n);
  // Noted ahead of the header and the rows, so that each row is noted with the coding already in
  // place.
  NoteExportCoding(n.Export, coding);
  Header(n, kFullHeader);
  // Title and Line have to change together. For a counted row, Row passes on the line and not the
  // title, so setting the title alone would leave the special bytes out of the notes.
  Row(n, 2, {.Title = title, .Line = "1001\tGrass\t" + title + "\t350\t12,00\t7\t12\t"});
}

// Cases played from the start of an export to its end, one export each. The hints come from the
// notes of that export, and the name given to End stands for the lookup on disk, which matters
// just where the cure is a command.
const std::vector<HintCase> kExportCases = {
    // The command names the export as it stands on disk.
    {"bare-line-feeds", {HintId::kBareLineFeeds}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       BareLineFeed(n);
       // Closes the notes after three LFs, one of them bare. The header, row 2 and row 3 are all
       // counted as ended, so nothing is said about an unfinished last row.
       End(n, style);
     },
     "tomedesk: herbst.txt Zeile 2 endet mit LF ohne CR: eine solche Zeile wird nicht gelistet und läuft "
     "in die nächste hinein, deren Bestell-Nr. dann etwa 71002 lautet. Abhilfe: unix2dos -F herbst.txt "
     "[zeilenenden]"},
    {"bare-line-feeds-untypable", {HintId::kBareLineFeeds}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       BareLineFeed(n);
       // A control character in the name on disk. The sentence goes on calling the file
       // herbst.txt, as the list does, while the command is replaced by the advice to rename the
       // file first.
       End(n, style, "herbst\x1b.txt");
     },
     "tomedesk: herbst.txt Zeile 2 endet mit LF ohne CR: eine solche Zeile wird nicht gelistet und läuft "
     "in die nächste hinein, deren Bestell-Nr. dann etwa 71002 lautet. Abhilfe: unix2dos -F mit dem Namen "
     "der Datei (er lässt sich nicht eintippen; benennen Sie die Datei erst um). [zeilenenden]"},
    {"bare-line-feeds-windows", {HintId::kBareLineFeeds}, kWindows,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       BareLineFeed(n);
       // The notes equal those of the Linux case; just the cure differs, from a command to saving
       // the table again.
       End(n, style);
     },
     "tomedesk: herbst.txt Zeile 2 endet mit LF ohne CR: eine solche Zeile wird nicht gelistet und läuft "
     "in die nächste hinein, deren Bestell-Nr. dann etwa 71002 lautet. Abhilfe: die Tabelle unter Windows "
     "erneut als Text speichern; LibreOffice Calc und Excel schreiben dort CR LF. [zeilenenden]"},
    {"bare-line-feeds-no-number", {HintId::kBareLineFeedsNoNumber}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       LastLineFeedBare(n);
       // Row 4 runs on from row 3 and is no counted row: no order number results.
       NoteSeparator(n, 'x', '\r', 3);
       // Row 4 ends properly and gives neither NoteCountedRow nor NoteListedBook, so no order
       // number follows the bare LF. The sentence then stops after "läuft in die nächste hinein".
       NoteSeparator(n, '\r', '\n', 3);
       NoteRowEnd(n.Export);
       End(n, style);
     },
     "tomedesk: herbst.txt Zeile 3 endet mit LF ohne CR: eine solche Zeile wird nicht gelistet und läuft "
     "in die nächste hinein. Abhilfe: unix2dos -F herbst.txt [zeilenenden]"},
    {"last-row-bare-line-feed", {HintId::kLastRowBareLineFeed}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       LastLineFeedBare(n);
       // The LF of row 3 is the last one noted, which is how the bare LF is recognised as that of
       // the last row. The consequence told is another one: the row reaches the upload file
       // without its last field.
       End(n, style);
     },
     "tomedesk: herbst.txt Zeile 3: die letzte Zeile endet mit LF ohne CR: sie wird nicht gelistet und ohne ihr "
     "letztes Feld und ohne CR in die Ausgabedatei geschrieben. Abhilfe: unix2dos -F herbst.txt [zeilenenden]"},
    {"last-row-bare-line-feed-untypable", {HintId::kLastRowBareLineFeed}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       LastLineFeedBare(n);
       // The same substitution of words for a command as in bare-line-feeds-untypable, needed
       // again because this sentence is an entry of its own.
       End(n, style, "herbst\x1b.txt");
     },
     "tomedesk: herbst.txt Zeile 3: die letzte Zeile endet mit LF ohne CR: sie wird nicht gelistet und ohne ihr "
     "letztes Feld und ohne CR in die Ausgabedatei geschrieben. Abhilfe: unix2dos -F mit dem Namen der Datei (er "
     "lässt sich nicht eintippen; benennen Sie die Datei erst um). [zeilenenden]"},
    {"last-row-bare-line-feed-windows", {HintId::kLastRowBareLineFeed}, kWindows,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       LastLineFeedBare(n);
       End(n, style);
     },
     "tomedesk: herbst.txt Zeile 3: die letzte Zeile endet mit LF ohne CR: sie wird nicht gelistet und ohne ihr "
     "letztes Feld und ohne CR in die Ausgabedatei geschrieben. Abhilfe: die Tabelle unter Windows erneut als "
     "Text speichern; LibreOffice Calc und Excel schreiben dort CR LF. [zeilenenden]"},
    {"double-carriage-returns", {HintId::kDoubleCarriageReturns}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       DoubleCarriageReturn(n);
       // The cure takes two steps, dos2unix and then unix2dos, and the name on disk must go into
       // both; the sentence holds it twice.
       End(n, style);
     },
     "tomedesk: herbst.txt Zeile 3 endet mit CR CR LF: jedes Buch einer solchen Zeile wird zweimal "
     "gelistet und gezählt. Abhilfe: dos2unix -F herbst.txt && unix2dos -F herbst.txt [zeilenenden]"},
    {"double-carriage-returns-untypable", {HintId::kDoubleCarriageReturns}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       DoubleCarriageReturn(n);
       // Here the two commands and their order have to be put into words, since neither can be
       // printed with the name.
       End(n, style, "herbst\x1b.txt");
     },
     "tomedesk: herbst.txt Zeile 3 endet mit CR CR LF: jedes Buch einer solchen Zeile wird zweimal "
     "gelistet und gezählt. Abhilfe: dos2unix -F und dann unix2dos -F mit dem Namen der Datei (er lässt "
     "sich nicht eintippen; benennen Sie die Datei erst um). [zeilenenden]"},
    {"double-carriage-returns-windows", {HintId::kDoubleCarriageReturns}, kWindows,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       DoubleCarriageReturn(n);
       End(n, style);
     },
     "tomedesk: herbst.txt Zeile 3 endet mit CR CR LF: jedes Buch einer solchen Zeile wird zweimal "
     "gelistet und gezählt. Abhilfe: die Tabelle unter Windows erneut als Text speichern; LibreOffice "
     "Calc und Excel schreiben dort CR LF. [zeilenenden]"},
    // A line break inside a cell: a CR that a field follows.
    {"bare-carriage-returns", {HintId::kBareCarriageReturns}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       Start(n);
       Header(n, kFullHeader);
       // A CR that does not yet end the row. Up to this point it looks like the start of a CR LF.
       NoteSeparator(n, 'x', '\r', 1);
       // A field beginning directly after a CR settles that the CR stood alone. The same row then
       // goes on and ends normally in Row, so the row number is 1 both here and there.
       NoteFieldStart(n, '\r', 1);
       Row(n, 2);
       // An unharmed row after it, so that the hint has to name row 2 and no other.
       Row(n, 3, {.Number = "1002"});
       End(n, style);
     },
     "tomedesk: herbst.txt Zeile 2 hat ein CR ohne LF: die Felder danach landen in falschen Spalten. "
     "Abhilfe: das CR (meist ein Zeilenumbruch in einer Zelle) in der Tabelle löschen und erneut "
     "exportieren. [zeilenenden]"},
    // A cell holding a line break: its LF is told by the cell's hint
    // alone, and the row after it merges no order number.
    {"cell-line-break", {HintId::kCellLineBreak}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       Start(n);
       Header(n, kFullHeader);
       NoteSeparator(n, 'x', '\n', 1);
       // Marks the LF just noted as one inside a quoted cell. It follows the separator and
       // precedes the row end, while the row is still the current one.
       NoteCellLineBreak(n.Export, 1, true);
       NoteRowEnd(n.Export);
       NoteSeparator(n, 'x', '\n', 2);
       // The second LF comes with the other flag, and the expected line names row 2 alone: the
       // break is reported where it starts, not once more for the row it creates.
       NoteCellLineBreak(n.Export, 2, false);
       NoteRowEnd(n.Export);
       // The number 71002 would serve as a merged number in BareLineFeed. With one hint expected,
       // this row shows that an LF already explained by a cell does not also give the hint about
       // bare LFs.
       Row(n, 4, {.Number = "71002"});
       End(n, style);
     },
     "tomedesk: herbst.txt Zeile 2: eine Zelle enthält einen Zeilenumbruch (in Anführungszeichen, wie "
     "Excel und LibreOffice Calc ihn schreiben), an dem die Zeile endet: ihr Buch wird nicht gelistet, und "
     "die Felder nach dem Umbruch landen in einer eigenen Zeile in falschen Spalten. Abhilfe: keinen "
     "Zeilenumbruch in einer Zelle; etwa in Excel oder LibreOffice Calc den Zeilenumbruch in der Zelle "
     "durch ein Leerzeichen ersetzen und die Tabelle erneut als Text speichern. [zeilenumbruch-in-zelle]"},
    {"no-column", {HintId::kNoColumn}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       Start(n);
       // Neither name is a column of the program. The header is also noted as uploaded, since it
       // lacks the price heading, and yet one hint is expected: the unknown names explain
       // everything else.
       Header(n, {"Nummer", "Buchtitel"});
       End(n, style);
     },
     "tomedesk: herbst.txt Zeile 1: kein Spaltenname wird erkannt, darum wird kein Buch gelistet und "
     "keine Datenzeile hochgeladen. Die erste Zeile muss die Spalten benennen, etwa Bestell-Nr, Autor, "
     "Titel, Gewicht in g, ID und Sparten-Nr. (siehe man tomedesk). [keine-spalte]"},
    {"no-column-windows", {HintId::kNoColumn}, kWindows,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       Start(n);
       Header(n, {"Nummer", "Buchtitel"});
       End(n, style);
     },
     "tomedesk: herbst.txt Zeile 1: kein Spaltenname wird erkannt, darum wird kein Buch gelistet und "
     "keine Datenzeile hochgeladen. Die erste Zeile muss die Spalten benennen, etwa Bestell-Nr, Autor, "
     "Titel, Gewicht in g, ID und Sparten-Nr. (siehe tomedesk --help). [keine-spalte]"},
    {"no-column-separator", {HintId::kNoColumnSeparator}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       Start(n);
       // The whole header arrives as one single name, because no TAB splits it. The semicolons
       // inside that name are what the sentence is based on.
       Header(n, {"Bestell-Nr;Autor;Titel"});
       End(n, style);
     },
     "tomedesk: herbst.txt Zeile 1: kein Spaltenname wird erkannt, denn die Namen sind mit „;“ statt mit "
     "dem Tabulator getrennt; kein Buch wird gelistet und keine Datenzeile hochgeladen. Abhilfe: die "
     "Tabelle erneut als Text exportieren, mit dem Feldtrenner Tabulator. [keine-spalte]"},
    // Saved with commas, every cell in quotation marks holds a separator:
    // the separator is the one fact told.
    {"no-column-separator-quoted", {HintId::kNoColumnSeparator}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       Start(n);
       // The quotation marks are noted for the header and for a data row, as they would be when a
       // field begins with one. One hint is expected, so the wrong separator silences the hint
       // about the quotation marks.
       NoteUnpairedQuote(n.Export, "\"Bestell-Nr\",\"Autor\",\"Titel\"", 0);
       Header(n, {"\"Bestell-Nr\",\"Autor\",\"Titel\""});
       NoteUnpairedQuote(n.Export, "\"1001\",\"Grass\",\"Die Blechtrommel\"", 1);
       // Not counted, since without recognised columns the run has no book to list. The reason for
       // that is not reported separately either.
       Row(n, 2, {.Counted = false});
       End(n, style);
     },
     "tomedesk: herbst.txt Zeile 1: kein Spaltenname wird erkannt, denn die Namen sind mit „,“ statt mit "
     "dem Tabulator getrennt; kein Buch wird gelistet und keine Datenzeile hochgeladen. Abhilfe: die "
     "Tabelle erneut als Text exportieren, mit dem Feldtrenner Tabulator. [keine-spalte]"},
    {"blanked-header-names", {HintId::kBlankedHeaderNames}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       Start(n);
       // "Autor " has its blank at the end and " ID" at the beginning, so both sides are covered,
       // and the sentence quotes them with the blanks. Two hints come out, because the header also
       // lacks other columns; just the one about the blanks is compared.
       Header(n, {"Bestell-Nr", "Autor ", "Titel", " ID"});
       End(n, style);
     },
     "tomedesk: herbst.txt Zeile 1: die Spalten „Autor “, „ ID“ haben Leerzeichen vor oder nach dem Namen "
     "und werden darum nicht erkannt. Abhilfe: die Leerzeichen in der Kopfzeile der Tabelle löschen und "
     "erneut exportieren. [leerzeichen-im-namen]", 2},
    // A row with author and no order number is not listed but uploaded.
    {"empty-order-number", {HintId::kEmptyOrderNumber}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       Start(n);
       Header(n, kFullHeader);
       Row(n, 2);
       // The author keeps its default, so the row is uploaded although it is not listed. That is
       // why the sentence goes on with "kommt aber trotzdem in die Ausgabedatei" and why its cure
       // mentions the author.
       Row(n, 3, {.Number = "", .Counted = false});
       End(n, style);
     },
     "tomedesk: herbst.txt: 1 Zeile wird nicht gelistet, weil ihre Bestell-Nr leer ist: Zeile 3; Zeile 3 "
     "kommt aber trotzdem in die Ausgabedatei, mit leerer Bestell-Nr, denn hochgeladen wird jede nicht "
     "verkaufte Zeile mit Autor. Abhilfe: jedem Buch eine Bestellnummer geben; eine Zeile, die kein Buch "
     "zum Verkauf ist, ohne Autor lassen oder löschen. [leere-bestell-nr]"},
    {"empty-order-number-check", {HintId::kEmptyOrderNumber}, kCheck,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       Start(n);
       Header(n, kFullHeader);
       // Without an author neither row reaches the upload file, and the part about the upload
       // falls away. Two rows also bring the plural "Zeilen 2, 3".
       Row(n, 2, {.Number = "", .Author = "", .Counted = false});
       Row(n, 3, {.Number = "", .Author = "", .Counted = false});
       End(n, style);
     },
     "tomedesk: herbst.txt: 2 Zeilen würden nicht gelistet, weil ihre Bestell-Nr leer ist: Zeilen 2, 3. "
     "Abhilfe: jedem Buch eine Bestellnummer geben. [leere-bestell-nr]"},
    {"no-weight", {HintId::kNoWeight}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       Start(n);
       Header(n, kFullHeader);
       // The order number is there, so the missing weight must be what kept the row out. It is the
       // empty number that separates this case from empty-order-number; the author is left empty
       // to keep the upload out of the sentence.
       Row(n, 2, {.Number = "1001", .Author = "", .Counted = false});
       End(n, style);
     },
     "tomedesk: herbst.txt: 1 Zeile wird nicht gelistet, weil sie kein Gewicht über 0 hat und die Zeile "
     "davor nicht mit einer Zahl beginnt: Zeile 2. Abhilfe: das Gewicht in Gramm in die Spalte „Gewicht "
     "in g“ eintragen. [kein-gewicht]"},
    {"empty-id", {HintId::kEmptyId}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       Start(n);
       Header(n, kFullHeader);
       // The book is listed all the same: an empty ID costs it its link, not its place. Each book
       // is quoted with order number and row.
       Row(n, 2, {.WithoutId = true});
       Row(n, 3, {.Number = "1002", .WithoutId = true});
       End(n, style);
     },
     "tomedesk: herbst.txt: 2 gelistete Bücher haben eine leere ID und darum keinen Bestell-Link: "
     "Bestell-Nr. 1001 (Zeile 2), 1002 (Zeile 3); bookindx.htm zeigt dann nur die Bestell-Nr ohne Link, "
     "booklink.lin einen Hinweis statt des Links. Abhilfe: die Buch-ID des Marktplatzes in die Spalte "
     "„ID“ eintragen. [leere-id]"},
    {"unpaired-quotes", {HintId::kUnpairedQuotes}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       Start(n);
       Header(n, kFullHeader);
       // Two fields in row number 1 and one in row number 2 make 3 fields in rows 2 and 3: the
       // fields are counted one by one, but a row is named once. The example shown is the first
       // field noted.
       NoteUnpairedQuote(n.Export, "\"Der \"große\" Atlas\"", 1);
       NoteUnpairedQuote(n.Export, "\"Grass", 1);
       // Ends the row the two notes above belong to. The notes carry the loop's own row number,
       // one less than the number in the hint.
       Row(n, 2);
       NoteUnpairedQuote(n.Export, "\"Zitat", 2);
       Row(n, 3);
       End(n, style);
     },
     "tomedesk: herbst.txt: 3 Felder beginnen mit einem Anführungszeichen, stehen aber nicht so in "
     "Anführungszeichen, wie eine Tabelle sie setzt (eines am Ende, jedes dazwischen verdoppelt), etwa "
     "„\"Der \"große\" Atlas\"“ (Zeilen 2, 3); ein solches Feld kommt mit allen Anführungszeichen so, wie "
     "es steht, in die Ausgabedatei und die Seiten. Abhilfe: die Zelle in der Tabelle berichtigen (etwa "
     "„…“ statt der äußeren Anführungszeichen schreiben) und die Tabelle erneut als Text speichern. "
     "[texttrenner]"},
    // Windows-1252 and UTF-8 are what marketplaces read.
    {"windows-1252-export", {}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       // The literal is split before its last letter because a hexadecimal escape in C++ takes in
       // as many hex digits as follow, and "e" is one. Joined together, the escape would be out of
       // range for a char.
       ExportInCoding(n, kWindows1252Coding, "K\xE4se und Stra\xDF" "e");
       End(n, style);
     },
     "", 0},
    {"utf8-export", {}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       // The umlaut is written as its two UTF-8 bytes, so nothing is found to report. Together
       // with the case above it proves that bytes over 127 are no cause for a hint by themselves.
       ExportInCoding(n, kUtf8Coding, "K\xC3\xA4se");
       End(n, style);
     },
     "", 0},
    {"code-page-850", {HintId::kCodePage850}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       ExportInCoding(n, kCp850Coding, "K\x84se und Stra\xE1" "e");
       // The name on disk differs in its capital letter, but the sentence says herbst.txt: there
       // is no command in it, so the spelling from the list is kept.
       End(n, style, "Herbst.txt");
     },
     "tomedesk: herbst.txt ist in Codepage 850 (DOS) gespeichert, und die Ausgabedatei bekommt ihre Bytes "
     "so, wie sie stehen: heutige Webseiten und Marktplätze lesen Windows-1252 oder UTF-8, nicht 850, und "
     "zeigen ihre Umlaute falsch. Abhilfe: die Tabelle erneut speichern und dabei den Zeichensatz "
     "„Unicode (UTF-8)“ wählen. [codepage-850]"},
    {"code-page-850-check", {HintId::kCodePage850}, kCheck,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       ExportInCoding(n, kCp850Coding, "K\x84se");
       End(n, style);
     },
     "tomedesk: herbst.txt ist in Codepage 850 (DOS) gespeichert, und die Ausgabedatei bekäme ihre Bytes "
     "so, wie sie stehen: heutige Webseiten und Marktplätze lesen Windows-1252 oder UTF-8, nicht 850, und "
     "zeigen ihre Umlaute falsch. Abhilfe: die Tabelle erneut speichern und dabei den Zeichensatz "
     "„Unicode (UTF-8)“ wählen. [codepage-850]"},
    // Any field of a row counts, the header's too; the field shown is the
    // first one with such a byte, escaped where it is no UTF-8.
    {"not-utf8-stray", {HintId::kNotUtf8Stray}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       Start(n);
       NoteExportCoding(n.Export, kUtf8WithStrays);
       Header(n, kFullHeader);
       // A row with proper UTF-8 letters, which must not be named. It shows that the strays are
       // looked for by their validity and not by their being above 127.
       Row(n, 2, {.Title = "G\xC3\xA4rten", .Author = "M\xC3\xBCller", .Line = "1001\tM\xC3\xBCller\tG\xC3\xA4rten\t"});
       // The stray bytes are in the sixth field, so the search covers more than title and author.
       // The whole field is quoted, with the invalid bytes escaped: \xE4lter, Gr\xFCn.
       Row(n, 3, {.Number = "1002", .Line = "1002\tGrass\tDie Blechtrommel\t350\t\t\xE4lter, Gr\xFCn\t"});
       // A second affected row, which adds its number to the hint but not its text.
       Row(n, 4, {.Number = "1003", .Line = "1003\tGr\xFCn\t"});
       End(n, style);
     },
     "tomedesk: herbst.txt: Zeilen 3, 4 haben Bytes, die kein UTF-8 sind (etwa „\\xE4lter, Gr\\xFCn“), "
     "während die übrige Datei UTF-8 ist; sie kommen so, wie sie stehen, in die Ausgabedatei, und der "
     "Marktplatz zeigt sie als falsche Zeichen. Abhilfe: die Zeichen in diesen Zeilen in der Tabelle neu "
     "eintippen und erneut exportieren. [kein-utf8]"},
    // A Windows-1252 list names its exports in Windows-1252: the name shows
    // as its letters, and the command, which would type another name, is
    // left out.
    {"name-of-a-windows-1252-list", {HintId::kUnendedRow}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       ReadSettingsAndList(n);
       NoteLineRead(n.List, "Fr\xFChjahr.txt");
       // Set by hand, before the export starts. With this coding the byte in the name can be shown
       // as its letter ü; without it, the name would have to be shown with an escape, like
       // li\x81ste.txt above.
       n.List.Coding = kWindows1252Coding;
       // 12 bytes, since the umlaut is one byte in this coding. In UTF-8 the same name would have
       // 13.
       NoteExportStart(n, "Fr\xFChjahr.txt", 12, n.List.Lines);
       Header(n, kFullHeader);
       Row(n, 2);
       // Same end as in UnendedRow without a CR: two rows ended, the third begun. Written out
       // because that helper starts with herbst.txt.
       NoteExportEnd(n, 2, false, 3, false, true);
       // The name on disk is the name in the list, byte for byte. It is still left out of the
       // command, since typing the shown letters on a UTF-8 terminal would give other bytes.
       ChooseAtExportEnd(n, "Fr\xFChjahr.txt", style);
     },
     "tomedesk: Frühjahr.txt Zeile 3: die letzte Zeile endet ohne CR LF und wird darum weder gelistet noch "
     "in die Ausgabedatei geschrieben. Abhilfe: am Ende der Datei CR LF anfügen. [letzte-zeile]"},
    {"utf16-damage", {HintId::kUtf16Damage}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       Start(n);
       Header(n, kFullHeader);
       Row(n, 2);
       // Three facts about the bytes of the file: two units that form no character, where the
       // first one stands, and a last byte without a partner. The sentence uses the plural for the
       // units and adds a sentence of its own for the last byte.
       n.Export.Utf16 = {.BadUnits = 2, .FirstBadUnitAt = 40, .OddLastByte = true};
       End(n, style);
     },
     "tomedesk: herbst.txt ist als UTF-16 gespeichert und wird so gelesen. 2 Einheiten sind kein Zeichen, "
     "die erste bei Byte 40; sie werden als „\xEF\xBF\xBD“ gelesen. Das letzte Byte steht allein und wird "
     "übergangen. Abhilfe: die Datei in dem Programm, das sie geschrieben hat, noch einmal speichern. [utf-16]"},
    {"utf16-damage-settings", {HintId::kUtf16Damage}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       ReadSettingsAndList(n);
       // The same entry for the settings file, which shows that it is not bound to an export. One
       // unit gives the singular wording with the place first, and without the flag nothing is
       // said of a last byte.
       n.Settings.Utf16 = {.BadUnits = 1, .FirstBadUnitAt = 6};
     },
     "tomedesk: tomedesk.inp ist als UTF-16 gespeichert und wird so gelesen. Bei Byte 6 steht eine Einheit, "
     "die kein Zeichen ist; sie wird als „\xEF\xBF\xBD“ gelesen. Abhilfe: die Datei in dem Programm, das sie "
     "geschrieben hat, noch einmal speichern. [utf-16]"},
    {"end-of-file-mark", {HintId::kEndOfFileMark}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       Start(n);
       Header(n, kFullHeader);
       Row(n, 2);
       // The arguments up to the sixth equal those of an unended row 3. The seventh says that a
       // lone end-of-file mark is all there is of that row, which turns a warning about lost data
       // into "nichts geht verloren".
       NoteExportEnd(n, 2, false, 3, false, true, true);
       ChooseAtExportEnd(n, "herbst.txt", style);
     },
     "tomedesk: herbst.txt Zeile 3: nach der letzten Zeile steht nur ein Byte 26, eine Dateiende-Marke alter "
     "DOS-Programme; sie kommt weder in die Liste noch in die Ausgabedatei, und nichts geht verloren. Abhilfe: "
     "die Tabelle noch einmal aus der Tabellenkalkulation speichern, die keine solche Marke schreibt; hängen Sie "
     "keine Zeile an, das machte die Marke zu einer Zeile. [letzte-zeile]"},
    {"unended-row", {HintId::kUnendedRow}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       // The list says herbst.txt and the disk says Herbst.txt. Both appear in the line: the first
       // as the name of the file, the second in the printf command.
       UnendedRow(n, style, "Herbst.txt", false);
     },
     "tomedesk: herbst.txt Zeile 3: die letzte Zeile endet ohne CR LF und wird darum weder gelistet noch "
     "in die Ausgabedatei geschrieben. Abhilfe: printf '\\r\\n' >> Herbst.txt [letzte-zeile]"},
    {"unended-row-untypable", {HintId::kUnendedRow}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       // An untypable name leaves only the plain advice to append CR LF. Unlike the unix2dos
       // cases, no renaming is proposed.
       UnendedRow(n, style, "herbst\x1b.txt", false);
     },
     "tomedesk: herbst.txt Zeile 3: die letzte Zeile endet ohne CR LF und wird darum weder gelistet noch "
     "in die Ausgabedatei geschrieben. Abhilfe: am Ende der Datei CR LF anfügen. [letzte-zeile]"},
    {"unended-row-windows", {HintId::kUnendedRow}, kWindows,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       UnendedRow(n, style, "herbst.txt", false);
     },
     "tomedesk: herbst.txt Zeile 3: die letzte Zeile endet ohne CR LF und wird darum weder gelistet noch "
     "in die Ausgabedatei geschrieben. Abhilfe: die Datei im Windows-Editor öffnen, am Ende der letzten "
     "Zeile die Eingabetaste drücken und speichern. [letzte-zeile]"},
    {"unended-row-cr", {HintId::kUnendedRowCr}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       // The CR is there and the LF is not, so the command appends \n alone. Appending both would
       // give the row a second CR. The sentence also says less: the row was listed at its CR and
       // is missing from the upload file only.
       UnendedRow(n, style, "herbst.txt", true);
     },
     "tomedesk: herbst.txt Zeile 2: die letzte Zeile endet mit CR ohne LF und kommt darum nicht in die "
     "Ausgabedatei. Abhilfe: printf '\\n' >> herbst.txt [letzte-zeile]"},
    {"unended-row-cr-untypable", {HintId::kUnendedRowCr}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       UnendedRow(n, style, "herbst\x1b.txt", true);
     },
     "tomedesk: herbst.txt Zeile 2: die letzte Zeile endet mit CR ohne LF und kommt darum nicht in die "
     "Ausgabedatei. Abhilfe: am Ende der Datei ein LF anfügen. [letzte-zeile]"},
    {"unended-row-cr-windows", {HintId::kUnendedRowCr}, kWindows,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       // Neither a command nor the Enter key in an editor is proposed here, since Enter would add
       // a CR as well.
       UnendedRow(n, style, "herbst.txt", true);
     },
     "tomedesk: herbst.txt Zeile 2: die letzte Zeile endet mit CR ohne LF und kommt darum nicht in die "
     "Ausgabedatei. Abhilfe: die Tabelle unter Windows erneut als Text speichern. [letzte-zeile]"},
    // The header goes to the upload file when the price column is named
    // other than exactly.
    {"header-uploaded", {HintId::kHeaderUploaded}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       Start(n);
       // The price column is recognised in capitals, but HoldsPriceHeading finds nothing, so the
       // header is noted as uploaded. The sentence quotes the user's spelling beside the one that
       // works.
       Header(n, {"Bestell-Nr", "Autor", "Titel", "Gewicht in g", "IHR PREIS IN EURO", "ID", "Sparten-Nr."});
       Row(n, 2);
       End(n, style);
     },
     "tomedesk: herbst.txt Zeile 1: die Kopfzeile kommt als erste Zeile in die Ausgabedatei, denn die "
     "Preisspalte heißt „IHR PREIS IN EURO“, und nur eine Zeile mit „Ihr Preis in Euro“ in genau dieser "
     "Schreibung bleibt draußen. Abhilfe: die Spalte in der Kopfzeile der Tabelle „Ihr Preis in Euro“ "
     "nennen und erneut exportieren. [kopfzeile-hochgeladen]"},
    {"header-uploaded-no-price", {HintId::kHeaderUploadedNoPrice}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       Start(n);
       // The price column is left out and no data row follows. In missing-columns, where rows
       // follow and more columns are lacking, the same effect on the header is told inside the
       // longer hint instead.
       Header(n, {"Bestell-Nr", "Autor", "Titel", "Gewicht in g", "ID", "Sparten-Nr."});
       End(n, style);
     },
     "tomedesk: herbst.txt Zeile 1: die Kopfzeile kommt als erste Zeile in die Ausgabedatei, denn sie hat "
     "keine Spalte „Ihr Preis in Euro“, und nur eine Zeile mit diesem Namen in genau dieser Schreibung "
     "bleibt draußen. Abhilfe: die Preisspalte in der Kopfzeile der Tabelle „Ihr Preis in Euro“ nennen "
     "und erneut exportieren. [kopfzeile-hochgeladen]"},
    {"rows-with-price-heading", {HintId::kRowsWithPriceHeading}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       Start(n);
       Header(n, kFullHeader);
       // Title and Line both hold the heading; the one in Line is what counts, since Row searches
       // that. The row has an author and is listed, so the text is the one reason it stays out of
       // the upload file.
       Row(n, 2, {.Title = "Ihr Preis in Euro: 12", .Line = "1001\tGrass\tIhr Preis in Euro: 12\t350\t12,00\t7\t12\t"});
       End(n, style);
     },
     "tomedesk: herbst.txt: Zeile 2 enthält den Text „Ihr Preis in Euro“ und kommt darum nicht in die "
     "Ausgabedatei, denn eine Zeile mit ihm gilt als Kopfzeile. Abhilfe: den Text in der Tabelle anders "
     "schreiben (etwa „ihr Preis in Euro“ mit kleinem i) und erneut exportieren. [preisname-in-zeile]"},
    {"rows-with-price-heading-check", {HintId::kRowsWithPriceHeading}, kCheck,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       Start(n);
       Header(n, kFullHeader);
       // Two rows for the plural: "Zeilen 2, 3 enthalten" and, in a check, "kämen".
       for (std::int64_t row = 2; row <= 3; ++row) {
         Row(n, row, {.Title = "Ihr Preis in Euro: 12", .Line = "1001\tGrass\tIhr Preis in Euro: 12\t\t"});
       }
       End(n, style);
     },
     "tomedesk: herbst.txt: Zeilen 2, 3 enthalten den Text „Ihr Preis in Euro“ und kämen darum nicht in "
     "die Ausgabedatei, denn eine Zeile mit ihm gilt als Kopfzeile. Abhilfe: den Text in der Tabelle "
     "anders schreiben (etwa „ihr Preis in Euro“ mit kleinem i) und erneut exportieren. "
     "[preisname-in-zeile]"},
    {"id-name-case", {HintId::kIdNameCase}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       Start(n);
       Header(n, {"Bestell-Nr", "Autor", "Titel", "Gewicht in g", "Ihr Preis in Euro", "Id", "Sparten-Nr."});
       // Noted before the row it belongs to, like the price notes. It says that an empty field was
       // kept although the column counts as the ID column, which is the harm the inexact spelling
       // does.
       NoteBlankFieldKept(n.Export, ColumnRole::kBookId);
       // The book is without an ID as well, a fact that empty-id reports on its own; so two hints
       // are expected here and the one about the spelling is compared.
       Row(n, 2, {.WithoutId = true});
       End(n, style);
     },
     "tomedesk: herbst.txt Zeile 1: die Spalte „Id“ zählt als „ID“, doch nur „ID“ in genau dieser "
     "Schreibung nimmt auch ein leeres Feld aus der Zeile; so behält Zeile 2 in der Ausgabedatei ein "
     "leeres Feld und damit ein Feld mehr als die übrigen Zeilen. Abhilfe: die Spalte in der Kopfzeile "
     "der Tabelle „ID“ nennen und erneut exportieren. [gross-kleinschreibung]", 2},
    // The weight from "Zustand" reaches a weight column named exactly only.
    {"weight-name-case", {HintId::kWeightNameCase}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       Start(n);
       // The weight column stands after "Zustand", so its position is right and the spelling is
       // the whole trouble. The next case has both.
       Header(n, {"Bestell-Nr", "Autor", "Titel", "Zustand", "Gewicht in G", "Ihr Preis in Euro", "ID", "Sparten-Nr."});
       NoteBlankFieldKept(n.Export, ColumnRole::kWeight);
       // A weight was found, 350 from the defaults, but an empty text went to the upload file.
       // This difference is what the hint describes.
       Row(n, 2, {.UploadWeight = ""});
       End(n, style);
     },
     "tomedesk: herbst.txt Zeile 1: die Spalte „Gewicht in G“ zählt als „Gewicht in g“, doch nur „Gewicht "
     "in g“ in genau dieser Schreibung nimmt in ein leeres Feld das Gewicht aus „Zustand“ oder „Format“; "
     "so bleibt das Gewicht in Zeile 2 in der Ausgabedatei leer, und booklink.lin nennt keins. Abhilfe: "
     "die Spalte in der Kopfzeile der Tabelle „Gewicht in g“ nennen und erneut exportieren. "
     "[gross-kleinschreibung]"},
    {"weight-name-case-before-carrier", {HintId::kWeightNameCase, HintId::kMoveWeightColumn}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       Start(n);
       // The weight column now also stands before "Zustand", so renaming it would not be enough.
       // The cure grows by the part in brackets that tells the user to move the column.
       Header(n, {"Bestell-Nr", "Autor", "Titel", "gewicht in g", "Zustand", "Ihr Preis in Euro", "ID", "Sparten-Nr."});
       for (std::int64_t row = 2; row <= 3; ++row) {
         // One note for each row, repeated inside the loop because a note is spent on the row that
         // is played after it.
         NoteBlankFieldKept(n.Export, ColumnRole::kWeight);
         Row(n, row, {.UploadWeight = ""});
       }
       End(n, style);
     },
     "tomedesk: herbst.txt Zeile 1: die Spalte „gewicht in g“ zählt als „Gewicht in g“, doch nur „Gewicht "
     "in g“ in genau dieser Schreibung nimmt in ein leeres Feld das Gewicht aus „Zustand“ oder „Format“; "
     "so bleibt das Gewicht in den Zeilen 2, 3 in der Ausgabedatei leer, und booklink.lin nennt keins. "
     "Abhilfe: die Spalte in der Kopfzeile der Tabelle „Gewicht in g“ nennen (und hinter die Spalte "
     "„Zustand“ stellen) und erneut exportieren. [gross-kleinschreibung]"},
    {"weight-before-carrier", {HintId::kWeightBeforeCarrier}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       Start(n);
       // The spelling is exact, so only the order of the columns is at fault, and the carrier of
       // the weight is "Format" this time. The sentence names whichever column brings the weight.
       Header(n, {"Bestell-Nr", "Autor", "Titel", "Gewicht in g", "Format", "Ihr Preis in Euro", "ID", "Sparten-Nr."});
       // The weight read is 350, yet "0" goes to the upload file: the weight column was already
       // written when "Format" supplied the value.
       Row(n, 2, {.UploadWeight = "0"});
       End(n, style);
     },
     "tomedesk: herbst.txt: die Spalte „Gewicht in g“ steht vor der Spalte „Format“, darum kommt das "
     "Gewicht aus „Format“ nicht in sie, und Zeile 2 wird mit Gewicht 0 hochgeladen (booklink.lin: "
     "„Gewicht: 0 g“). Abhilfe: in der Tabelle die Spalte „Gewicht in g“ hinter die Spalte „Format“ "
     "stellen (oder das Gewicht in sie eintragen) und erneut exportieren. [gewicht-vor-zustand]"},
    // Every column a book needs, each with what its lack does.
    {"missing-columns",
     {HintId::kMissingColumns, HintId::kMissingOrderNumber, HintId::kMissingWeight, HintId::kMissingAuthor,
      HintId::kMissingPrice, HintId::kMissingId, HintId::kMissingCategory, HintId::kLikelyMeant},
     kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       Start(n);
       // Six needed columns are lacking. Three of the names given are close enough to be offered
       // as the one meant: "Bestellnummer", "Verfasser" and "Buch-ID". "Titel" is right and is not
       // mentioned.
       Header(n, {"Bestellnummer", "Titel", "Verfasser", "Buch-ID"});
       // Neither number nor author can be had without their columns, so both rows are neither
       // listed nor uploaded. The hint uses them twice: as rows with a title but no order number,
       // and as "keine ihrer 2 Datenzeilen" under the author.
       Row(n, 2, {.Number = "", .Author = "", .Counted = false});
       Row(n, 3, {.Number = "", .Author = "", .Counted = false});
       End(n, style);
     },
     "tomedesk: herbst.txt Zeile 1: der Kopfzeile fehlen die Spalten „Bestell-Nr“ (gemeint ist wohl "
     "„Bestellnummer“; ohne sie wird keine Zeile gelistet; Zeilen 2, 3 haben Titel oder Autor, aber keine "
     "Bestellnummer), „Gewicht in g“ (ohne sie bekommt die Ausgabedatei kein Gewicht), „Autor“ (gemeint "
     "ist wohl „Verfasser“; ohne sie kommt keine ihrer 2 Datenzeilen in die Ausgabedatei, denn "
     "hochgeladen werden nur Zeilen mit Autor), „Ihr Preis in Euro“ (ohne sie hat kein Buch einen Preis "
     "auf den Seiten, und die Statistik zählt „Summe Euro“ 0.00, und die Kopfzeile kommt in die "
     "Ausgabedatei, denn nur eine Zeile mit „Ihr Preis in Euro“ in genau dieser Schreibung bleibt "
     "draußen), „ID“ (gemeint ist wohl „Buch-ID“; ohne sie hat kein gelistetes Buch einen Bestell-Link; "
     "bookindx.htm zeigt dann nur die Bestell-Nr ohne Link, booklink.lin einen Hinweis statt des Links), "
     "„Sparten-Nr.“ (ohne sie zählt die Statistik unter „Anzahl Buecher“ bei „Alle Buecher“ kein Buch, "
     "denn dort zählen die Felder dieser Spalte). Abhilfe: in der Kopfzeile der Tabelle jede dieser "
     "Spalten genau so nennen (oder anlegen und füllen) und erneut exportieren. [fehlende-spalte]"},
    {"missing-columns-check", {HintId::kMissingColumns, HintId::kMissingCategory}, kCheck,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       Start(n);
       // One column is lacking, which brings the singular. A counted book is needed to give its
       // effect a number: "fehlte 1 gezähltes Buch".
       Header(n, {"Bestell-Nr", "Autor", "Titel", "Gewicht in g", "Ihr Preis in Euro", "ID"});
       Row(n, 2);
       End(n, style);
     },
     "tomedesk: herbst.txt Zeile 1: der Kopfzeile fehlt die Spalte „Sparten-Nr.“ (ohne sie fehlte 1 "
     "gezähltes Buch in der Statistik unter „Anzahl Buecher“ bei „Alle Buecher“, denn dort zählen die "
     "Felder dieser Spalte). Abhilfe: in der Kopfzeile der Tabelle die Spalte genau so nennen (oder "
     "anlegen und füllen) und erneut exportieren. [fehlende-spalte]"},
    {"missing-columns-uploaded", {HintId::kMissingColumns, HintId::kMissingOrderNumber, HintId::kMissingWeight},
     kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       Start(n);
       Header(n, {"Autor", "Titel", "Ihr Preis in Euro", "ID", "Sparten-Nr."});
       // Has no order number and is reported under "Bestell-Nr". Its author lets it into the
       // upload file, so that part adds that the row is uploaded nevertheless.
       Row(n, 2, {.Number = "", .Counted = false});
       // Has a number and is reported under "Gewicht in g" instead. The two rows show that each
       // uncounted row is told under one cause.
       Row(n, 3, {.Number = "1002", .Counted = false});
       End(n, style);
     },
     "tomedesk: herbst.txt Zeile 1: der Kopfzeile fehlen die Spalten „Bestell-Nr“ (ohne sie wird keine "
     "Zeile gelistet; Zeile 2 hat Titel oder Autor, aber keine Bestellnummer; Zeile 2 kommt aber trotzdem "
     "in die Ausgabedatei), „Gewicht in g“ (ohne sie bekommt die Ausgabedatei kein Gewicht, und Zeile 3 "
     "wird nicht gelistet, weil sie kein Gewicht über 0 hat und die Zeile davor nicht mit einer Zahl "
     "beginnt; Zeile 3 kommt aber trotzdem in die Ausgabedatei). Abhilfe: in der Kopfzeile der Tabelle "
     "jede dieser Spalten genau so nennen (oder anlegen und füllen) und erneut exportieren. "
     "[fehlende-spalte]"},
    // "300g" in "Zustand" loses its last digit with the g.
    {"grams-without-blank", {HintId::kGramsWithoutBlank}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       Start(n);
       Header(n, {"Bestell-Nr", "Autor", "Titel", "Zustand", "Gewicht in g", "Ihr Preis in Euro", "ID", "Sparten-Nr."});
       // The field as it stands and what the cut left of it. Cutting "g" together with the
       // character before it, meant to be a blank, takes the last digit: "300g" becomes "30".
       NoteGramsCut(n.Export, "300g", "30");
       // The upload gets 1.2 times the weight, so 30 becomes 36 in place of the 360 that "300 g"
       // would give. The texts are set by hand and have to agree with the note above.
       Row(n, 2, {.Weight = "30", .UploadWeight = "36"});
       NoteGramsCut(n.Export, "450g", "45");
       // Follows the same arithmetic, 1.2 times 45 is 54. The row number joins the hint, while the
       // example stays that of the first row.
       Row(n, 3, {.Number = "1002", .Weight = "45", .UploadWeight = "54"});
       End(n, style);
     },
     "tomedesk: herbst.txt: Zeilen 2, 3 haben in „Zustand“ die Gramm ohne Leerzeichen vor dem g, etwa "
     "„300g“ (Zeile 2): mit dem g fällt auch die letzte Ziffer weg, darum bekommt die Ausgabedatei dort "
     "das Gewicht 36 (1,2 × 30 g) statt 1,2 × 300 g. Abhilfe: ein Leerzeichen vor das g setzen („300 g“). "
     "[gramm-ohne-leerzeichen]"},
    {"condition-not-code", {HintId::kConditionNotCode}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       Start(n);
       Header(n, {"Bestell-Nr", "Autor", "Titel", "Zustand", "Gewicht in g", "Ihr Preis in Euro", "ID", "Sparten-Nr."});
       // A condition in words, with no digit and no dash to cut at. It is quoted as it goes to the
       // upload file.
       NoteOddCondition(n.Export, "gut erhalten");
       Row(n, 2);
       End(n, style);
     },
     "tomedesk: herbst.txt: Zeile 2 hat in „Zustand“ keinen Code 1 bis 4, etwa „gut erhalten“, und kommt "
     "so in die Ausgabedatei; der Marktplatz nimmt nur die Codes 1 bis 4. Abhilfe: den Zustand als Code "
     "schreiben (1 Fast wie neu, 2 Guter Zustand, 3 Zufriedenstellend, 4 Abgenutzt), ein Gewicht dahinter "
     "als „2 - 350 g“. [zustand-kein-code]"},
    {"condition-dash", {HintId::kConditionDash}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       Start(n);
       Header(n, {"Bestell-Nr", "Autor", "Titel", "Zustand", "Gewicht in g", "Ihr Preis in Euro", "ID", "Sparten-Nr."});
       // The three bytes are the UTF-8 form of the minus sign, which looks much like a hyphen but
       // does not separate the weight. The code 2 is valid, so the cure concerns the stroke and
       // not the condition, and the kind is another one than above.
       NoteOddCondition(n.Export, "2 \xE2\x88\x92 310 g");
       Row(n, 2);
       End(n, style);
     },
     "tomedesk: herbst.txt: Zeile 2 hat in „Zustand“ das Gewicht hinter einem Minuszeichen statt hinter dem "
     "Bindestrich „-“, etwa „2 − 310 g“; so erreichen die Gramm die Spalte „Gewicht in g“ nicht, und der "
     "Zustand kommt so in die Ausgabedatei. Den Strich setzt die Autokorrektur der Tabellenkalkulation für "
     "„ - “. Abhilfe: den Strich durch einen Bindestrich ersetzen, etwa „2 - 310 g“, und die Autokorrektur "
     "dafür abschalten (in LibreOffice Calc: Extras, AutoKorrektur-Optionen, Optionen, „Striche ersetzen“; in "
     "Excel: Datei, Optionen, Dokumentprüfung, AutoKorrektur-Optionen). [zustand-strich]"},
    {"listed-weight-zero", {HintId::kListedWeightZero}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       Start(n);
       Header(n, kFullHeader);
       // The row before starts with a number, 1001. That is what lets row 3 be listed without a
       // weight, and the sentence gives this as the reason.
       Row(n, 2);
       // Gets the row as the user counts it, 3, and must come before the row is played.
       NoteZeroWeight(n.Export, 3);
       Row(n, 3, {.Number = "1002", .Weight = "", .UploadWeight = "0"});
       End(n, style);
     },
     "tomedesk: herbst.txt: 1 gelistetes Buch hat kein Gewicht über 0 (Zeile 3) und kommt mit dem Gewicht "
     "0 in die Ausgabedatei; booklink.lin zeigt dort „Gewicht: 0 g“. Gelistet wird es, weil die Zeile "
     "davor mit einer Zahl beginnt. Abhilfe: das Gewicht in Gramm in die Spalte „Gewicht in g“ eintragen. "
     "[gewicht-0]"},
    {"sold-with-more", {HintId::kSoldWithMore}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       Start(n);
       Header(n, kFullHeader);
       // Takes the row number directly, unlike the notes about quotation marks. The text begins
       // with "verkauft" but goes on, so the row is treated as for sale, and Row 2 below is
       // accordingly an ordinary listed book.
       NoteSoldLike(n.Export, 2, "verkauft 3.5.");
       Row(n, 2);
       // A single exclamation mark is enough to break the match. The hint quotes the first text
       // and names both rows.
       NoteSoldLike(n.Export, 3, "verkauft!");
       Row(n, 3, {.Number = "1002"});
       End(n, style);
     },
     "tomedesk: herbst.txt: Zeilen 2, 3 haben ein Feld, das mit „verkauft“ beginnt, aber mehr enthält, "
     "etwa „verkauft 3.5.“ (Zeile 2); als verkauft gilt nur ein Feld, in dem allein „verkauft“ steht, "
     "darum werden diese Bücher gelistet und in die Ausgabedatei geschrieben. Abhilfe: in ein Feld des "
     "verkauften Buchs nur „verkauft“ schreiben (ein Datum in eine eigene Spalte). [verkauft-mit-zusatz]"},
    {"condition-lacking", {HintId::kConditionLacking}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle& style) {
       Start(n);
       Header(n, kFullHeader);
       Row(n, 2);
       // A Windows-1252 tomedesk.inp: € and ™ are no characters of code page 850.
       NoteConditionLacking(n.Export, "Gebraucht \x80 \x99 \x80. ",
                            {CodePage::kWindows1252, CodePage::kWindows1252, false}, CodePage::kCp850);
       // The euro sign is in the text twice and in the list of lacking characters once. No row
       // number appears in the hint, since the text from the settings is put before the short
       // description of each book.
       End(n, style);
     },
     "tomedesk: herbst.txt ist im Zeichensatz „850“ gespeichert, dem die Zeichen „€ ™“ aus zustand= in "
     "tomedesk.inp („Gebraucht € ™ €. “) fehlen: vor jeder Kurzinfo dieser Datei steht in der Ausgabedatei "
     "dafür ein „?“. Abhilfe: in zustand= nur Zeichen schreiben, die „850“ kennt, oder die Tabelle mit dem "
     "Zeichensatz „Unicode (UTF-8)“ speichern. [zustand-zeichen]"},
};

// ---------------------------------------------------------------------------
// The failure that ended a run: one case for each meaning a failure reaches.

const std::vector<HintCase> kFailureCases = {
    {"lock-held", {HintId::kLockHeld}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) { Fail(n, kFailAlreadyOpen, kOpLock, kSiteOpenSettingsTest); },
     "tomedesk: ein anderer tomedesk-Lauf arbeitet gerade in /daten (er hält die Sperre des Ordners); "
     "warten Sie, bis er endet, und starten Sie dann erneut. [fehler]"},
    {"no-list-setting", {HintId::kFailure, HintId::kMeansNoListSetting}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       // The settings were read, with datei= among their lines, and the name is then cleared to
       // stand for a datei= that is lacking or empty. What the hint goes by is the empty name.
       ReadSettingsAndList(n);
       n.ListName.clear();
       n.Scene.SettingsLines = n.Settings.Lines;
       // The same error 52 has three meanings in these cases. At the site that opens the list with
       // no name, it is about datei=; for an empty list line, about that line; else about the name
       // itself.
       Fail(n, kFailBadFileName, kOpOpenRandom, kSiteOpenListTest);
     },
     "tomedesk: tomedesk.inp: Fehler 52 beim Öffnen: tomedesk.inp hat keine Zeile datei= (oder ihr Wert "
     "ist leer) und nennt so keine Listendatei; tragen Sie dort datei= mit dem Namen Ihrer Listendatei "
     "ein, etwa datei=liste.txt. [fehler]"},
    {"empty-list-line", {HintId::kFailure, HintId::kMeansEmptyListLine}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       AtListedExport(n, "");
       Fail(n, kFailBadFileName, kOpOpenRandom, kSiteOpenExportTest);
     },
     "tomedesk: liste.txt Zeile 1: „“: Fehler 52 beim Öffnen: die Zeile ist leer und nennt keine "
     "Exportdatei, das beendet den Lauf; löschen Sie leere Zeilen in liste.txt, auch eine leere letzte "
     "Zeile (zweimal CR LF am Ende). [fehler]"},
    {"bad-file-name", {HintId::kFailure, HintId::kMeansBadFileName}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       AtListedExport(n);
       // Error 52 although the name is not empty: neither of the two special causes applies and
       // the general advice is left.
       Fail(n, kFailBadFileName, kOpOpenRandom, kSiteOpenExport);
     },
     "tomedesk: liste.txt Zeile 1: „herbst.txt“: Fehler 52 beim Öffnen: ein leerer oder falscher "
     "Dateiname; prüfen Sie den Namen. [fehler]"},
    {"list-line-too-long", {HintId::kFailure, HintId::kMeansListLineTooLong}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       AtListedExport(n);
       // The scene has one list line read, and reading the next one failed. The hint therefore
       // says Zeile 2, one more than the count.
       Fail(n, kFailBadName, kOpReadLine, kSiteReadList);
     },
     "tomedesk: liste.txt Zeile 2: Fehler 64 beim Lesen: die Zeile ist länger als 4.096 Bytes und kann "
     "keinen Dateinamen halten; ist liste.txt wirklich die Liste Ihrer Exportdateien? Prüfen Sie datei= "
     "in tomedesk.inp. [fehler]"},
    {"control-byte-in-list-name", {HintId::kFailure, HintId::kMeansControlByteInListName}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       ReadSettingsAndList(n);
       // What a settings file with bare LFs produces: the value of datei= runs on into the next
       // setting. The LF is shown as \n in both places, so that the hint itself stays on one line.
       n.ListName = "liste.txt\nuser=4711";
       // Error 64 covers control characters, length and names Windows refuses. The cases below
       // show that the name decides which of these is told.
       Fail(n, kFailBadName, kOpOpenRandom, kSiteOpenListTest);
     },
     "tomedesk: liste.txt\\nuser=4711: Fehler 64 beim Öffnen: der Name „liste.txt\\nuser=4711“ enthält "
     "das Steuerzeichen \\n, das in keinem Dateinamen stehen darf; nichts dieses Namens wurde angelegt. "
     "Abhilfe: meist hat tomedesk.inp LF-Zeilenenden ohne CR (unix2dos -F tomedesk.inp), sonst entfernen "
     "Sie das Zeichen aus der Zeile datei=. [fehler]"},
    {"control-byte-in-list-name-windows", {HintId::kFailure, HintId::kMeansControlByteInListName}, kWindows,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       ReadSettingsAndList(n);
       // With the system as the one difference, the bracket changes from the unix2dos command to
       // the advice to create the file anew in the editor.
       n.ListName = "liste.txt\nuser=4711";
       Fail(n, kFailBadName, kOpOpenRandom, kSiteOpenListTest);
     },
     "tomedesk: liste.txt\\nuser=4711: Fehler 64 beim Öffnen: der Name „liste.txt\\nuser=4711“ enthält "
     "das Steuerzeichen \\n, das in keinem Dateinamen stehen darf; nichts dieses Namens wurde angelegt. "
     "Abhilfe: meist hat tomedesk.inp LF-Zeilenenden ohne CR (legen Sie sie im Windows-Editor neu an), "
     "sonst entfernen Sie das Zeichen aus der Zeile datei=. [fehler]"},
    {"control-byte-in-export-name", {HintId::kFailure, HintId::kMeansControlByteInExportName}, kLinux,
     [](RunNotes& n, HintSurroundings& around, const HintStyle&) {
       // The name goes into the list as a noted line, with its LF. So the list gets its own hint
       // about LF line ends beside the failure, and two are expected.
       AtListedExport(n, "herbst.txt\nwinter.txt");
       // Used for the command alone: the file to repair is the list, not the export that could not
       // be opened, and its name on disk starts with a capital.
       around.List.Path = "Liste.txt";
       Fail(n, kFailBadName, kOpOpenRandom, kSiteOpenExportTest);
     },
     "tomedesk: liste.txt Zeile 1: „herbst.txt\\nwinter.txt“: Fehler 64 beim Öffnen: der Name "
     "„herbst.txt\\nwinter.txt“ enthält das Steuerzeichen \\n, das in keinem Dateinamen stehen darf; "
     "nichts dieses Namens wurde angelegt. Abhilfe: meist hat liste.txt LF-Zeilenenden ohne CR (unix2dos "
     "-F Liste.txt), sonst entfernen Sie das Zeichen (etwa ein Tab) aus der Zeile. [fehler]", 2},
    {"control-byte-in-export-name-untypable", {HintId::kFailure, HintId::kMeansControlByteInExportName}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       // A TAB in place of the LF: the failure is explained in the same way, but the list has no
       // bare LF, and one hint is expected.
       AtListedExport(n, "herbst.txt\twinter.txt");
       // Replaced after the scene was built, which the hint follows, since it takes the name of
       // the list from the notes. The escape character makes that name untypable, so the bracket
       // describes the command.
       n.ListName = "li\x1bste.txt";
       Fail(n, kFailBadName, kOpOpenRandom, kSiteOpenExportTest);
     },
     "tomedesk: li\\x1Bste.txt Zeile 1: „herbst.txt\\twinter.txt“: Fehler 64 beim Öffnen: der Name "
     "„herbst.txt\\twinter.txt“ enthält das Steuerzeichen \\t, das in keinem Dateinamen stehen darf; "
     "nichts dieses Namens wurde angelegt. Abhilfe: meist hat li\\x1Bste.txt LF-Zeilenenden ohne CR (die "
     "Datei mit unix2dos -F bearbeiten, nach dem Umbenennen, ihr Name lässt sich nicht eintippen), sonst "
     "entfernen Sie das Zeichen (etwa ein Tab) aus der Zeile. [fehler]"},
    {"control-byte-in-export-name-windows", {HintId::kFailure, HintId::kMeansControlByteInExportName}, kWindows,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       AtListedExport(n, "herbst.txt\nwinter.txt");
       Fail(n, kFailBadName, kOpOpenRandom, kSiteOpenExportTest);
     },
     "tomedesk: liste.txt Zeile 1: „herbst.txt\\nwinter.txt“: Fehler 64 beim Öffnen: der Name "
     "„herbst.txt\\nwinter.txt“ enthält das Steuerzeichen \\n, das in keinem Dateinamen stehen darf; "
     "nichts dieses Namens wurde angelegt. Abhilfe: meist hat liste.txt LF-Zeilenenden ohne CR (legen Sie "
     "sie im Windows-Editor neu an), sonst entfernen Sie das Zeichen (etwa ein Tab) aus der Zeile. "
     "[fehler]", 2},
    // The list line holds only the start of a name past the system's limit.
    {"name-too-long", {HintId::kFailure, HintId::kMeansNameTooLong}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       // One byte more than 4096 is held, while the name is longer still. The text shown is cut
       // short and followed by the true length.
       AtListedExport(n, std::string(4097, 'n'));
       // Overrides the 4097 that AtListedExport took from the text. The sentence has to report the
       // 5000 bytes of the line, not the part that was kept.
       n.Scene.ExportNameBytes = 5000;
       Fail(n, kFailBadName, kOpOpenRandom, kSiteOpenExportTest);
     },
     "tomedesk: liste.txt Zeile 1: „nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn… (ein "
     "Name von 5000 Bytes)“: Fehler 64 beim Öffnen: der Name ist 5000 Bytes lang, mehr als die 4.095, die "
     "das System nimmt; kürzen Sie ihn. [fehler]"},
    {"component-too-long", {HintId::kFailure, HintId::kMeansComponentTooLong}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       // The part after the slash has 304 bytes and is over the limit of 255 for one part, while
       // the whole name, 310 bytes, is far below 4,095. That separates this meaning from
       // name-too-long.
       AtListedExport(n, "lager/" + std::string(300, 'n') + ".txt");
       Fail(n, kFailBadName, kOpOpenRandom, kSiteOpenExportTest);
     },
     "tomedesk: liste.txt Zeile 1: "
     "„lager/nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn"
     "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn"
     "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn"
     "nnnnnnn.txt“: "
     "Fehler 64 beim Öffnen: ein Teil des Namens "
     "lager/nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn"
     "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn"
     "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn"
     "nnnnnn.txt "
     "ist länger als die 255 Bytes, die das System nimmt; kürzen Sie ihn. [fehler]"},
    {"settings-folder", {HintId::kFailure, HintId::kMeansSettingsFolder}, kLinux,
     [](RunNotes& n, HintSurroundings& around, const HintStyle&) {
       // Nothing was read from the settings, yet the hint about missing settings does not appear:
       // one hint is expected, the failure. Error 75 alone would say "access"; that the name is a
       // folder comes from the lookup.
       around.Settings.Nature = NameNature::kFolder;
       Fail(n, kFailAccess, kOpOpenRandom, kSiteOpenSettingsTest);
     },
     "tomedesk: tomedesk.inp: Fehler 75 beim Öffnen: tomedesk.inp ist ein Ordner, keine Datei; benennen "
     "Sie den Ordner um und legen Sie tomedesk.inp als Datei an. [fehler]"},
    {"list-folder", {HintId::kFailure, HintId::kMeansListFolder}, kLinux,
     [](RunNotes& n, HintSurroundings& around, const HintStyle&) {
       ReadSettingsAndList(n);
       // The nature is set on the facts of the list, because the failing site is one that opens
       // the list. Each of the folder cases sets the facts of the file its site is about.
       around.List.Nature = NameNature::kFolder;
       Fail(n, kFailAccess, kOpOpenRandom, kSiteOpenListTest);
     },
     "tomedesk: liste.txt: Fehler 75 beim Öffnen: liste.txt ist ein Ordner, keine Datei; tragen Sie bei "
     "datei= in tomedesk.inp den Namen der Listendatei ein. [fehler]"},
    {"export-folder", {HintId::kFailure, HintId::kMeansExportFolder}, kLinux,
     [](RunNotes& n, HintSurroundings& around, const HintStyle&) {
       // The name of the folder is used again in the advice, as the front part of an example path,
       // lager/bestand.txt.
       AtListedExport(n, "lager");
       around.Export.Nature = NameNature::kFolder;
       Fail(n, kFailAccess, kOpOpenRandom, kSiteOpenExportTest);
     },
     "tomedesk: liste.txt Zeile 1: „lager“: Fehler 75 beim Öffnen: lager ist ein Ordner, keine Datei; "
     "nennen Sie in der Liste die Exportdatei selbst (etwa lager/bestand.txt). [fehler]"},
    {"output-folder", {HintId::kFailure, HintId::kMeansOutputFolder}, kLinux,
     [](RunNotes& n, HintSurroundings& around, const HintStyle&) {
       AtListedExport(n);
       // The site concerns the old upload file, so the lookup of the upload name is consulted and
       // the export's facts stay untouched.
       around.Upload.Nature = NameNature::kFolder;
       Fail(n, kFailAccess, kOpOpenRandom, kSiteOpenOldUpload);
     },
     "tomedesk: die Ausgabedatei 00001.txt zu liste.txt Zeile 1: „herbst.txt“: Fehler 75 beim Öffnen: "
     "00001.txt ist ein Ordner, keine Datei, und kann nicht geschrieben werden; benennen Sie den Ordner "
     "um. [fehler]"},
    // Windows would open "herbst.txt" for "herbst.txt.".
    {"no-dos-name", {HintId::kFailure, HintId::kMeansNoDosName}, kWindows,
     [](RunNotes& n, HintSurroundings& around, const HintStyle&) {
       AtListedExport(n, "herbst.txt.");
       // The lookup has already judged the name; the sentence then lists the possible reasons, of
       // which the trailing point applies here.
       around.Export.Nature = NameNature::kNoDosName;
       Fail(n, kFailBadName, kOpOpenRandom, kSiteOpenExportTest);
     },
     "tomedesk: liste.txt Zeile 1: „herbst.txt.“: Fehler 64 beim Öffnen: Windows nimmt den Namen "
     "„herbst.txt.“ nicht als Dateinamen: ein Teil davon endet mit einem Punkt oder Leerzeichen, die Windows "
     "wegließe, so dass eine andere Datei gemeint wäre, oder er enthält eines der Zeichen < > : \" | ? * (ein "
     "Doppelpunkt steht nur nach dem Laufwerksbuchstaben, etwa C:); berichtigen Sie den Namen. [fehler]"},
    {"device", {HintId::kFailure, HintId::kMeansDevice}, kLinux,
     [](RunNotes& n, HintSurroundings& around, const HintStyle&) {
       AtListedExport(n, "/dev/null");
       // Device and pipe have separate sentences for an export, whereas the settings and list
       // hints share one for both.
       around.Export.Nature = NameNature::kDevice;
       Fail(n, kFailAccess, kOpOpenRandom, kSiteOpenExportTest);
     },
     "tomedesk: liste.txt Zeile 1: „/dev/null“: Fehler 75 beim Öffnen: /dev/null ist ein Gerät, keine "
     "Datei, und wird nicht angefasst; nennen Sie eine Datei. [fehler]"},
    {"pipe-check", {HintId::kFailure, HintId::kMeansPipe}, kCheck,
     [](RunNotes& n, HintSurroundings& around, const HintStyle&) {
       AtListedExport(n);
       // Any other nature that is no file is told as a pipe or socket. In a check the ending is
       // "würde nicht angefasst".
       around.Export.Nature = NameNature::kOther;
       Fail(n, kFailAccess, kOpOpenRandom, kSiteOpenExportTest);
     },
     "tomedesk: liste.txt Zeile 1: „herbst.txt“: Fehler 75 beim Öffnen: herbst.txt ist eine Pipe oder ein "
     "Socket, keine Datei, und würde nicht angefasst; nennen Sie eine Datei. [fehler]"},
    {"read-only", {HintId::kFailure, HintId::kMeansReadOnly}, kLinux,
     [](RunNotes& n, HintSurroundings& around, const HintStyle&) {
       AtListedExport(n);
       around.Upload.Nature = NameNature::kFile;
       // Turns a refused access into one with a known cause and a simple cure. Without it the same
       // error on an existing file leads to the general sentence of access-denied.
       around.Upload.ReadOnly = true;
       // The chmod command takes this spelling, 00001.TXT, while the sentence keeps the name the
       // run uses.
       around.Upload.Path = "00001.TXT";
       Fail(n, kFailAccess, kOpDelete, kSiteDeleteOldUpload);
     },
     "tomedesk: die Ausgabedatei 00001.txt zu liste.txt Zeile 1: „herbst.txt“: Fehler 75 beim Löschen: "
     "00001.txt ist schreibgeschützt und darf darum nicht geändert oder gelöscht werden; Abhilfe: chmod "
     "u+w 00001.TXT gibt dem Besitzer das Schreibrecht zurück. [fehler]"},
    {"read-only-untypable", {HintId::kFailure, HintId::kMeansReadOnly}, kLinux,
     [](RunNotes& n, HintSurroundings& around, const HintStyle&) {
       AtListedExport(n);
       around.Upload.Nature = NameNature::kFile;
       around.Upload.ReadOnly = true;
       // A byte that cannot be typed, in the name on disk. The command is dropped and the right to
       // be granted is described in words.
       around.Upload.Path = "0000\x81.txt";
       Fail(n, kFailAccess, kOpDelete, kSiteDeleteOldUpload);
     },
     "tomedesk: die Ausgabedatei 00001.txt zu liste.txt Zeile 1: „herbst.txt“: Fehler 75 beim Löschen: "
     "00001.txt ist schreibgeschützt und darf darum nicht geändert oder gelöscht werden; Abhilfe: geben "
     "Sie dem Besitzer das Schreibrecht. [fehler]"},
    {"read-only-windows", {HintId::kFailure, HintId::kMeansReadOnly}, kWindows,
     [](RunNotes& n, HintSurroundings& around, const HintStyle&) {
       AtListedExport(n);
       around.Upload.Nature = NameNature::kFile;
       // No path is needed: the Windows cure goes through the file's properties and quotes no
       // command.
       around.Upload.ReadOnly = true;
       Fail(n, kFailAccess, kOpDelete, kSiteDeleteOldUpload);
     },
     "tomedesk: die Ausgabedatei 00001.txt zu liste.txt Zeile 1: „herbst.txt“: Fehler 75 beim Löschen: "
     "00001.txt ist schreibgeschützt und darf darum nicht geändert oder gelöscht werden; Abhilfe: im "
     "Explorer unter Eigenschaften das Häkchen bei „Schreibgeschützt“ entfernen. [fehler]"},
    {"link-loop", {HintId::kFailure, HintId::kMeansLinkLoop}, kLinux,
     [](RunNotes& n, HintSurroundings& around, const HintStyle&) {
       AtListedExport(n);
       // The error number is again 75, and the lookup is what reveals the circle of links.
       around.Export.Nature = NameNature::kLinkLoop;
       Fail(n, kFailAccess, kOpOpenRandom, kSiteOpenExportTest);
     },
     "tomedesk: liste.txt Zeile 1: „herbst.txt“: Fehler 75 beim Öffnen: herbst.txt ist ein symbolischer "
     "Link, der im Kreis auf sich selbst zeigt; ersetzen Sie ihn durch die Datei oder durch einen Link "
     "auf sie. [fehler]"},
    {"access-denied", {HintId::kFailure, HintId::kMeansAccessDenied}, kLinux,
     [](RunNotes& n, HintSurroundings& around, const HintStyle&) {
       AtListedExport(n);
       // An existing file with nothing else remarkable about it. What remains is a list of causes
       // the lookup cannot tell apart, with ls -l to find out which one applies.
       around.Export.Nature = NameNature::kFile;
       Fail(n, kFailAccess, kOpOpenRandom, kSiteOpenExport);
     },
     "tomedesk: liste.txt Zeile 1: „herbst.txt“: Fehler 75 beim Öffnen: das System verweigert den Zugriff "
     "auf herbst.txt (Rechte der Datei oder ihres Ordners, ein Teil des Pfads ist kein Ordner, oder ein "
     "schreibgeschützter Datenträger); prüfen Sie sie mit ls -l. [fehler]"},
    {"access-denied-windows", {HintId::kFailure, HintId::kMeansAccessDenied}, kWindows,
     [](RunNotes& n, HintSurroundings& around, const HintStyle&) {
       AtListedExport(n);
       // The same facts as on Linux, where the advice ends with ls -l; here it ends with the
       // security page in the Explorer.
       around.Export.Nature = NameNature::kFile;
       Fail(n, kFailAccess, kOpOpenRandom, kSiteOpenExport);
     },
     "tomedesk: liste.txt Zeile 1: „herbst.txt“: Fehler 75 beim Öffnen: das System verweigert den Zugriff "
     "auf herbst.txt (Rechte der Datei oder ihres Ordners, ein Teil des Pfads ist kein Ordner, oder ein "
     "schreibgeschützter Datenträger); prüfen Sie im Explorer unter Eigenschaften die Sicherheit. [fehler]"},
    {"held-open", {HintId::kFailure, HintId::kMeansHeldOpen}, kWindows,
     [](RunNotes& n, HintSurroundings& around, const HintStyle&) {
       AtListedExport(n);
       around.Export.Nature = NameNature::kFile;
       // Makes the difference within error 55: another program holds the file. Without this flag,
       // as in the next case, the run itself is taken to have the file open already.
       around.Export.HeldByOther = true;
       Fail(n, kFailAlreadyOpen, kOpOpenRandom, kSiteOpenExport);
     },
     "tomedesk: liste.txt Zeile 1: „herbst.txt“: Fehler 55 beim Öffnen: herbst.txt ist in einem anderen "
     "Programm geöffnet, das sie nicht freigibt (etwa die Tabelle in Excel oder LibreOffice Calc); "
     "schließen Sie sie dort und starten Sie erneut. [fehler]"},
    {"already-open", {HintId::kFailure, HintId::kMeansAlreadyOpen}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       // The list names itself as an export, so the file is open as the list when it is to be
       // opened once more.
       AtListedExport(n, "liste.txt");
       Fail(n, kFailAlreadyOpen, kOpOpenRandom, kSiteOpenExport);
     },
     "tomedesk: liste.txt Zeile 1: „liste.txt“: Fehler 55 beim Öffnen: liste.txt ist in diesem Lauf schon "
     "geöffnet: der Name steht für eine Datei, die der Lauf zugleich als Liste, Export, Ausgabedatei "
     "(00001.txt und so fort), bookindx.htm oder booklink.lin benutzt; geben Sie der Exportdatei einen "
     "anderen Namen. [fehler]"},
    {"folder-missing", {HintId::kFailure, HintId::kMeansFolderMissing}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       // The folder is cut off at a backslash even on Linux, because either separator is accepted
       // in names. The escaped literal holds one backslash, and so does the expected line.
       AtListedExport(n, "lager\\herbst.txt");
       Fail(n, kFailPathNotFound, kOpOpenRandom, kSiteOpenExportTest);
     },
     "tomedesk: liste.txt Zeile 1: „lager\\herbst.txt“: Fehler 76 beim Öffnen: der Ordner lager von "
     "lager\\herbst.txt fehlt; legen Sie ihn an oder berichtigen Sie den Namen (Ordner werden mit / oder "
     "\\ getrennt). [fehler]"},
    {"home-folder", {HintId::kFailure, HintId::kMeansHomeFolder}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       ReadSettingsAndList(n);
       // The failure is an ordinary missing folder named "~". The beginning "~/" selects a
       // sentence of its own, which puts the home folder of the surroundings in the place of the
       // tilde.
       n.ListName = "~/buecher/liste.txt";
       Fail(n, kFailPathNotFound, kOpOpenRandom, kSiteOpenListTest);
     },
     "tomedesk: ~/buecher/liste.txt: Fehler 76 beim Öffnen: der Ordner ~/buecher von ~/buecher/liste.txt "
     "fehlt: ~ ist hier nicht Ihr Home-Ordner, denn tomedesk nimmt Namen, wie sie stehen; schreiben Sie "
     "den Pfad aus, etwa /home/anna/buecher/liste.txt. [fehler]"},
    {"file-gone", {HintId::kFailure, HintId::kMeansFileGone}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       AtListedExport(n);
       // The file was there when the run first tested it, and this site is the later opening. That
       // is why the sentence supposes that it disappeared during the run.
       Fail(n, kFailFileNotFound, kOpOpenRandom, kSiteOpenExport);
     },
     "tomedesk: liste.txt Zeile 1: „herbst.txt“: Fehler 53 beim Öffnen: herbst.txt wurde nicht gefunden; "
     "die Datei wurde wohl während des Laufs gelöscht oder umbenannt. [fehler]"},
    {"folder-gone", {HintId::kFailure, HintId::kMeansFolderGone}, kLinux,
     [](RunNotes& n, HintSurroundings& around, const HintStyle&) {
       AtListedExport(n);
       // Outranks the explanation that a folder in the name is missing. The upload name has no
       // folder part at all, so that sentence would have nothing to name.
       around.FolderGone = true;
       Fail(n, kFailPathNotFound, kOpOpenTextOutput, kSiteOpenUpload);
     },
     "tomedesk: die Ausgabedatei 00001.txt zu liste.txt Zeile 1: „herbst.txt“: Fehler 76 beim Anlegen: "
     "der Ordner, in dem tomedesk gestartet wurde, ist gelöscht (wurde er neu angelegt, ist es ein "
     "anderer Ordner desselben Namens); wechseln Sie mit cd erneut in den Ordner (/daten) und starten Sie "
     "dann tomedesk. [fehler]"},
    {"io-error", {HintId::kFailure, HintId::kMeansIoError}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       InRows(n);
       // A read of the export: the place is the row, without a column, since the failure has
       // nothing to do with a field.
       Fail(n, kFailDeviceIo, kOpReadByte, kSiteReadExportByte);
     },
     "tomedesk: herbst.txt Zeile 3: Fehler 57 beim Lesen: das System meldet einen Ein-/Ausgabefehler bei "
     "herbst.txt; prüfen Sie den Datenträger oder das Gerät und starten Sie erneut. [fehler]"},
    {"disk-full", {HintId::kFailure, HintId::kMeansDiskFull}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       InRows(n);
       // The same scene with a writing site moves the place to the upload file and keeps the row
       // as the origin. The scene alone does not decide which file is to blame.
       Fail(n, kFailDiskFull, kOpWriteByte, kSiteWriteUploadByte);
     },
     "tomedesk: die Ausgabedatei 00001.txt zu herbst.txt Zeile 3: Fehler 61 beim Schreiben: bei 00001.txt "
     "ist der Datenträger voll oder eine Größengrenze (ulimit -f) erreicht; was bis dahin geschrieben "
     "war, steht in den Dateien. Schaffen Sie Platz und starten Sie erneut. [fehler]"},
    {"disk-full-windows", {HintId::kFailure, HintId::kMeansDiskFull}, kWindows,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       InRows(n);
       // Leaves out the part about ulimit, which does not exist on Windows.
       Fail(n, kFailDiskFull, kOpWriteByte, kSiteWriteUploadByte);
     },
     "tomedesk: die Ausgabedatei 00001.txt zu herbst.txt Zeile 3: Fehler 61 beim Schreiben: bei 00001.txt "
     "ist der Datenträger voll; was bis dahin geschrieben war, steht in den Dateien. Schaffen Sie Platz "
     "und starten Sie erneut. [fehler]"},
    {"shrank", {HintId::kFailure, HintId::kMeansShrank}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       InRows(n);
       // Error 62, reading past the end, can only mean here that the size found at the start no
       // longer holds; so another program writing to the file is suspected.
       Fail(n, kFailPastEnd, kOpReadByte, kSiteReadExportByte);
     },
     "tomedesk: herbst.txt Zeile 3: Fehler 62 beim Lesen: herbst.txt wurde während des Laufs kürzer "
     "(schreibt ein anderes Programm gerade daran?); starten Sie erneut, wenn die Datei fertig ist. "
     "[fehler]"},
    {"too-many-files", {HintId::kFailure, HintId::kMeansTooManyFiles}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       AtListedExport(n);
       // The limit belongs to the process and not to the file, although the place still names the
       // list line being worked on.
       Fail(n, kFailTooManyFiles, kOpOpenRandom, kSiteOpenExport);
     },
     "tomedesk: liste.txt Zeile 1: „herbst.txt“: Fehler 67 beim Öffnen: zu viele offene Dateien (die "
     "Grenze von ulimit -n); erhöhen Sie die Grenze oder beenden Sie Programme mit vielen offenen "
     "Dateien. [fehler]"},
    {"too-many-files-windows", {HintId::kFailure, HintId::kMeansTooManyFiles}, kWindows,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       AtListedExport(n);
       Fail(n, kFailTooManyFiles, kOpOpenRandom, kSiteOpenExport);
     },
     "tomedesk: liste.txt Zeile 1: „herbst.txt“: Fehler 67 beim Öffnen: zu viele offene Dateien; beenden "
     "Sie Programme mit vielen offenen Dateien und starten Sie erneut. [fehler]"},
    {"weight-without-grams", {HintId::kFailure, HintId::kMeansWeightWithoutGrams}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       // The failing step wanted to cut the "g" and the character before it from what follows " -
       // ". With the "g" alone there is too little to cut, hence the illegal call.
       InRows(n, "2 - g");
       // Overrides the weight column of InRows. The column name must go with it, since the place
       // prints both: Spalte 3 (Zustand).
       n.Scene.Column = 3;
       n.Scene.ColumnName = "Zustand";
       Fail(n, kFailIllegalCall, kOpCutText, kSiteConditionWeightCut);
     },
     "tomedesk: herbst.txt Zeile 3, Spalte 3 (Zustand): Fehler 5 beim Kürzen eines Textes: in der Spalte "
     "Zustand steht nach „ - “ ein g ohne Gewicht davor; schreiben Sie das Gewicht mit Einheit, etwa „2 - "
     "300 g“. [fehler]"},
    {"page-line-too-long", {HintId::kFailure, HintId::kMeansPageLineTooLong}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       InRows(n);
       // The same error and operation as in the next case. The site tells that a line of
       // booklink.lin was being built, so the page file is named as the place and the export's row
       // as its source.
       Fail(n, kFailIllegalCall, kOpTextLimit, kSiteRecordBuild);
     },
     "tomedesk: booklink.lin (beim Buch aus herbst.txt Zeile 3): Fehler 5 beim Zusammensetzen eines "
     "Textes: eine Zeile von booklink.lin würde länger als 32.767 Bytes, weil die Felder dieses Buchs zu "
     "lang sind; kürzen Sie Titel, Kurzinfo oder andere lange Felder. [fehler]"},
    {"text-too-long", {HintId::kFailure, HintId::kMeansTextTooLong}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       InRows(n);
       // The field being filled is the one after the last completed column, hence Spalte 5 without
       // a name, although the scene says 4.
       Fail(n, kFailIllegalCall, kOpTextLimit, kSiteAppendFieldByte);
     },
     "tomedesk: herbst.txt Zeile 3, Spalte 5: Fehler 5 beim Zusammensetzen eines Textes: ein Feld oder "
     "eine Zeile wird länger als 32.767 Bytes, mehr als ein Text fassen kann; meist laufen Zeilen "
     "ineinander (LF-Zeilenenden ohne CR, ein Feld in Anführungszeichen mit Zeilenumbrüchen) oder der "
     "Export ist nicht mit Tabs getrennt. [fehler]"},
    {"too-many-exports", {HintId::kFailure, HintId::kMeansTooManyExports}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       AtListedExport(n);
       // Overflow of the counter of files, which no value in an export can cause; the sentence
       // blames the length of the list.
       Fail(n, kFailOverflow, kOpStoreNumber, kSiteFileCounter);
     },
     "tomedesk: liste.txt Zeile 1: „herbst.txt“: Fehler 6 beim Rechnen: die Liste nennt mehr "
     "Exportdateien, als das Programm zählen kann. [fehler]"},
    {"sum-too-large", {HintId::kFailure, HintId::kMeansSumTooLarge}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       InRows(n);
       // A total overflows here and not the number in the field, so no value is quoted, and the
       // statistics are named as the place.
       Fail(n, kFailOverflow, kOpStoreNumber, kSiteAllWeight);
     },
     "tomedesk: die Statistik (beim Buch aus herbst.txt Zeile 3): Fehler 6 beim Rechnen: eine Summe der "
     "Statistik (Preise, Gewichte, Format) wird zu groß; prüfen Sie ungewöhnlich große Zahlen im Export. "
     "[fehler]"},
    {"number-out-of-range", {HintId::kFailure, HintId::kMeansNumberOutOfRange, HintId::kTheNumber}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       // 1 followed by 39 zeros is 1E39, just beyond the largest 32-bit float of about 3.4E38. It
       // is spelled out with digits to keep the sentence about exponents away.
       InRows(n, "1" + std::string(39, '0'));
       Fail(n, kFailOverflow, kOpStoreNumber, kSiteWeightStore);
     },
     "tomedesk: herbst.txt Zeile 3, Spalte 4 (Gewicht in g): Fehler 6 beim Rechnen: die Zahl "
     "„1000000000000000000000000000000000000000“ liegt außerhalb des Bereichs, den das Programm rechnen "
     "kann (Überlauf); berichtigen Sie den Wert. [fehler]"},
    {"exponent-out-of-range", {HintId::kFailure, HintId::kMeansExponentOutOfRange, HintId::kTheNumber}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       // The letter D counts as an exponent mark, so this reads as 3 times 10 to the power of 400,
       // more than a double can hold. The hint explains that reading, since a user may have meant
       // a plain label.
       InRows(n, "3D400");
       Fail(n, kFailOverflow, kOpReadNumber, kSiteWeightRead);
     },
     "tomedesk: herbst.txt Zeile 3, Spalte 4 (Gewicht in g): Fehler 6 beim Rechnen: die Zahl „3D400“ "
     "liegt außerhalb des Bereichs, den das Programm rechnen kann (Überlauf), denn ein D oder E nach "
     "Ziffern gilt als Exponent: „3D400“ heißt 3 mal 10 hoch 400; berichtigen Sie den Wert. [fehler]"},
    // "1001 | D | 350" reads as 1001D350 over the TABs of the row's start.
    {"row-start-exponent-out-of-range", {HintId::kFailure, HintId::kMeansExponentOutOfRange, HintId::kTheRowStart},
     kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       InRows(n, "");
       // The number is read from the start of the row with the TABs skipped, until "R" stops it:
       // 1001, D and 350 join to 1001D350. The field is empty and the quoted text comes from this
       // line.
       n.Scene.Line = "1001\tD\t350\tRoman\t\r\n";
       Fail(n, kFailOverflow, kOpReadNumber, kSiteReadLineNumber);
     },
     "tomedesk: herbst.txt Zeile 3: Fehler 6 beim Rechnen: der Anfang der Zeile, ohne Tabs gelesen, "
     "„1001D350“ liegt außerhalb des Bereichs, den das Programm rechnen kann (Überlauf), denn ein D oder "
     "E nach Ziffern gilt als Exponent: „1001D350“ heißt 1001 mal 10 hoch 350; berichtigen Sie den Wert. "
     "[fehler]"},
    // "1001 | 50% | 350": the mark asks the row's start for a 16-bit number.
    {"type-mark-out-of-range", {HintId::kFailure, HintId::kMeansTypeMarkOutOfRange, HintId::kTheRowStart}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       InRows(n, "");
       // The percent sign after the digits ends the number and asks for a 16-bit integer. The
       // digits joined over the TAB are 100150, above 32,767, so a number that would fit without
       // the mark overflows.
       n.Scene.Line = "1001\t50%\t350\tRoman\t\r\n";
       Fail(n, kFailOverflow, kOpReadNumber, kSiteReadLineNumber);
     },
     "tomedesk: herbst.txt Zeile 3: Fehler 6 beim Rechnen: der Anfang der Zeile, ohne Tabs gelesen, "
     "„100150%“ gilt als Überlauf, denn ein % nach den Ziffern verlangt eine ganze Zahl ohne Punkt und "
     "Exponent von −32.768 bis 32.767; berichtigen Sie den Wert. [fehler]"},
    {"volume-out-of-range", {HintId::kFailure, HintId::kMeansVolumeOutOfRange}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       // Each measure fits on its own, but 1E20 times 1E20 is 1E40 and is beyond the range. The
       // site that stores the volume is what makes the sentence show all three factors.
       InSize(n, "1E20 x 1E20 x 1");
       Fail(n, kFailOverflow, kOpStoreNumber, kSiteSizeStoreVolume);
     },
     "tomedesk: herbst.txt Zeile 3, Spalte 8 (Format): Fehler 6 beim Rechnen: der Rauminhalt aus „1E20 x "
     "1E20 x 1“, 1E20 mal 1E20 mal 1, liegt außerhalb des Bereichs, den das Programm rechnen kann "
     "(Überlauf), auch wenn jede Zahl für sich darin liegt; berichtigen Sie das Format (Breite x Höhe x "
     "Tiefe in mm). [fehler]"},
    // The size's second number is the one too large.
    {"size-number-out-of-range", {HintId::kFailure, HintId::kMeansExponentOutOfRange}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       // The field holds three numbers and the site says which was being stored. The hint
       // therefore quotes 1E39 alone and leaves 10 and 5 out.
       InSize(n, "10x1E39x5");
       Fail(n, kFailOverflow, kOpStoreNumber, kSiteSizeStoreHeight);
     },
     "tomedesk: herbst.txt Zeile 3, Spalte 8 (Format): Fehler 6 beim Rechnen: die Zahl „1E39“ liegt "
     "außerhalb des Bereichs, den das Programm rechnen kann (Überlauf), denn ein D oder E nach Ziffern "
     "gilt als Exponent: „1E39“ heißt 1 mal 10 hoch 39; berichtigen Sie den Wert. [fehler]"},
    // The weight from "Zustand", the weight column empty.
    {"upload-weight-out-of-range", {HintId::kFailure, HintId::kMeansUploadWeightOutOfRange}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       // The weight column itself is empty; the weight came from another column and is found in
       // Scene.Weight.
       InRows(n, "");
       // 2.9E38 fits into a 32-bit float, but 1.2 times it is 3.48E38 and does not. The blank at
       // the end is dropped when the number is quoted.
       n.Scene.Weight = "2.9E38 ";
       Fail(n, kFailOverflow, kOpStoreNumber, kSiteWeightStore);
     },
     "tomedesk: herbst.txt Zeile 3, Spalte 4 (Gewicht in g): Fehler 6 beim Rechnen: das Gewicht „2.9E38“ "
     "mal 1,2, wie es in die Ausgabedatei kommt, liegt außerhalb des Bereichs, den das Programm rechnen "
     "kann (Überlauf), auch wenn die Zahl für sich darin liegt; berichtigen Sie das Gewicht. [fehler]"},
    {"row-number-out-of-range", {HintId::kFailure, HintId::kMeansRowNumberOutOfRange}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       // With the field and the weight both empty, no number can be quoted, and the sentence stays
       // general and names the row only.
       InRows(n, "");
       Fail(n, kFailOverflow, kOpStoreNumber, kSiteCountRow);
     },
     "tomedesk: herbst.txt Zeile 3: Fehler 6 beim Rechnen: eine Zahl dieser Zeile liegt außerhalb des "
     "Bereichs, den das Programm rechnen kann (Überlauf); berichtigen Sie den Wert. [fehler]"},
    {"too-many-categories", {HintId::kFailure, HintId::kMeansTooManyCategories}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       // The category that found no more room. The table is shared by the whole run, so the advice
       // is to spread the exports over several runs.
       InRows(n, "301");
       Fail(n, kFailIndex, kOpTableIndex, kSiteTableFull);
     },
     "tomedesk: herbst.txt Zeile 3: Fehler 9 beim Zählen: der Lauf hat mehr als 300 verschiedene "
     "Sparten-Nr., mehr als der Bericht zählen kann; teilen Sie die Exporte auf mehrere Läufe auf oder "
     "prüfen Sie die Spalte „Sparten-Nr.“. [fehler]"},
    {"too-many-columns", {HintId::kFailure, HintId::kMeansTooManyColumns}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       InRows(n, "x");
       // The last column the program knows; the failure comes when the row goes on after it. The
       // name is cleared because a column out there need not have one, and the place then leaves
       // out the brackets.
       n.Scene.Column = 50;
       n.Scene.ColumnName = "";
       Fail(n, kFailIndex, kOpTableIndex, kSiteDataColumnIndex);
     },
     "tomedesk: herbst.txt Zeile 3, Spalte 50: Fehler 9 beim Zählen: die Zeile hat mehr als 50 Spalten, "
     "mehr als das Programm kennt; prüfen Sie, ob Felder Tabs enthalten oder Zeilen ineinanderlaufen. "
     "[fehler]"},
    {"condition-out-of-range", {HintId::kFailure, HintId::kMeansConditionOutOfRange}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       InRows(n, "7");
       // Error 9 means a different table at each site: categories, columns, or here the conditions
       // 0 to 4, for which 7 is too large. The trouble shows while the book is written to
       // booklink.lin, and so that file is the place.
       Fail(n, kFailIndex, kOpTableIndex, kSiteConditionIndex);
     },
     "tomedesk: booklink.lin (beim Buch aus herbst.txt Zeile 3): Fehler 9 beim Zählen: der Zustand des "
     "Buchs ist keine Zahl von 0 bis 4; berichtigen Sie die Spalte Zustand. [fehler]"},
    {"out-of-memory", {HintId::kFailureNowhere, HintId::kMeansOutOfMemory}, kLinux,
     [](RunNotes& n, HintSurroundings&, const HintStyle&) {
       InRows(n);
       // The scene is filled as in the other cases, but the expected line names no file and no
       // row: running out of memory is not the fault of the row being read.
       Fail(n, kFailOutOfMemory, kOpAllocate, kSiteMemory);
     },
     "tomedesk: Fehler 7 beim Arbeiten: der Arbeitsspeicher reichte nicht; beenden Sie andere Programme "
     "und starten Sie erneut. [fehler]"},
};

// One test for each table keeps a failure near its subject; the name of the case is printed with
// each mismatch.
TEST(HintChoiceTest, SettingsAndListHintsFromTheirNotes) { Expect(kSettingsAndListCases); }
TEST(HintChoiceTest, ExportHintsFromTheirNotes) { Expect(kExportCases); }
TEST(HintChoiceTest, FailureHintsFromTheirScene) { Expect(kFailureCases); }

// Exports converted one after another, each lacking a column the next one
// has: hints chosen while the exports wait are the hints chosen at each
// export's end, in the same order, and no more than kWaitingExports wait.
TEST(HintChoiceTest, WaitingExportsGiveTheHintsOfEachExportInTheirOrder) {
  // Two runs get the same exports. The first chooses after each export, the second lets them wait,
  // and the first serves as the standard.
  RunNotes at_once, waited;
  std::size_t most_waiting = 0;
  for (RunNotes* n : {&at_once, &waited}) {
    ReadSettingsAndList(*n);
    // Enough exports to reach the limit twice and leave three over. So the choice is made twice on
    // the way and once at the end, and an error in the order across these groups would show.
    for (std::size_t i = 0; i < 2 * kWaitingExports + 3; ++i) {
      std::string name = "e" + std::to_string(i) + ".txt";
      NoteLineRead(n->List, name);
      NoteExportStart(*n, name, static_cast<std::int64_t>(name.size()), n->List.Lines);
      std::vector<std::string> header = kFullHeader;
      // Leaves out another column each time, going round through the seven of kFullHeader.
      // Neighbouring exports thus have different headers, and hints chosen later with the header
      // of the wrong export would differ in their text.
      header.erase(header.begin() + static_cast<std::ptrdiff_t>(i % header.size()));
      Header(*n, header);
      Row(*n, 2);
      // Each third export, beginning with the first, breaks off in row 3; the others end properly.
      // This mixes two sorts of hints, so that the order within an export is compared as well.
      NoteExportEnd(*n, 2, i % 3 != 0, 3, false, i % 3 == 0);
      if (n == &at_once) {
        ChooseAtExportEnd(*n, name, kLinux);
      } else {
        WaitForExportHints(*n, name, kLinux);
        // Measured after the call, when a full group has already been dealt with, which is why the
        // bound below can be strict.
        most_waiting = std::max(most_waiting, n->WaitingExports.size());
      }
    }
  }
  // Stands for the end of the run, when the exports still waiting get their hints. Without it the
  // last three would be missing from the comparison.
  ChooseWaitingExportHints(waited, kLinux);
  EXPECT_LT(most_waiting, kWaitingExports);
  EXPECT_TRUE(waited.WaitingExports.empty());
  // An assertion that stops the test, since the loop below reads both lists with one index and
  // would run past the shorter one.
  ASSERT_EQ(waited.ExportHints.size(), at_once.ExportHints.size());
  // Guards against a comparison that passes because there is nothing to compare. More hints than
  // two full groups of exports also means that the groups really contributed.
  ASSERT_GT(at_once.ExportHints.size(), 2 * kWaitingExports);
  for (std::size_t i = 0; i < at_once.ExportHints.size(); ++i) {
    const PlacedHint &a = at_once.ExportHints[i], &w = waited.ExportHints[i];
    // Position, order and text are compared together, so hints with the right words at the wrong
    // place fail too. The tuples hold references and copy no text.
    EXPECT_EQ(std::tie(w.Line, w.Row, w.Order, w.Text), std::tie(a.Line, a.Row, a.Order, a.Text)) << i;
  }
}

// Every entry with a kind is the line of some case, and every meaning of a
// failure the line of a failure case.
TEST(HintChoiceTest, EveryHintHasACase) {
  // Two sets, because a meaning of a failure has to be reached by a failure case; being named in
  // one of the other tables would not do.
  std::set<HintId> covered, failure_pieces;
  for (const auto* cases : {&kSettingsAndListCases, &kExportCases, &kFailureCases}) {
    for (const HintCase& c : *cases) covered.insert(c.Ids.begin(), c.Ids.end());
  }
  for (const HintCase& c : kFailureCases) failure_pieces.insert(c.Ids.begin(), c.Ids.end());
  for (const HintEntry& entry : AllHintEntries()) {
    // Entries without a kind are pieces that are put into other sentences and cannot be a hint of
    // their own, so they are not asked for here.
    if (!entry.Kind.empty()) {
      EXPECT_EQ(covered.count(entry.Id), 1u) << entry.Text;
    }
  }
  // Walks the enumeration by number, so it relies on the meanings standing together between these
  // two names. A new meaning put outside that stretch would not be asked for, and one put inside
  // needs a failure case at once.
  for (auto id = static_cast<int>(HintId::kMeansNoListSetting); id <= static_cast<int>(HintId::kMeansOutOfMemory);
       ++id) {
    // Two entries inside the stretch are the subjects that the sentences about numbers begin with,
    // and no meanings; the loop passes over them.
    if (static_cast<HintId>(id) == HintId::kTheNumber || static_cast<HintId>(id) == HintId::kTheRowStart) continue;
    EXPECT_EQ(failure_pieces.count(static_cast<HintId>(id)), 1u) << EntryOf(static_cast<HintId>(id)).Text;
  }
}

}  // namespace
