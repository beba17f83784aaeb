#ifndef TOMEDESK_CONVERSION_BYTE_LOOP_H_
#define TOMEDESK_CONVERSION_BYTE_LOOP_H_

#include <cstdint>
#include <string_view>

#include "state/run_state.h"

// The start of an export of input_length bytes, once its channels are
// open: field and row counts from 0, no field pending, the upload file
// written from its first byte. The rest of the loop's state runs on from
// the export before.
void StartExport(ByteLoopState& loop, std::int64_t input_length);

// The byte loop over the export open on channel 1, writing the upload file
// on channel 2: every byte of positions 1 to InputLength is read in turn.
// TAB and CR end a field, LF ends a row, every other byte joins FieldText.
// After a CR the book step ListBook runs.
void ConvertExport(RunState& state);

// One byte of the loop, as read from the export: it becomes ByteRecord,
// is classified, ends a field or a row or joins FieldText, and at a CR the
// book step runs; a book it lists moves FieldNumber on by one.
void HandleExportByte(RunState& state, unsigned char byte);

// A run of one or more bytes, none a TAB, LF or CR, taken as HandleExportByte
// takes them one by one: they join FieldText, the last becomes ByteRecord.
void HandleFieldBytes(ByteLoopState& loop, std::string_view bytes);

// The end of a field, at a TAB or a CR (ByteRecord holds it).
void EndField(RunState& state);
// The end of a row, at an LF.
void EndRow(RunState& state);

// Clears LineText, RowSold, DropField and the whole of the row slots
// (with the row's price mark for the hints).
void ClearRow(ByteLoopState& loop, RowSlots& row);

#endif  // TOMEDESK_CONVERSION_BYTE_LOOP_H_
