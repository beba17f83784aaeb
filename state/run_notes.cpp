/*
 * Keeps what a conversion notices about an export's header, rows, prices, weights and line ends,
 * so that hints can tell of it afterwards. NoteExportStart clears the per-export notes, the header
 * and row functions fill them, and NoteExportEnd settles the last row. Some facts wait in Row
 * fields until a later step of the same row uses and clears them, as NoteGramsCut does for
 * NoteRowWrittenSlips. Row sets remember just their latest row, so a set must be told its rows in
 * ascending order and corrections must come before the next row is noted.
 */
#include "state/run_notes.h"

#include <algorithm>
#include <utility>

#include "state/run_constants.h"
#include "text/byte_text.h"
#include "text/quoted_field.h"
#include "text/utf8.h"

namespace {

// The row of the byte loop's row number, as a spreadsheet numbers it.
std::int64_t SheetRow(float row_number) { return static_cast<std::int64_t>(row_number) + 1; }

// A role without a flag of its own, such as kTitle, still adds to RecognisedColumns; kNone returns
// before the count.
void NoteRole(ExportNotes& notes, ColumnRole role) {
  switch (role) {
    case ColumnRole::kNone: return;
    case ColumnRole::kOrderNumber: notes.HasOrderNumber = true; break;
    case ColumnRole::kWeight: notes.HasWeight = true; break;
    case ColumnRole::kAuthor: notes.HasAuthor = true; break;
    case ColumnRole::kCategory: notes.HasCategory = true; break;
    case ColumnRole::kBookId: notes.HasBookId = true; break;
    case ColumnRole::kPrice: notes.HasPrice = true; break;
    case ColumnRole::kCondition:
    case ColumnRole::kFormat: notes.HasConditionOrFormat = true; break;
    default: break;
  }
  ++notes.RecognisedColumns;
}

// A header row of one field that, split at separator, names a column role
// (with or without quotation marks): a table saved with that separator.
bool SplitNamesARole(std::string_view header, char separator) {
  // Without this test a header made of the single name "Autor" would pass as a table saved with
  // the separator, since the loop also tests an undivided name.
  if (header.find(separator) == std::string_view::npos) return false;
  while (true) {
    std::size_t end = header.find(separator);
    // At the last name end is npos and substr takes the rest, so that name is tested before the
    // loop gives up. In Nr;"Autor" the first name has no role, the second loses its quotation
    // marks and gives kAuthor.
    std::string_view name = header.substr(0, end);
    if (IsSpreadsheetQuoted(name)) name = name.substr(1, name.size() - 2);
    if (RoleOfColumn(name) != ColumnRole::kNone) return true;
    if (end == std::string_view::npos) return false;
    header.remove_prefix(end + 1);
  }
}

// The words a header name is made of: its letters and digits, lower-cased,
// one blank between two words.
std::string LowerWords(std::string_view name) {
  std::string words;
  words.reserve(name.size());
  // Bytes other than ASCII letters and digits count as gaps, the bytes of umlauts included. A gap
  // at the start is dropped, one at the end leaves a blank: "Bestell-Nr." becomes "bestell nr ".
  for (char byte : name) {
    bool letter = (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9');
    if (byte >= 'A' && byte <= 'Z') {
      byte = static_cast<char>(byte - 'A' + 'a');
      letter = true;
    }
    if (letter) {
      words.push_back(byte);
    } else if (!words.empty() && words.back() != ' ') {
      words.push_back(' ');
    }
  }
  return words;
}

// A word of words that is part, or holds it (a part has letters alone, so
// it never runs across the blank between two words).
bool HasWord(std::string_view words, std::string_view part, bool whole) {
  // The search goes on one byte after a hit that is not a whole word, so that it cannot hide a
  // later one: in "video id" the "id" inside "video" is passed over and the second one counts.
  for (std::size_t at = words.find(part); at != std::string_view::npos; at = words.find(part, at + 1)) {
    std::size_t end = at + part.size();
    bool alone = (at == 0 || words[at - 1] == ' ') && (end == words.size() || words[end] == ' ');
    if (!whole || alone) return true;
  }
  return false;
}

// The column a name that names none likely means, by the words a seller
// writes for it: "Bestellnummer", "Gewicht", "Preis", "Buch-ID", "Sparte".
ColumnRole LikelyRole(std::string_view name) {
  // The order of the tests decides names that fit several roles: "Sparten-Nr" becomes "sparten nr"
  // and is taken as the category before "nr" can make it an order number. "id" and "nr" must be
  // whole words, because such short parts also occur inside others, as in "Kleid".
  std::string words = LowerWords(name);
  if (HasWord(words, "sparte", false)) return ColumnRole::kCategory;
  if (HasWord(words, "gewicht", false)) return ColumnRole::kWeight;
  if (HasWord(words, "preis", false)) return ColumnRole::kPrice;
  if (HasWord(words, "autor", false) || HasWord(words, "verfasser", false)) return ColumnRole::kAuthor;
  if (HasWord(words, "id", true)) return ColumnRole::kBookId;
  if (HasWord(words, "bestell", false) || HasWord(words, "nummer", false) || HasWord(words, "nr", true)) return ColumnRole::kOrderNumber;
  return ColumnRole::kNone;
}

// A header name with blanks around it that names a role: its own hint
// tells of it.
bool ToldOtherwise(const std::string& name) {
  return TrimBlanks(name) != name && RoleOfColumn(TrimBlanks(name)) != ColumnRole::kNone;
}

// Roles are found without regard to letter case, so a name that arrives here can differ from exact
// in case alone: "gewicht in g" is noted, "Gewicht in g" is not. The first deviation is kept, and
// an empty noted means there was none.
void NoteExactName(std::string& noted, const std::string& name, std::string_view exact) {
  if (noted.empty() && name != exact) noted = Noted(name);
}

// The price heading stands as a whole field: a header row repeated
// further down, which the marketplace must not get.
bool HeadingIsAField(std::string_view line, std::string_view heading) {
  // A hit inside a longer field does not end the search, since a later one may fill its field. A
  // field ends at a tab, a CR, an LF or the end of the line.
  for (std::size_t at = line.find(heading); at != std::string_view::npos; at = line.find(heading, at + 1)) {
    bool starts = at == 0 || line[at - 1] == '\t';
    std::size_t end = at + heading.size();
    bool ends = end == line.size() || line[end] == '\t' || line[end] == '\r' || line[end] == '\n';
    if (starts && ends) return true;
  }
  return false;
}

// Where the first byte outside UTF-8 sequences of a text is, or npos.
std::size_t FirstStrayByte(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    std::size_t length = Utf8CharacterLength(text.substr(at));
    if (length == 0) return at;
    at += length;
  }
  return std::string_view::npos;
}

// The book step of the row after an LF without its CR: the order number
// that the row before ran into.
void NoteMergedOrderNumber(LineEndNotes& ends, const std::string& order_number) {
  // The pending mark is cleared even when the list is full, so one bare LF claims just the next
  // row that reaches the book step.
  if (!ends.MergePending) return;
  ends.MergePending = false;
  if (ends.MergedOrderNumbers.size() < kRowsNamed) ends.MergedOrderNumbers.push_back(Noted(order_number));
}

}  // namespace

