#include "driver/hint_choice.h"

#include <algorithm>
#include <utility>

#include "state/run_constants.h"
#include "conversion/field_handlers.h"

namespace {

// What every hint of one export shows: its name, and the file a cure acts on.
// The export's name comes from the list and shows in the list's code page,
// its texts in its own.
struct ExportScene {
  const ExportNotes& Notes;
  const std::string& DiskName;
  const HintStyle& Style;
  std::vector<PlacedHint>& Out;
  const FileCoding& NameCoding;

  HintValue File() const { return Name("datei", Notes.Name, Notes.NameBytes, NameCoding); }
  // A text of the export.
  HintValue Text(std::string_view place, std::string_view bytes) const { return Shown(place, bytes, Notes.Coding); }
  HintValue QuotedText(std::string_view place, std::string_view bytes) const {
    return Quoted(place, bytes, Notes.Coding);
  }
  HintValue Cured() const { return Command("befehl", DiskName); }
  void Add(std::int64_t row, HintId id, HintValues values, int order = 0) const {
    values.push_back(File());
    values.push_back(Cured());
    Out.push_back(Placed(HintFile::kExport, Notes.ListLine, row, id, values, Style, order));
  }
};

HintValues RowsOf(const NotedRows& rows, const HintStyle& style, std::string_view count_place = "anzahl") {
  return {Number(count_place, rows.Count), Piece("zeilen", RowListOf(rows.First, rows.Count, style))};
}

// The rows left out of the listing that reach the upload file all the same.
HintValues WithUploaded(HintValues values, const NotedRows& uploaded, const HintStyle& style) {
  values.push_back(Number("hochzahl", uploaded.Count));
  values.push_back(Piece("hochzeilen", RowListOf(uploaded.First, uploaded.Count, style)));
  return values;
}

std::string QuotedList(const std::vector<std::string>& names, const FileCoding& coding) {
  std::string list;
  for (const std::string& name : names) {
    if (!list.empty()) list += ", ";
    list += QuotedText(name, coding);
  }
  return list;
}

void LineEndHints(const ExportScene& s) {
  const LineEndNotes& ends = s.Notes.LineEnds;
  if (s.Notes.LastRowBareLineFeed > 0) {
    s.Add(s.Notes.LastRowBareLineFeed, HintId::kLastRowBareLineFeed, {Number("zeile", s.Notes.LastRowBareLineFeed)});
  }
  if (ends.BareLineFeeds.Count > 0) {
    HintValues values = RowsOf(ends.BareLineFeeds, s.Style, "zeilenzahl");
    if (ends.MergedOrderNumbers.empty()) {
      s.Add(ends.BareLineFeeds.First.front(), HintId::kBareLineFeedsNoNumber, values);
    } else {
      std::vector<std::string> shown;
      for (const std::string& number : ends.MergedOrderNumbers) shown.push_back(ShownText(number, s.Notes.Coding));
      values.push_back(Piece("nummern", ListOf(shown, static_cast<std::int64_t>(shown.size()), s.Style)));
      s.Add(ends.BareLineFeeds.First.front(), HintId::kBareLineFeeds, values);
    }
  }
  if (ends.DoubleCarriageReturns.Count > 0) {
    s.Add(ends.DoubleCarriageReturns.First.front(), HintId::kDoubleCarriageReturns,
          RowsOf(ends.DoubleCarriageReturns, s.Style, "zeilenzahl"));
  }
  if (ends.BareCarriageReturns.Count > 0) {
    s.Add(ends.BareCarriageReturns.First.front(), HintId::kBareCarriageReturns,
          RowsOf(ends.BareCarriageReturns, s.Style, "zeilenzahl"));
  }
  const NotedRows& cells = s.Notes.CellLineBreaks;
  if (cells.Count > 0) s.Add(cells.First.front(), HintId::kCellLineBreak, RowsOf(cells, s.Style, "zeilenzahl"));
}

void NoColumnHint(const ExportScene& s) {
  const ExportNotes& n = s.Notes;
  s.Add(1, n.OtherSeparator != 0 ? HintId::kNoColumnSeparator : HintId::kNoColumn,
        {s.QuotedText("trenner", std::string(1, n.OtherSeparator))});
}

// A column the header names with blanks around it has been told of.
bool Blanked(const ExportNotes& n, ColumnRole role) {
  return std::find(n.BlankedRoles.begin(), n.BlankedRoles.end(), role) != n.BlankedRoles.end();
}

void EmptyIdHint(const ExportScene& s) {
  const ExportNotes& n = s.Notes;
  const NotedRows& rows = n.EmptyIds;
  // Without the column the hint on the header's missing columns tells it.
  if (!n.HasBookId) return;
  std::vector<std::string> books;
  for (std::size_t i = 0; i < n.EmptyIdOrderNumbers.size(); ++i) {
    HintValues values = {s.Text("nr", n.EmptyIdOrderNumbers[i])};
    bool has_row = i < rows.First.size();
    if (has_row) values.push_back(Number("zeile", rows.First[i]));
    books.push_back(has_row ? RenderText(HintId::kOrderNumberAtRow, values, s.Style)
                            : ShownText(n.EmptyIdOrderNumbers[i], n.Coding));
  }
  s.Add(rows.First.front(), HintId::kEmptyId,
        {Number("anzahl", rows.Count), Piece("buecher", ListOf(books, rows.Count, s.Style))});
}

// "gemeint ist wohl „Bestellnummer“; " for a header name that likely
// means the column of role, or nothing.
std::string LikelyMeant(const ExportNotes& n, ColumnRole role, const HintStyle& style) {
  for (std::size_t i = 0; i < n.LikelyRoles.size(); ++i) {
    if (n.LikelyRoles[i] == role) {
      return RenderText(HintId::kLikelyMeant, {Quoted("name", n.LikelyNames[i], n.Coding)}, style);
    }
  }
  return "";
}

// Every column a book needs that the header lacks, in one hint: each with
// what its lack does and the header name that likely means it. A column
// named with blanks around it has a hint of its own. True when the price
// column is among them, which tells of the header row in the upload file.
// What each column a book needs does to the run when the header lacks it:
// the columns missing outright, or (blanked) those whose name stands there
// with blanks around it.
std::vector<std::string> MissingColumnParts(const ExportScene& s, bool blanked, bool& price_told) {
  const ExportNotes& n = s.Notes;
  std::vector<std::string> parts;
  auto add = [&](bool has, ColumnRole role, HintId id, HintValues values) {
    if (has || Blanked(n, role) != blanked) return false;
    values.push_back(Piece("wohl", blanked ? "" : LikelyMeant(n, role, s.Style)));
    parts.push_back(RenderText(id, values, s.Style));
    return true;
  };
  add(n.HasOrderNumber, ColumnRole::kOrderNumber, HintId::kMissingOrderNumber,
      WithUploaded(RowsOf(n.WithoutOrderNumber, s.Style), n.UploadedWithoutOrderNumber, s.Style));
  add(n.HasWeight, ColumnRole::kWeight, HintId::kMissingWeight,
      WithUploaded(RowsOf(n.WithoutWeight, s.Style), n.UploadedWithoutWeight, s.Style));
  add(n.HasAuthor, ColumnRole::kAuthor, HintId::kMissingAuthor, {Number("anzahl", n.DataRows)});
  price_told = add(n.HasPrice, ColumnRole::kPrice, HintId::kMissingPrice, {Number("kopf", n.HeaderUploaded ? 1 : 0)});
  add(n.HasBookId, ColumnRole::kBookId, HintId::kMissingId, {Number("anzahl", n.EmptyIds.Count)});
  add(n.HasCategory, ColumnRole::kCategory, HintId::kMissingCategory, {Number("anzahl", n.CountedRows)});
  return parts;
}

std::string JoinedParts(const std::vector<std::string>& parts) {
  std::string list;
  for (const std::string& part : parts) list += (list.empty() ? "" : ", ") + part;
  return list;
}

bool MissingColumnsHint(const ExportScene& s) {
  if (s.Notes.DataRows <= 0) return false;
  bool price_told = false;
  std::vector<std::string> parts = MissingColumnParts(s, false, price_told);
  if (parts.empty()) return false;
  s.Add(1, HintId::kMissingColumns,
        {Number("anzahl", static_cast<std::int64_t>(parts.size())), Piece("spalten", JoinedParts(parts))});
  return price_told;
}

// Names with blanks around them, and what the run does without the
// columns they would name.
void BlankedNamesHint(const ExportScene& s) {
  const ExportNotes& n = s.Notes;
  if (n.BlankedRoleNames.empty()) return;
  bool price_told = false;
  std::vector<std::string> parts;
  if (n.DataRows > 0) parts = MissingColumnParts(s, true, price_told);
  s.Add(1, HintId::kBlankedHeaderNames,
        {Number("anzahl", static_cast<std::int64_t>(n.BlankedRoleNames.size())),
         Piece("namen", QuotedList(n.BlankedRoleNames, n.Coding)), Number("folgen", static_cast<std::int64_t>(parts.size())),
         Piece("spalten", JoinedParts(parts))});
}

// The header row in the upload file, and names that the program compares
// in exactly one letter case.
void HeaderNameHints(const ExportScene& s, bool price_told) {
  const ExportNotes& n = s.Notes;
  if (n.HeaderUploaded && !n.PriceName.empty()) {
    s.Add(1, HintId::kHeaderUploaded, {s.QuotedText("name", n.PriceName)});
  } else if (n.HeaderUploaded && !n.HasPrice && !price_told && !Blanked(n, ColumnRole::kPrice)) {
    s.Add(1, HintId::kHeaderUploadedNoPrice, {});
  }
  if (n.KeptBlankIds.Count > 0) {
    HintValues values = RowsOf(n.KeptBlankIds, s.Style);
    values.push_back(s.QuotedText("name", n.IdName));
    s.Add(1, HintId::kIdNameCase, values);
  }
  if (n.KeptBlankWeights.Count > 0) {
    HintValues values = RowsOf(n.KeptBlankWeights, s.Style);
    values.push_back(s.QuotedText("name", n.WeightName));
    std::string move;
    if (!n.CarrierAfterWeight.empty()) {
      move = RenderText(HintId::kMoveWeightColumn, {s.QuotedText("traeger", n.CarrierAfterWeight)}, s.Style);
    }
    values.push_back(Piece("umstellen", move));
    s.Add(1, HintId::kWeightNameCase, values);
  }
}

// The hints that follow from the header's columns, when it has any.
void ColumnHints(const ExportScene& s) {
  const ExportNotes& n = s.Notes;
  BlankedNamesHint(s);
  bool price_told = MissingColumnsHint(s);
  HeaderNameHints(s, price_told);
  if (n.HasOrderNumber && n.WithoutOrderNumber.Count > 0) {
    s.Add(n.WithoutOrderNumber.First.front(), HintId::kEmptyOrderNumber,
          WithUploaded(RowsOf(n.WithoutOrderNumber, s.Style), n.UploadedWithoutOrderNumber, s.Style));
  }
  if (n.WithoutWeight.Count > 0 && n.HasWeight) {
    s.Add(n.WithoutWeight.First.front(), HintId::kNoWeight,
          WithUploaded(RowsOf(n.WithoutWeight, s.Style), n.UploadedWithoutWeight, s.Style));
  }
  if (n.ZeroWeights.Count > 0) {
    HintValues values = RowsOf(n.ZeroWeights, s.Style);
    values.push_back(s.QuotedText("name", n.WeightName.empty() ? kExactWeightName : std::string_view(n.WeightName)));
    values.push_back(s.QuotedText("traeger", n.CarrierAfterWeight));
    s.Add(n.ZeroWeights.First.front(), HintId::kWeightBeforeCarrier, values);
  }
  if (n.PriceHeadingRows.Count > 0) {
    s.Add(n.PriceHeadingRows.First.front(), HintId::kRowsWithPriceHeading, RowsOf(n.PriceHeadingRows, s.Style));
  }
  if (n.EmptyIds.Count > 0) EmptyIdHint(s);
}

// Rows of a UTF-8 export with bytes outside UTF-8, which reach the upload
// file as they stand among its UTF-8. The field is shown as UTF-8, so that
// those bytes stand out as escapes.
void StrayBytesHint(const ExportScene& s) {
  const EncodingNotes& e = s.Notes.Encoding;
  s.Add(e.Rows.First.front(), HintId::kNotUtf8Stray,
        {Number("zeilenzahl", e.Rows.Count), Piece("zeilen", RowListOf(e.Rows.First, e.Rows.Count, s.Style)),
         s.QuotedText("feld", e.FirstField)});
}

// A field's slip, told at its first row with an example of the field.
void FieldHint(const ExportScene& s, HintId id, const NotedRows& rows, HintValues values) {
  HintValues all = RowsOf(rows, s.Style);
  all.push_back(Number("zeile", rows.First.front()));
  all.insert(all.end(), values.begin(), values.end());
  s.Add(rows.First.front(), id, all);
}

// What reaches the upload file or the pages other than the seller likely
// meant, field by field.
void FieldHints(const ExportScene& s) {
  const ExportNotes& n = s.Notes;
  // Grams of a weight column before the condition never reach it.
  if (n.GramsCut.Count > 0 && n.FirstWeightColumn > n.FirstConditionColumn) {
    std::string grams = n.FirstGramsText.substr(0, n.FirstGramsText.size() - 1);
    FieldHint(s, HintId::kGramsWithoutBlank, n.GramsCut,
              {s.QuotedText("text", n.FirstGramsText), s.Text("gewicht", n.FirstGramsUpload),
               s.Text("rest", n.FirstGramsLeft), s.Text("gramm", grams), s.QuotedText("richtig", grams + " g"),
               Factor("faktor", kUploadWeightFactor)});
  }
  if (n.OddConditions.Count > 0) {
    FieldHint(s, HintId::kConditionNotCode, n.OddConditions, {s.QuotedText("feld", n.FirstOddCondition)});
  }
  if (n.DashConditions.Count > 0) {
    FieldHint(s, HintId::kConditionDash, n.DashConditions,
              {s.QuotedText("feld", n.FirstDashCondition), Piece("strich", std::string(n.FirstDashName)),
               s.QuotedText("richtig", n.FirstDashMended), Quoted("bindestrich", TrimBlanks(kConditionWeightDash))});
  }
  if (n.ListedZeroWeights.Count > 0) {
    s.Add(n.ListedZeroWeights.First.front(), HintId::kListedWeightZero, RowsOf(n.ListedZeroWeights, s.Style));
  }
  if (n.SoldLike.Count > 0) FieldHint(s, HintId::kSoldWithMore, n.SoldLike, {s.QuotedText("feld", n.FirstSoldLike)});
}

void ContentHints(const ExportScene& s) {
  const ExportNotes& n = s.Notes;
  // Without a header row that an LF ended the line-end hint says more.
  if (n.HeaderSeen && n.RecognisedColumns == 0) {
    NoColumnHint(s);
  } else if (n.HeaderSeen) {
    ColumnHints(s);
  }
  // Saved with another separator, every quoted cell holds one: the
  // separator's hint tells of them.
  bool separator_told = n.HeaderSeen && n.RecognisedColumns == 0 && n.OtherSeparator != 0;
  if (n.UnpairedQuotes > 0 && !separator_told) {
    s.Add(n.UnpairedQuoteRows.First.front(), HintId::kUnpairedQuotes,
          {Number("anzahl", n.UnpairedQuotes), s.QuotedText("feld", n.FirstUnpairedQuote),
           Number("zeilenzahl", n.UnpairedQuoteRows.Count),
           Piece("zeilen", RowListOf(n.UnpairedQuoteRows.First, n.UnpairedQuoteRows.Count, s.Style))});
  }
  if (n.Encoding.Rows.Count > 0) StrayBytesHint(s);
  if (n.HeaderSeen) FieldHints(s);
  if (n.UnendedRow > 0) {
    HintId id = n.UnendedRowIsEndMark             ? HintId::kEndOfFileMark
                : n.UnendedRowHasCarriageReturn ? HintId::kUnendedRowCr
                                                : HintId::kUnendedRow;
    s.Add(n.UnendedRow, id, {Number("zeile", n.UnendedRow)});
  }
}

}  // namespace

