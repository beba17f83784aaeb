/*
 * Gathers what the content of one export shows while the byte loop reads it. StartExportNotes
 * resets hints.Export, the header and quoted-field functions fill it, and FinishExportNotes
 * completes it and moves it to the list hints.Exports. FinishExportNotes must run after the last
 * byte, as it judges the end of the export by the final state of the loop and the counts of
 * line-end bytes.
 */
#include "conversion/export_notes.h"

#include <utility>

#include "conversion/column_roles.h"
#include "text/byte_text.h"

namespace {

// The length test keeps a lone quotation mark from counting as both ends, so callers can cut off
// two bytes.
bool IsQuoted(std::string_view text) { return text.size() >= 2 && text.front() == '"' && text.back() == '"'; }

// A column without a role returns early and is not counted. Roles without a flag of their own
// still count, and a role named twice counts twice.
void NoteRole(ExportContentNotes& notes, ColumnRole role) {
  switch (role) {
    case ColumnRole::kNone: return;
    case ColumnRole::kOrderNumber: notes.HasOrderNumber = true; break;
    case ColumnRole::kWeight: notes.HasWeight = true; break;
    case ColumnRole::kAuthor: notes.HasAuthor = true; break;
    case ColumnRole::kCategory: notes.HasCategory = true; break;
    case ColumnRole::kBookId: notes.HasBookId = true; break;
    case ColumnRole::kCondition:
    case ColumnRole::kFormat: notes.HasConditionOrFormat = true; break;
    default: break;
  }
  ++notes.RecognisedColumns;
}

// A header row of one field that, split at separator, names a column role
// (with or without quotation marks): a table saved with that separator.
bool SplitNamesARole(std::string_view header, char separator) {
  // Without this test a header that is just "Autor" would pass as a split one.
  if (header.find(separator) == std::string_view::npos) return false;
  while (true) {
    // At the last part end is npos, so substr takes the whole rest and that name is still checked
    // before the loop gives up.
    std::size_t end = header.find(separator);
    std::string_view name = header.substr(0, end);
    if (IsQuoted(name)) name = name.substr(1, name.size() - 2);
    if (RoleOfColumn(name) != ColumnRole::kNone) return true;
    if (end == std::string_view::npos) return false;
    header.remove_prefix(end + 1);
  }
}

// Bytes other than blanks and the separators that the row kept.
bool HasContent(std::string_view text) { return text.find_first_not_of(" \t\r") != std::string_view::npos; }

}  // namespace

void StartExportNotes(RunHints& hints) {
  hints.Export = ExportContentNotes{};
  hints.Export.Name = hints.ExportName;
  hints.Export.ListLine = hints.ExportListLine;
}

void NoteHeaderRow(ExportContentNotes& notes, const ColumnTable& columns, float field_count) {
  notes.HeaderSeen = true;
  auto fields = static_cast<std::int64_t>(field_count);
  notes.HeaderFields = fields;
  // Bounded by field_count, so names left from an earlier, longer header are not counted, and by
  // the table, whose last slot is 50.
  for (std::int64_t column = 1; column < kColumnSlots && column <= fields; ++column) {
    const std::string& name = columns.Names[static_cast<std::size_t>(column)];
    NoteRole(notes, columns.Roles[static_cast<std::size_t>(column)]);
    if (!IsQuoted(name)) continue;
    if (notes.QuotedHeaderNames++ == 0) notes.FirstQuotedHeaderName = Noted(name);
    std::string_view inner = std::string_view(name).substr(1, name.size() - 2);
    // The quotation marks are part of the stored name, so its own role is kNone; only the inner
    // text can show which role was meant.
    if (RoleOfColumn(inner) != ColumnRole::kNone) notes.QuotedRoleNames.push_back(Noted(name));
  }
  if (fields == 1) {
    for (char separator : {';', ','}) {
      if (SplitNamesARole(columns.Names[1], separator)) {
        notes.OtherSeparator = separator;
        break;
      }
    }
  }
}

void NoteQuotedField(ExportContentNotes& notes, std::string_view field, float row_number) {
  if (notes.QuotedFields++ == 0) notes.FirstQuotedField = Noted(field);
  NoteRow(notes.QuotedFieldRows, SheetRow(row_number));
}

void FinishExportNotes(RunHints& hints, const ByteLoopState& loop) {
  ExportContentNotes& notes = hints.Export;
  // RowNumber is 1 once the header has ended, so a final value of 4 means 3 ended data rows.
  if (notes.HeaderSeen) notes.DataRows = static_cast<std::int64_t>(loop.RowNumber) - 1;
  // True when exactly one of the two line-end bytes is absent; an export with both or with neither
  // gives false.
  notes.LineEndsBroken = (hints.LineFeeds == 0) != (hints.CarriageReturns == 0);
  // An empty export has no last byte, so ByteRecord says nothing about it.
  bool ends_with_line_feed = loop.InputLength > 0 && loop.ByteRecord == '\n';
  // Without CR or without LF in the whole export the line-end hint tells
  // more; a last row that ended is no slip.
  if (!ends_with_line_feed && hints.LineFeeds > 0 && hints.CarriageReturns > 0 &&
      (HasContent(loop.LineText) || HasContent(loop.FieldText))) {
    notes.UnendedRow = SheetRow(loop.RowNumber);
    notes.UnendedRowHasCarriageReturn = loop.ByteRecord == '\r';
  }
  hints.Exports.push_back(std::move(notes));
  // A moved-from object has unspecified content, so the notes are set to a fresh state.
  hints.Export = ExportContentNotes{};
}