// Lines is raised first, so the number stored for the first line with an LF counts from 1.
// line_feed_read_past stands for an LF in a part of the line that the string does not hold.
void NoteLineRead(LineFileNotes& file, const std::string& line, bool line_feed_read_past) {
  ++file.Lines;
  if (!line_feed_read_past && line.find('\n') == std::string::npos) return;
  if (file.LinesWithLineFeed++ == 0) file.FirstLineWithLineFeed = file.Lines;
}

// Once kLinesNamed lines are stored, later ones are merely counted, and FirstMore keeps the number
// of the first of them. The text is cut at kept, the key at the limit of Noted; a negative length
// means that text is the whole line.
void NoteLine(NotedLines& lines, std::int64_t number, std::string_view text, std::string_view key, std::size_t kept,
              std::int64_t length, const NameFacts& facts) {
  if (lines.First.size() == kLinesNamed) {
    if (lines.More++ == 0) lines.FirstMore = number;
    return;
  }
  lines.First.push_back({number, std::string(text.substr(0, kept)), Noted(key),
                         length < 0 ? static_cast<std::int64_t>(text.size()) : length, facts});
}

// Compares with the latest row alone, so a row that came back after another one would be counted
// twice. Count goes on rising after First is full.
bool NoteRowOnce(NotedRows& rows, std::int64_t row) {
  if (rows.Last == row) return false;
  rows.Last = row;
  if (rows.Count++ < static_cast<std::int64_t>(kRowsNamed)) rows.First.push_back(row);
  return true;
}

