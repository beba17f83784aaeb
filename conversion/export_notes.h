#ifndef TOMEDESK_CONVERSION_EXPORT_NOTES_H_
#define TOMEDESK_CONVERSION_EXPORT_NOTES_H_

#include <string_view>

#include "state/run_state.h"
#include "text/byte_text.h"

// What the byte loop notes of an export's content for the hints at the end
// of the run (state/run_hints.h). Nothing here changes the conversion.

// The export named by hints.ExportName is about to be converted.
void StartExportNotes(RunHints& hints);

// The header row has ended (its LF): which roles its field_count names
// name, and the signs of a text delimiter or of another separator.
void NoteHeaderRow(ExportContentNotes& notes, const ColumnTable& columns, float field_count);

// The first field that is no UTF-8, and data fields wrapped in quotation
// marks. Once a field that is no UTF-8 is noted, no field is looked at
// again for it.
void NoteSlipsOfField(ExportContentNotes& notes, std::string_view field, float row_number);

inline void NoteField(ExportContentNotes& notes, std::string_view field, float row_number) {
  bool quoted = row_number > 0 && field.size() >= 2 && field.front() == '"' && field.back() == '"';
  if (quoted || (notes.NonUtf8Row == 0 && !IsUtf8(field))) NoteSlipsOfField(notes, field, row_number);
}

// Every byte of the export is read: a last row that no LF ended, then the
// notes join the list of converted exports.
void FinishExportNotes(RunHints& hints, const ByteLoopState& loop);

#endif  // TOMEDESK_CONVERSION_EXPORT_NOTES_H_