bool ExportMayNameItsFile(const ExportNotes& n) {
  return LineEndsBroken(n.LineEnds) || n.LineEnds.BareLineFeeds.Count > 0 ||
         n.LineEnds.DoubleCarriageReturns.Count > 0 || n.UnendedRow > 0;
}

namespace {

void ChooseHintsOf(const ExportNotes& n, const std::string& disk_name, const FileCoding& list_coding,
                   const HintStyle& style, std::vector<PlacedHint>& out) {
  ExportScene s{n, disk_name, style, out, list_coding};
  if (n.Utf16.Any()) s.Add(0, HintId::kUtf16Damage, Utf16DamageValues(n.Name, n.Utf16, list_coding));
  // Marketplaces read Windows-1252 and UTF-8, which need no hint.
  if (n.Coding.Page == CodePage::kCp850) s.Add(0, HintId::kCodePage850, {});
  if (n.ConditionLackingCount > 0) {
    s.Add(0, HintId::kConditionLacking,
          {Quoted("zeichensatz", CodePageName(n.ConditionPage)), Number("anzahl", n.ConditionLackingCount),
           Quoted("zeichen", n.ConditionLacking), Quoted("zustand", n.ConditionText)});
  }
  LineEndHints(s);
  if (LineEndsBroken(n.LineEnds)) return;
  ContentHints(s);
}

}  // namespace

// The notes left behind are read by nothing: the next export's start
// gives it notes of its own.
void WaitForExportHints(RunNotes& notes, std::string disk_name, const HintStyle& style) {
  // Room for a few at once: each export's notes move again when the room grows.
  if (notes.WaitingExports.empty()) notes.WaitingExports.reserve(4);
  notes.WaitingExports.push_back({std::move(notes.Export), std::move(disk_name)});
  if (notes.WaitingExports.size() >= kWaitingExports) ChooseWaitingExportHints(notes, style);
}

void ChooseWaitingExportHints(RunNotes& notes, const HintStyle& style) {
  for (const WaitingExport& waiting : notes.WaitingExports) {
    ChooseHintsOf(waiting.Notes, waiting.DiskName, notes.List.Coding, style, notes.ExportHints);
  }
  notes.WaitingExports.clear();
}