// Takes back the latest noted row and nothing older: Last becomes 0, so a second call in a row
// returns false, while the same row may be noted anew. First loses its last entry only while it
// holds all counted rows; with five named out of seven, Count drops to six and the five names
// stay.
bool UnnoteRow(NotedRows& rows, std::int64_t row) {
  if (rows.Last != row || row == 0) return false;
  if (static_cast<std::int64_t>(rows.First.size()) == rows.Count) rows.First.pop_back();
  --rows.Count;
  rows.Last = 0;
  return true;
}

// The whole of Export is replaced, so Row fields and a pending merge of the export before cannot
// reach this one. The price notes and ListedWithoutUserId lie in RunNotes itself and go on over
// all exports.
void NoteExportStart(RunNotes& notes, const std::string& name, std::int64_t name_bytes, std::int64_t list_line) {
  notes.Converting = true;
  notes.Export = ExportNotes{};
  notes.Export.Name = name;
  notes.Export.NameBytes = name_bytes;
  notes.Export.ListLine = list_line;
}

// Must follow NoteExportStart, which would wipe the coding again. Stray bytes are worth watching
// for only in a text taken as UTF-8 that is known to hold some.
void NoteExportCoding(ExportNotes& notes, const FileCoding& coding) {
  notes.Coding = coding;
  notes.WatchStrayBytes = coding.Page == CodePage::kUtf8 && coding.StrayBytes;
}

// Notes the row once and keeps the text of the first such field in the export. The field is cut
// out between the nearest tabs or line ends around the stray byte: with tabs at 2 and 9 and the
// stray byte at 4, it is the six bytes from 3 to 8.
void NoteStrayBytes(ExportNotes& notes, std::string_view line, float row_number) {
  std::size_t stray = FirstStrayByte(line);
  if (stray == std::string_view::npos) return;
  if (!NoteRowOnce(notes.Encoding.Rows, SheetRow(row_number)) || notes.Encoding.Rows.Count != 1) return;
  std::size_t start = line.find_last_of("\t\r\n", stray);
  start = start == std::string_view::npos ? 0 : start + 1;
  std::size_t end = line.find_first_of("\t\r\n", stray);
  notes.Encoding.FirstField = Noted(line.substr(start, end == std::string_view::npos ? end : end - start));
}

// Meant for line ends that are not plain CR LF: an LF after a CR is taken here as the end of CR CR
// LF, so an ordinary pair passed in would be noted as a double CR. A CR as the current byte notes
// nothing, because the byte after it decides what it was.
void NoteUnusualLineEnd(LineEndNotes& ends, unsigned char previous, unsigned char byte, float row_number) {
  std::int64_t row = SheetRow(row_number);
  if (byte == '\n') {
    if (previous != '\r') {
      NoteRowOnce(ends.BareLineFeeds, row);
      // Without its CR this row runs into the next, so the next book step hands over the order
      // number concerned.
      ends.MergePending = true;
    } else {
      NoteRowOnce(ends.DoubleCarriageReturns, row);
    }
  } else if (byte != '\r') {
    NoteRowOnce(ends.BareCarriageReturns, row);
  }
}

namespace {

// The names that a run compares exactly, the names that likely mean a
// column the header lacks, and a weight carrier after the weight column.
void NoteColumnName(ExportNotes& notes, const std::string& name, ColumnRole role, std::int64_t& weight_column,
                    std::int64_t column) {
  // weight_column belongs to the caller and lives through the whole header, so a condition or
  // format column is noted only when a weight column came before it.
  switch (role) {
    case ColumnRole::kPrice: return NoteExactName(notes.PriceName, name, kPriceHeading);
    case ColumnRole::kBookId: return NoteExactName(notes.IdName, name, kExactIdName);
    case ColumnRole::kWeight:
      if (weight_column == 0) weight_column = column;
      return NoteExactName(notes.WeightName, name, kExactWeightName);
    case ColumnRole::kCondition:
    case ColumnRole::kFormat:
      if (weight_column > 0 && notes.CarrierAfterWeight.empty()) notes.CarrierAfterWeight = Noted(name);
      return;
    case ColumnRole::kNone: {
      if (ToldOtherwise(name)) return;
      ColumnRole likely = LikelyRole(name);
      if (likely == ColumnRole::kNone) return;
      // A likely role is noted for the first name that suggests it. LikelyRoles and LikelyNames
      // grow together, so equal indexes belong together.
      if (std::find(notes.LikelyRoles.begin(), notes.LikelyRoles.end(), likely) != notes.LikelyRoles.end()) return;
      notes.LikelyRoles.push_back(likely);
      notes.LikelyNames.push_back(Noted(name));
      return;
    }
    default: return;
  }
}

}  // namespace

