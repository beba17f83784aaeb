#ifndef TOMEDESK_CONVERSION_EXPORT_NOTES_H_
#define TOMEDESK_CONVERSION_EXPORT_NOTES_H_

#include <string_view>

#include "state/run_state.h"

// What the byte loop notes of an export's content for the hints at the end
// of the run (state/run_hints.h). Nothing here changes the conversion.

// The export named by hints.ExportName is about to be converted.
void StartExportNotes(RunHints& hints);

// The header row has ended (its LF): which roles its field_count names
// name, and the signs of a text delimiter or of another separator.
void NoteHeaderRow(ExportContentNotes& notes, const ColumnTable& columns, float field_count);

// A data field wrapped in quotation marks, as a spreadsheet's text
// delimiter writes it.
void NoteQuotedField(ExportContentNotes& notes, std::string_view field, float row_number);

inline void NoteField(ExportContentNotes& notes, std::string_view field, float row_number) {
  if (row_number > 0 && field.size() >= 2 && field.front() == '"' && field.back() == '"') {
    NoteQuotedField(notes, field, row_number);
  }
}

// Every byte of the export is read: a last row that no LF ended, then the
// notes join the list of converted exports.
void FinishExportNotes(RunHints& hints, const ByteLoopState& loop);

#endif  // TOMEDESK_CONVERSION_EXPORT_NOTES_H_
