/*
 * Puts what was noted while converting one export into German hint texts, each paired with the row
 * it sorts under, and phrases one further hint for the whole run about a missing user=.
 * ExportContentHints decides from flags and counts which hints apply, with AddColumnHints choosing
 * those that depend on the header; the text functions phrase that choice and rely on it having
 * been made. No state is kept between calls, everything comes from the notes passed in. Hints
 * about rows take their sort row from the front of a noted row list, so a count above zero must
 * come with at least one noted row.
 */
#include "driver/export_hints.h"

#include <algorithm>
#include <utility>

#include "driver/hints.h"

namespace {

// Ends in a blank because a file name, or the sentence itself, follows directly.
constexpr std::string_view kPrefix = "tomedesk: ";

// Shared by the two hints about the header. The hint on quoted fields has a shorter cure of its
// own, since the field separator is not in question there.
constexpr std::string_view kExportCure =
    "Abhilfe: die Tabelle erneut als Text exportieren, mit dem Feldtrenner Tabulator und leerem Texttrenner.";

std::string Quoted(std::string_view text) { return "\u201E" + ShownText(text) + "\u201C"; }

// The verb is part of both forms because it changes with the noun: "1 Zeile wird", "3 Zeilen
// werden". A count of 0 takes the plural.
std::string Counted(std::int64_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// "Zeile 4" or "Zeilen 2, 3, 5, 8, 9 und 4 weitere".
std::string RowList(const NotedRows& rows) {
  // Singular or plural follows Count, the full number of rows, not the number of rows noted in
  // First.
  std::string list = rows.Count == 1 ? "Zeile " : "Zeilen ";
  for (std::size_t i = 0; i < rows.First.size(); ++i) {
    if (i > 0) list += ", ";
    list += std::to_string(rows.First[i]);
  }
  auto named = static_cast<std::int64_t>(rows.First.size());
  // First may hold fewer rows than Count. With 9 rows counted and 5 noted the rest is 9 - 5 = 4.
  if (rows.Count > named) list += " und " + std::to_string(rows.Count - named) + " weitere";
  return list;
}

// Ends without colon or blank: callers go on with ": " for the whole export or with " Zeile 1: "
// for one row.
std::string Head(const ExportContentNotes& notes) { return std::string(kPrefix) + ShownName(notes.Name); }

// With no cause noted the hint tells which columns the first row must name. With a cause it says
// why the names failed to match and advises a new export instead.
std::string NoColumnHint(const ExportContentNotes& notes) {
  std::string hint = Head(notes) + " Zeile 1: kein Spaltenname wird erkannt, ";
  if (notes.QuotedHeaderNames == 0 && notes.OtherSeparator == 0) {
    return hint +
           "darum wird kein Buch gelistet und keine Datenzeile hochgeladen. Die erste Zeile muss die Spalten "
           "benennen, etwa Bestell-Nr, Autor, Titel, Gewicht in g, ID und Sparten-Nr. (siehe man tomedesk).";
  }
  hint += "denn ";
  // A separator of 0 means that no other one was noted. Both causes can hold at once, so "und" is
  // added just when the second one follows.
  if (notes.OtherSeparator != 0) {
    hint += "die Namen sind mit " + Quoted(std::string(1, notes.OtherSeparator)) + " statt mit dem Tabulator getrennt";
    if (notes.QuotedHeaderNames > 0) hint += " und ";
  }
  if (notes.QuotedHeaderNames > 0) {
    hint += "die Namen stehen in Anf\u00FChrungszeichen (etwa " + Quoted(notes.FirstQuotedHeaderName) +
            "), wie sie ein Texttrenner setzt";
  }
  return hint + "; kein Buch wird gelistet und keine Datenzeile hochgeladen. " + std::string(kExportCure);
}

// Needs at least one name: an empty list would give the plural with nothing after it.
// AddColumnHints checks that before the call.
std::string QuotedNamesHint(const ExportContentNotes& notes) {
  std::string names;
  for (std::size_t i = 0; i < notes.QuotedRoleNames.size(); ++i) {
    if (i > 0) names += ", ";
    names += Quoted(notes.QuotedRoleNames[i]);
  }
  bool one = notes.QuotedRoleNames.size() == 1;
  return Head(notes) + " Zeile 1: " + (one ? "die Spalte " : "die Spalten ") + names +
         (one ? " steht in Anf\u00FChrungszeichen und wird" : " stehen in Anf\u00FChrungszeichen und werden") +
         " darum nicht erkannt. " + std::string(kExportCure);
}

// Serves two cases that share one row list: the column is missing from the header, or it is there
// and the field is empty in these rows. The cure differs, naming the column or filling it in.
std::string WithoutOrderNumberHint(const ExportContentNotes& notes) {
  const NotedRows& rows = notes.WithoutOrderNumber;
  if (!notes.HasOrderNumber) {
    return Head(notes) +
           ": die Kopfzeile hat keine Spalte \u201EBestell-Nr\u201C, darum wird keine ihrer Zeilen gelistet (" +
           RowList(rows) + (rows.Count == 1 ? " hat" : " haben") +
           " Titel oder Autor, aber keine Bestellnummer). Abhilfe: die Spalte der Bestellnummern "
           "\u201EBestell-Nr\u201C nennen.";
  }
  return Head(notes) + ": " +
         Counted(rows.Count, "Zeile wird", "Zeilen werden") + " nicht gelistet, weil ihre Bestell-Nr leer ist: " +
         RowList(rows) + ". Abhilfe: jedem Buch eine Bestellnummer geben.";
}

std::string WithoutWeightHint(const ExportContentNotes& notes) {
  const NotedRows& rows = notes.WithoutWeight;
  std::string hint = Head(notes) + ": " + Counted(rows.Count, "Zeile wird", "Zeilen werden") +
                     " nicht gelistet, weil sie kein Gewicht \u00FCber 0 " + (rows.Count == 1 ? "hat" : "haben") +
                     " und die Zeile davor nicht mit einer Zahl beginnt: " + RowList(rows);
  // Added to the reason rather than replacing it: without the column, the advice to enter a weight
  // would point to a field the user cannot find.
  if (!notes.HasWeight) hint += "; die Kopfzeile hat keine Spalte \u201EGewicht in g\u201C";
  return hint + ". Abhilfe: das Gewicht in Gramm in die Spalte \u201EGewicht in g\u201C eintragen.";
}

// DataRows must be above 0, or the text would speak of "keine ihrer 0 Datenzeilen".
std::string WithoutAuthorHint(const ExportContentNotes& notes) {
  return Head(notes) + ": die Kopfzeile hat keine Spalte \u201EAutor\u201C, darum kommt " +
         (notes.DataRows == 1 ? std::string("ihre Datenzeile nicht")
                              : "keine ihrer " + std::to_string(notes.DataRows) + " Datenzeilen") +
         " in die Ausgabedatei (hochgeladen werden nur Zeilen mit Autor). Abhilfe: eine Spalte \u201EAutor\u201C "
         "anlegen und f\u00FCllen.";
}

// The verb stands before the number here ("fehlt 1", "fehlen 7"), so Counted, which starts with
// the number, does not fit.
std::string WithoutCategoryHint(const ExportContentNotes& notes) {
  return Head(notes) + ": die Kopfzeile hat keine Spalte \u201ESparten-Nr.\u201C, darum " +
         (notes.CountedRows == 1 ? std::string("fehlt 1 gez\u00E4hltes Buch")
                                 : "fehlen " + std::to_string(notes.CountedRows) + " gez\u00E4hlte B\u00FCcher") +
         " in der Statistik unter \u201EAnzahl Buecher\u201C bei \u201EAlle Buecher\u201C (dort z\u00E4hlen die "
         "Felder dieser Spalte). Abhilfe: eine Spalte \u201ESparten-Nr.\u201C mit der Sparte jedes Buchs "
         "anlegen.";
}

// Starts with a semicolon and ends with a full stop and a blank, so it closes the sentence before
// it and "Abhilfe" can follow at once. Both forms of EmptyIdHint use it.
constexpr std::string_view kWithoutLink =
    "; bookindx.htm zeigt dann nur die Bestell-Nr ohne Link, booklink.lin einen Hinweis statt des Links. ";

// Without the column one sentence covers all listed books and names no rows. With it, the books
// whose ID is empty are named by order number.
std::string EmptyIdHint(const ExportContentNotes& notes) {
  const NotedRows& rows = notes.EmptyIds;
  if (!notes.HasBookId) {
    return Head(notes) + ": die Kopfzeile hat keine Spalte \u201EID\u201C, darum hat " +
           (rows.Count == 1 ? std::string("das gelistete Buch keinen")
                            : "keines der " + std::to_string(rows.Count) + " gelisteten B\u00FCcher einen") +
           " Bestell-Link" +
           std::string(kWithoutLink) + "Abhilfe: eine Spalte \u201EID\u201C mit den Buch-IDs des Marktplatzes "
           "anlegen.";
  }
  std::string hint = Head(notes) + ": " +
                     Counted(rows.Count, "gelistetes Buch hat", "gelistete B\u00FCcher haben") +
                     " eine leere ID und darum keinen Bestell-Link: Bestell-Nr. ";
  for (std::size_t i = 0; i < notes.EmptyIdOrderNumbers.size(); ++i) {
    if (i > 0) hint += ", ";
    hint += ShownText(notes.EmptyIdOrderNumbers[i]);
    // Order numbers and rows are matched by index, entry i of one belonging to entry i of the
    // other. The check lets an order number without a noted row stand alone, as in "1001 (Zeile
    // 2), 1002".
    if (i < rows.First.size()) hint += " (Zeile " + std::to_string(rows.First[i]) + ")";
  }
  auto named = static_cast<std::int64_t>(notes.EmptyIdOrderNumbers.size());
  // The rest is counted from the order numbers named, not from the rows: 7 empty IDs with 5 named
  // give "und 2 weitere".
  if (rows.Count > named) hint += " und " + std::to_string(rows.Count - named) + " weitere";
  return hint + std::string(kWithoutLink) +
         "Abhilfe: die Buch-ID des Marktplatzes in die Spalte \u201EID\u201C eintragen.";
}

// Fields and their rows are noted separately, so the number of fields and the number of rows in
// one hint need not agree.
std::string QuotedFieldsHint(const ExportContentNotes& notes) {
  return Head(notes) + ": " +
         Counted(notes.QuotedFields, "Feld steht", "Felder stehen") + " in Anf\u00FChrungszeichen, etwa " +
         Quoted(notes.FirstQuotedField) + " (" + RowList(notes.QuotedFieldRows) +
         "); die Anf\u00FChrungszeichen kommen so, wie sie stehen, in die Ausgabedatei und die Seiten. Abhilfe: "
         "die Tabelle mit leerem Texttrenner exportieren.";
}

std::string NonUtf8Hint(const ExportContentNotes& notes) {
  std::string name = CommandName(notes.Name);
  // The suffix is added before CommandName, so that whatever it does to make a name fit for typing
  // covers the whole new name.
  std::string saved = CommandName(notes.Name + ".neu");
  // The output goes to a second file because a shell empties the target of ">" before iconv could
  // read it. "&&" keeps the old file when the conversion fails. Without a name that can be typed,
  // the bare command is shown.
  std::string converted = name.empty() ? std::string("iconv -f WINDOWS-1252 -t UTF-8")
                                       : "iconv -f WINDOWS-1252 -t UTF-8 " + name + " > " + saved + " && mv " +
                                             saved + " " + name;
  return Head(notes) + " Zeile " + std::to_string(notes.NonUtf8Row) + ": " + Quoted(notes.NonUtf8Field) +
         " hat Bytes \u00FCber 127, die kein UTF-8 sind: die Datei ist wohl als Latin-1, Windows-1252 oder "
         "Codepage 850 gespeichert, und ihre Titel erscheinen im Terminal und auf einer UTF-8-Webseite falsch. "
         "Abhilfe: " +
         converted + ", oder beim Speichern den Zeichensatz \u201EUnicode (UTF-8)\u201C w\u00E4hlen.";
}

// The cure of a last row without its line end: the bytes to append, as a
// command when the name can be typed.
std::string AppendCure(const ExportContentNotes& notes, std::string_view bytes, std::string_view said) {
  std::string name = CommandName(notes.Name);
  if (name.empty()) return " Abhilfe: am Ende der Datei " + std::string(said) + " anf\u00FCgen.";
  // The bytes arrive as printf escapes, a backslash and a letter, not as real line ends; printf
  // turns them into bytes when the user runs the command.
  return " Abhilfe: printf '" + std::string(bytes) + "' >> " + name;
}

std::string UnendedRowHint(const ExportContentNotes& notes) {
  std::string hint = Head(notes) + " Zeile " + std::to_string(notes.UnendedRow) + ": die letzte Zeile ";
  // A row that already has its CR needs just the LF. Appending CR LF there would leave two CRs in
  // a row.
  if (notes.UnendedRowHasCarriageReturn) {
    return hint + "endet mit CR ohne LF und kommt darum nicht in die Ausgabedatei." +
           AppendCure(notes, "\\n", "ein LF");
  }
  return hint + "endet ohne CR LF und wird darum weder gelistet noch in die Ausgabedatei geschrieben." +
         AppendCure(notes, "\\r\\n", "CR LF");
}

// The hints that follow from the header's columns, when it has any.
void AddColumnHints(const ExportContentNotes& notes, std::vector<ExportHint>& hints) {
  // Hints about the header carry row 1, the others the first row they concern. The order of the
  // calls matters as well, since it is kept among hints for the same row.
  if (!notes.QuotedRoleNames.empty()) hints.push_back({1, QuotedNamesHint(notes)});
  if (!notes.HasOrderNumber && notes.WithoutOrderNumber.Count > 0) {
    hints.push_back({1, WithoutOrderNumberHint(notes)});
  }
  if (!notes.HasAuthor && notes.DataRows > 0) hints.push_back({1, WithoutAuthorHint(notes)});
  if (!notes.HasCategory && notes.CountedRows > 0) hints.push_back({1, WithoutCategoryHint(notes)});
  if (!notes.HasBookId && notes.EmptyIds.Count > 0) hints.push_back({1, EmptyIdHint(notes)});
  // Counterpart of the test above for a header that has the column. The two exclude each other, so
  // the hint comes once, under row 1 or under the first row affected.
  if (notes.HasOrderNumber && notes.WithoutOrderNumber.Count > 0) {
    hints.push_back({notes.WithoutOrderNumber.First.front(), WithoutOrderNumberHint(notes)});
  }
  // Placed at the first row concerned even when the weight column is missing, unlike the other
  // columns.
  if (notes.WithoutWeight.Count > 0) hints.push_back({notes.WithoutWeight.First.front(), WithoutWeightHint(notes)});
  if (notes.HasBookId && notes.EmptyIds.Count > 0) hints.push_back({notes.EmptyIds.First.front(), EmptyIdHint(notes)});
}

}  // namespace

std::vector<ExportHint> ExportContentHints(const ExportContentNotes& notes) {
  std::vector<ExportHint> hints;
  // Broken line ends suppress all hints on the content, including those on bytes and on the last
  // row.
  if (notes.LineEndsBroken) return {};
  // Without a header row that an LF ended the line-end hint says more.
  if (notes.HeaderSeen && notes.RecognisedColumns == 0) {
    // Stands in for all of AddColumnHints, which would otherwise report the same cause again
    // column by column.
    hints.push_back({1, NoColumnHint(notes)});
  } else if (notes.HeaderSeen) {
    AddColumnHints(notes, hints);
  }
  // A header in quotation marks has told of the text delimiter already.
  bool delimiter_told = notes.HeaderSeen && notes.RecognisedColumns == 0 && notes.QuotedHeaderNames > 0;
  // Held back just when NoColumnHint has already named the quotation marks. If some columns were
  // recognised, this hint can appear beside QuotedNamesHint.
  if (notes.QuotedFields > 0 && !delimiter_told) hints.push_back({notes.QuotedFieldRows.First.front(), QuotedFieldsHint(notes)});
  // Rows count from 1, so 0 means that no such row was noted; the same holds for UnendedRow.
  if (notes.NonUtf8Row > 0) hints.push_back({notes.NonUtf8Row, NonUtf8Hint(notes)});
  if (notes.UnendedRow > 0) hints.push_back({notes.UnendedRow, UnendedRowHint(notes)});
  // The sort must be stable to keep the order of adding within a row: hints for rows 1, 1, 7, 3
  // come out as 1, 1, 3, 7 with the first two unswapped.
  std::stable_sort(hints.begin(), hints.end(), [](const ExportHint& a, const ExportHint& b) { return a.Row < b.Row; });
  return hints;
}

// Counts books over the run, not one export, so the text names no export after the prefix. No
// listed book means no hint, even if user= is missing.
std::optional<std::string> MissingUserIdHint(const RunHints& hints) {
  std::int64_t listed = hints.ListedWithoutUserId;
  if (listed == 0) return std::nullopt;
  return std::string(kPrefix) + "tomedesk.inp setzt kein user=: in booklink.lin steht darum " +
         (listed == 1 ? std::string("beim gelisteten Buch")
                      : "bei jedem der " + std::to_string(listed) + " gelisteten B\u00FCcher") +
         " \u201EKeine User-ID in tomedesk.inp angegeben (User=)\u201C statt des Bestell-Links, und die "
         "Bestell-Links in bookindx.htm sind ohne User-ID. Abhilfe: user= mit Ihrer Benutzer-ID beim "
         "Marktplatz in tomedesk.inp eintragen.";
}