void NoteHeaderRow(ExportNotes& notes, const ColumnTable& columns, std::int64_t fields) {
  std::int64_t weight_column = 0;
  notes.HeaderSeen = true;
  notes.HeaderFields = fields;
  // Slot 0 is unused and the table ends at column 50, so a wider header is examined up to there
  // while HeaderFields keeps its full width.
  for (std::int64_t column = 1; column < kColumnSlots && column <= fields; ++column) {
    const std::string& name = columns.Names[static_cast<std::size_t>(column)];
    ColumnRole role = columns.Roles[static_cast<std::size_t>(column)];
    NoteRole(notes, role);
    NoteColumnName(notes, name, role, weight_column, column);
    if (role == ColumnRole::kCondition && notes.FirstConditionColumn == 0) notes.FirstConditionColumn = column;
    if (role == ColumnRole::kWeight && notes.FirstWeightColumn == 0) notes.FirstWeightColumn = column;
    // " Autor" has no role as it stands but has one once trimmed. Such names go here and are left
    // out of the likely names, which keeps them to one hint; the two lists share their indexes.
    if (role == ColumnRole::kNone && TrimBlanks(name) != name && RoleOfColumn(TrimBlanks(name)) != ColumnRole::kNone) {
      notes.BlankedRoleNames.push_back(Noted(name));
      notes.BlankedRoles.push_back(RoleOfColumn(TrimBlanks(name)));
    }
  }
  // KeptBlankIds, KeptBlankWeights and ZeroWeights each depend on one of these three names, so
  // without any of them no row can add to those sets.
  notes.WatchRows = !notes.IdName.empty() || !notes.WeightName.empty() || !notes.CarrierAfterWeight.empty();
  // A single field suggests that the table was not saved with tabs. The semicolon is tried first
  // and wins where both separators would yield a role.
  if (fields == 1) {
    for (char separator : {';', ','}) {
      if (SplitNamesARole(columns.Names[1], separator)) {
        notes.OtherSeparator = separator;
        break;
      }
    }
  }
}

// Unlike the functions that use SheetRow, this one adds nothing to row_number, which must already
// count the header as row 1.
void NoteUploadFateSlow(ExportNotes& notes, float row_number, bool written, bool holds_price_heading,
                        std::string_view line, std::string_view weight, std::string_view upload_weight) {
  auto row = static_cast<std::int64_t>(row_number);
  // Both marks are cleared before the first return, so that a row left out of the upload cannot
  // pass them on to the next.
  bool kept_blank_id = std::exchange(notes.RowKeptBlankId, false);
  bool kept_blank_weight = std::exchange(notes.RowKeptBlankWeight, false);
  if (row == 1) {
    notes.HeaderUploaded = written;
    return;
  }
  // Stands before the test of written, because a row that holds the heading text may be the very
  // one kept out of the upload. A heading that fills a whole field is a repeated header row and is
  // not noted.
  if (holds_price_heading && !HeadingIsAField(line, kPriceHeading)) NoteRowOnce(notes.PriceHeadingRows, row);
  if (!written) return;
  if (kept_blank_id && !notes.IdName.empty()) NoteRowOnce(notes.KeptBlankIds, row);
  bool weight_written = HasNonBlank(weight);
  if (kept_blank_weight && weight_written && !notes.WeightName.empty()) NoteRowOnce(notes.KeptBlankWeights, row);
  // NoteZeroWeight must have run for this row before, and for no later one, as UnnoteRow can take
  // back just the latest row.
  if (upload_weight == "0" && weight_written && !notes.CarrierAfterWeight.empty()) {
    NoteRowOnce(notes.ZeroWeights, row);
    // The column order tells of this row's weight 0: one fact, one hint.
    UnnoteRow(notes.ListedZeroWeights, row);
  }
}

// Fields and rows are counted apart: two such fields in one row add 2 to UnpairedQuotes and one
// row to the set.
void NoteUnpairedQuote(ExportNotes& notes, std::string_view field, float row_number) {
  if (notes.UnpairedQuotes++ == 0) notes.FirstUnpairedQuote = Noted(field);
  NoteRowOnce(notes.UnpairedQuoteRows, SheetRow(row_number));
}

// Has to come after NoteUnusualLineEnd has noted the same LF and with the same row number, or
// there is nothing to take back. With starts false the LF is still taken back, but no new row is
// noted for the cell.
void NoteCellLineBreak(ExportNotes& notes, float row_number, bool starts) {
  std::int64_t row = SheetRow(row_number);
  // The LF was noted as a row end without its CR; the cell's hint tells
  // of it instead, and no order number runs together at it.
  LineEndNotes& ends = notes.LineEnds;
  if (UnnoteRow(ends.BareLineFeeds, row)) ends.MergePending = false;
  if (starts) NoteRowOnce(notes.CellLineBreaks, row);
}

// Rows without title, author and order number are no books to the seller.
void NoteRowNotCounted(ExportNotes& notes, std::int64_t row, const std::string& order_number, bool names_a_book) {
  // Comes before the reason is chosen, so that a pending merge ends with this row even if neither
  // reason is noted. An order number of blanks counts as none.
  NoteMergedOrderNumber(notes.LineEnds, order_number);
  if (HasNonBlank(order_number)) {
    NoteRowOnce(notes.WithoutWeight, row);
  } else if (names_a_book) {
    NoteRowOnce(notes.WithoutOrderNumber, row);
  }
}

namespace {

// Copies the export's name, coding and list line, because these lists outlast the export, whose
// notes the next NoteExportStart replaces.
void NotePrice(NotedPrices& prices, const ExportNotes& exported, std::int64_t row, const std::string& order_number) {
  if (prices.First.size() < kRowsNamed) {
    prices.First.push_back({exported.Name, Noted(order_number), exported.Coding, exported.ListLine, row});
  }
  ++prices.Count;
}

}  // namespace

void NoteCountedRow(RunNotes& notes, std::int64_t row, const std::string& order_number, bool sold, bool price_empty) {
  ExportNotes& exported = notes.Export;
  ++exported.CountedRows;
  NoteMergedOrderNumber(exported.LineEnds, order_number);
  // A second CR in the row counts it once.
  bool without_comma = exported.RowPriceWithoutComma, with_point = exported.RowPriceHasPoint;
  // Cleared before the return below, so that the marks of a sold row do not reach the next one.
  exported.RowPriceWithoutComma = false;
  exported.RowPriceHasPoint = false;
  if (sold || !exported.HasPrice) return;
  // The mark for a missing comma is asked first, so price_empty matters only without it. A price
  // marked as lacking a comma goes to WithPoint if NotePointPrice saw it, else to WithoutComma;
  // what remains counts as a price with a comma.
  if (without_comma) {
    NotePrice(with_point ? notes.WithPoint : notes.WithoutComma, exported, row, order_number);
    if (with_point && notes.WithPoint.Count == 1) notes.FirstPointPrice = exported.RowPointPrice;
  } else if (price_empty) {
    NotePrice(notes.Empty, exported, row, order_number);
  } else {
    ++notes.CommaPrices;
  }
}

// Waits for NoteCountedRow, which clears the mark but not the text; the text is read only while
// the mark is set.
void NotePointPrice(ExportNotes& notes, std::string_view field) {
  notes.RowPriceHasPoint = true;
  notes.RowPointPrice = Noted(field);
}

// Holds the two texts for NoteRowWrittenSlips, which decides once the upload weight is known
// whether the cut mattered. A later call in the same row replaces them.
void NoteGramsCut(ExportNotes& notes, std::string_view written, std::string_view left) {
  notes.RowGramsCut = true;
  notes.RowGramsText = Noted(written);
  notes.RowGramsLeft = Noted(left);
}

namespace {

// The dashes that a spreadsheet's AutoCorrect types for " - ", between
// blanks, as UTF-8 or as Windows-1252 bytes (which no UTF-8 text holds
// after a blank).
struct LookAlikeDash {
  // Bytes includes the blanks on both sides, so WithHyphen replaces them together with the dash.
  // Name is a German dative with its article, ready to stand in a sentence.
  std::string_view Bytes, Name;
};
constexpr LookAlikeDash kLookAlikeDashes[] = {
    {" \xE2\x80\x93 ", "einem Halbgeviertstrich"}, {" \xE2\x80\x94 ", "einem Geviertstrich"},
    {" \xE2\x88\x92 ", "einem Minuszeichen"},      {" \x96 ", "einem Halbgeviertstrich"},
    {" \x97 ", "einem Geviertstrich"},
};

}  // namespace

// A condition with one of the look-alike dashes is recorded as that and not as odd as well, so the
// call yields one kind of note.
void NoteOddCondition(ExportNotes& notes, std::string_view condition) {
  for (const LookAlikeDash& dash : kLookAlikeDashes) {
    if (condition.find(dash.Bytes) == std::string_view::npos) continue;
    notes.RowDashName = dash.Name;
    notes.RowDashText = Noted(condition);
    return;
  }
  notes.RowOddCondition = true;
  notes.RowOddConditionText = Noted(condition);
}

// Replaces the first occurrence of the first table entry that is found, so the order of the table
// decides, not the place in the text. "2", an en dash between blanks and "350 g" become "2 - 350
// g"; a text without such a dash comes back unchanged.
std::string WithHyphen(std::string_view condition) {
  for (const LookAlikeDash& dash : kLookAlikeDashes) {
    if (std::size_t at = condition.find(dash.Bytes); at != std::string_view::npos) {
      return std::string(condition.substr(0, at)) + std::string(kConditionWeightDash) +
             std::string(condition.substr(at + dash.Bytes.size()));
    }
  }
  return std::string(condition);
}

void NoteRowWrittenSlips(ExportNotes& notes, std::int64_t row, bool uploaded, const std::string& weight,
                         const std::string& upload_weight) {
  if (uploaded) {
    // Last equal to row means that NoteRowNotCounted noted this very row, so this has to run
    // before the book step of the next row and with the same numbering.
    if (notes.WithoutOrderNumber.Last == row) NoteRowOnce(notes.UploadedWithoutOrderNumber, row);
    if (notes.WithoutWeight.Last == row) NoteRowOnce(notes.UploadedWithoutWeight, row);
    // The weight column took the grams left only where its own field was
    // empty and it stands after the condition.
    if (notes.RowGramsCut && weight == notes.RowGramsLeft && !upload_weight.empty() &&
        NoteRowOnce(notes.GramsCut, row) && notes.GramsCut.Count == 1) {
      // Reached for the first such row alone. NoteRowOnce stands behind the other tests of the
      // condition, so a row that fails them is neither noted nor counted.
      notes.FirstGramsText = notes.RowGramsText;
      notes.FirstGramsLeft = notes.RowGramsLeft;
      notes.FirstGramsUpload = Noted(upload_weight);
    }
    if (notes.RowOddCondition && NoteRowOnce(notes.OddConditions, row) && notes.OddConditions.Count == 1) {
      notes.FirstOddCondition = notes.RowOddConditionText;
    }
    if (!notes.RowDashName.empty() && NoteRowOnce(notes.DashConditions, row) && notes.DashConditions.Count == 1) {
      notes.FirstDashCondition = notes.RowDashText;
      notes.FirstDashMended = WithHyphen(notes.RowDashText);
      notes.FirstDashName = notes.RowDashName;
    }
  }
  // Cleared for rows that were not uploaded too, or their slips would be charged to the next row.
  // The texts may stay, since they are read only behind these marks.
  notes.RowGramsCut = false;
  notes.RowOddCondition = false;
  notes.RowDashName = {};
}

// The note may be withdrawn: NoteUploadFateSlow takes the row back when the column order explains
// its weight of 0.
void NoteZeroWeight(ExportNotes& notes, std::int64_t row) { NoteRowOnce(notes.ListedZeroWeights, row); }

void NoteSoldLike(ExportNotes& notes, std::int64_t row, std::string_view field) {
  if (NoteRowOnce(notes.SoldLike, row) && notes.SoldLike.Count == 1) notes.FirstSoldLike = Noted(field);
}

// ListedWithoutUserId counts over the whole run, the other notes belong to the export. An order
// number is stored only when its row is new, so a repeated call for one row does not list it
// twice.
void NoteListedBook(RunNotes& notes, std::int64_t row, const std::string& order_number, bool without_book_id,
                    bool without_user_id) {
  ExportNotes& exported = notes.Export;
  ++exported.ListedBooks;
  notes.ListedWithoutUserId += without_user_id;
  if (!without_book_id) return;
  if (NoteRowOnce(exported.EmptyIds, row) && exported.EmptyIdOrderNumbers.size() < kRowsNamed) {
    exported.EmptyIdOrderNumbers.push_back(Noted(order_number));
  }
}

// Finds the characters of prefix that page cannot express and lists each once, parted by blanks. A
// call replaces the result of the one before.
void NoteConditionLacking(ExportNotes& notes, std::string_view prefix, const FileCoding& coding, CodePage page) {
  notes.ConditionText = AsUtf8(prefix, coding);
  notes.ConditionPage = page;
  notes.ConditionLacking.clear();
  notes.ConditionLackingCount = 0;
  // Serves only as a target for AppendInCodePage, whose answer tells whether the page has the
  // character; the text itself is not used.
  std::string written;
  for (std::size_t at = 0; at < prefix.size();) {
    TextCharacter c = NextCharacter(prefix.substr(at), coding);
    at += c.Length;
    if (AppendInCodePage(written, c.Code, page)) continue;
    std::string shown;
    AppendUtf8(shown, c.Code);
    // Searching for the bytes is enough to spot a repeat, as one UTF-8 character does not occur
    // inside another. If an arrow comes twice and one other character is lacking too, the count is
    // 2.
    if (notes.ConditionLacking.find(shown) != std::string::npos) continue;
    if (!notes.ConditionLacking.empty()) notes.ConditionLacking += ' ';
    notes.ConditionLacking += shown;
    ++notes.ConditionLackingCount;
  }
}

void NoteExportEnd(RunNotes& notes, std::int64_t rows_ended, bool ended, std::int64_t last_row,
                   bool last_row_has_carriage_return, bool last_row_has_content, bool last_row_is_end_mark) {
  ExportNotes& exported = notes.Export;
  // The header is one of the ended rows: 10 ended rows give 9 data rows.
  if (exported.HeaderSeen) exported.DataRows = rows_ended - 1;
  NotedRows& bare = exported.LineEnds.BareLineFeeds;
  // No row follows the last one, so its bare LF merges nothing. It moves from the set to
  // LastRowBareLineFeed; First gives up its entry only if this row was still among those named.
  if (ended && bare.Count > 0 && bare.Last == rows_ended) {
    exported.LastRowBareLineFeed = rows_ended;
    if (!bare.First.empty() && bare.First.back() == rows_ended) bare.First.pop_back();
    --bare.Count;
  }
  const LineEndNotes& ends = exported.LineEnds;
  // Without CR or without LF the line-end hint tells more; a last row that
  // ended is no slip.
  if (!ended && ends.LineFeeds > 0 && ends.CarriageReturns > 0 && last_row_has_content) {
    exported.UnendedRow = last_row;
    exported.UnendedRowHasCarriageReturn = last_row_has_carriage_return;
    exported.UnendedRowIsEndMark = last_row_is_end_mark;
  }
  notes.Converting = false;
}

// Broken means that one of the two bytes is missing altogether, or that rows with a bare one
// outnumber the paired LFs. With 10 LFs, 6 bare ones leave 4 pairs and count as broken, 5 do not.
// An LF whose note was taken back counts as paired, and an export with neither byte is not broken.
bool LineEndsBroken(const LineEndNotes& ends) {
  if ((ends.LineFeeds == 0) != (ends.CarriageReturns == 0)) return true;
  std::int64_t paired = ends.LineFeeds - ends.BareLineFeeds.Count;
  return ends.BareLineFeeds.Count > paired || ends.BareCarriageReturns.Count > paired;
}

// Overwrites the three values instead of adding to them, so damage describes the form passed last.
void NoteUtf16Damage(Utf16Damage& damage, const FileForm& form) {
  damage.BadUnits = form.BadUnits;
  damage.FirstBadUnitAt = form.FirstBadUnitAt;
  damage.OddLastByte = form.OddLastByte;
}
