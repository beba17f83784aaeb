#include "conversion/byte_loop.h"

#include <cstdint>

#include "conversion/column_roles.h"
#include "conversion/conversion_sites.h"
#include "conversion/upload_row.h"
#include "pages/book_listing.h"
#include "platform/files.h"
#include "state/run_constants.h"
#include "text/byte_text.h"
#include "text/numeric_model.h"
#include "text/quoted_field.h"
#include "text/read_number.h"

namespace {

constexpr unsigned char kTab = 9;
constexpr unsigned char kLineFeed = 10;
constexpr unsigned char kCarriageReturn = 13;

// The field is "verkauft" in any letter case between blanks. Only a field
// of the mark's length, or a longer one with a blank at an end, can be:
// most fields are decided without trimming.
bool IsSoldMark(std::string_view field) {
  if (field.size() < kSoldMark.size()) return false;
  if (field.size() > kSoldMark.size() && field.front() != ' ' && field.back() != ' ') return false;
  return EqualsLower(TrimBlanks(field), kSoldMark);
}

// A field that begins with a quotation mark: a spreadsheet's quoting is
// read as the cell's text, any other form stays as it stands and is noted.
// A field that ran on past an LF was told of at that LF.
[[gnu::noinline]] void ReadQuotedField(RunState& state) {
  ByteLoopState& loop = state.Loop;
  if (loop.FieldRanOver || ReadSpreadsheetQuoting(loop.FieldText)) return;
  NoteUnpairedQuote(state.Notes.Export, loop.FieldText, loop.RowNumber);
}

// The field pending at an LF runs on into the next row. One that begins
// with a quotation mark is a cell holding a line break, which the
// spreadsheet wrote inside its quotation marks.
[[gnu::noinline]] void CarryFieldOverRowEnd(RunState& state) {
  ByteLoopState& loop = state.Loop;
  if (loop.FieldText.find_first_not_of('\0') == std::string::npos) return;
  if (loop.FieldText.front() == '"') NoteCellLineBreak(state.Notes.Export, loop.RowNumber, !loop.FieldRanOver);
  loop.FieldRanOver = true;
}

// Bytes other than blanks and the separators that the row kept.
bool HasContent(std::string_view text) { return text.find_first_not_of(" \t\r") != std::string_view::npos; }

// A DOS end-of-file mark (byte 26) alone after the last line end, NUL
// bytes aside: what an old program leaves at a text's end.
bool IsEndMark(std::string_view line, std::string_view field) {
  std::string_view rest = line.empty() ? field : std::string_view();
  std::size_t mark = rest.find_first_not_of('\0');
  return mark != std::string_view::npos && rest[mark] == 26 && rest.find_first_not_of('\0', mark + 1) == std::string_view::npos;
}

bool IsFieldEnd(unsigned char byte) {
  return byte == kTab || byte == kLineFeed || byte == kCarriageReturn;
}

// The bytes before the first TAB, LF or CR.
std::size_t FieldBytesAtFront(std::string_view bytes) {
  std::size_t n = 0;
  while (n < bytes.size() && !IsFieldEnd(static_cast<unsigned char>(bytes[n]))) ++n;
  return n;
}

// Copied over the row slots rather than moved: a string assigned from an
// empty one keeps its room, so the next row fills the slots without
// allocating. Held as a constant, the empty part makes the copy a clear of
// each slot; clang does not take libstdc++'s empty string as a constant.
#if defined(__clang__)
const RowSlots kEmptyRow{};
#else
constexpr RowSlots kEmptyRow{};
#endif

}  // namespace

void StartExport(ByteLoopState& loop, std::int64_t input_length) {
  loop.FieldNumber = 0;
  loop.RowNumber = 0;
  loop.FieldText.clear();
  loop.FieldRanOver = false;
  loop.OutputPosition = 0;
  loop.InputLength = input_length;
}

void ConvertExport(RunState& state) {
  ByteLoopState& loop = state.Loop;
  // Both texts end the run before they pass the limit, so one reservation
  // keeps the per-byte path free of allocations.
  loop.FieldText.reserve(kMaxTextLength);
  loop.LineText.reserve(kMaxTextLength);
  loop.InputPosition = 1;
  // No separator of an earlier export stands before this one's first byte.
  loop.ByteRecord = 0;
  std::string_view start;
  if (loop.InputLength >= 1) {
    start = ReadBufferedBytesAt(state.Channels, kExportAndSettingsChannel, 1, kSiteReadExportByte);
    if (static_cast<std::uint64_t>(loop.InputLength) < start.size()) {
      start = start.substr(0, static_cast<std::size_t>(loop.InputLength));
    }
  }
  NoteExportStart(state.Notes, state.List.ExportFileName, state.List.ExportNameBytes, state.Notes.List.Lines);
  NoteExportCoding(state.Notes.Export, state.List.ExportCoding);
  // A byte-order mark before the header is no part of its first name.
  if (loop.InputLength >= 3) loop.InputPosition += static_cast<std::int64_t>(ByteOrderMarkLength(start));
  ClearRow(loop, state.Row);
  // Each step takes the bytes of a field that the buffer holds, or the one
  // byte that ends a field or a row; the view is not kept past the step.
  while (loop.InputPosition <= loop.InputLength) {
    std::string_view bytes =
        ReadBufferedBytesAt(state.Channels, kExportAndSettingsChannel, loop.InputPosition, kSiteReadExportByte);
    auto left = static_cast<std::uint64_t>(loop.InputLength - loop.InputPosition + 1);
    if (bytes.size() > left) bytes = bytes.substr(0, static_cast<std::size_t>(left));
    std::size_t field_bytes = FieldBytesAtFront(bytes);
    if (field_bytes == 0) {
      HandleExportByte(state, static_cast<unsigned char>(bytes[0]));
      ++loop.InputPosition;
    } else {
      NoteFieldStart(state.Notes, loop.ByteRecord, loop.RowNumber);
      HandleFieldBytes(loop, bytes.substr(0, field_bytes));
      loop.InputPosition += static_cast<std::int64_t>(field_bytes);
    }
  }
  NoteExportEnd(state.Notes, static_cast<std::int64_t>(loop.RowNumber), loop.InputLength > 0 && loop.ByteRecord == kLineFeed,
                static_cast<std::int64_t>(loop.RowNumber) + 1, loop.ByteRecord == kCarriageReturn,
                HasContent(loop.LineText) || HasContent(loop.FieldText), IsEndMark(loop.LineText, loop.FieldText));
}

void HandleFieldBytes(ByteLoopState& loop, std::string_view bytes) {
  loop.ByteRecord = static_cast<unsigned char>(bytes.back());
  loop.RowEndSeen = false;
  AppendLimited(loop.FieldText, bytes, kSiteAppendFieldByte);
}

void HandleExportByte(RunState& state, unsigned char byte) {
  ByteLoopState& loop = state.Loop;
  NoteSeparator(state.Notes, loop.ByteRecord, byte, loop.RowNumber);
  loop.ByteRecord = byte;
  loop.RowEndSeen = byte == kCarriageReturn;
  // A CR ends a field like a TAB; the CR itself still goes into the row.
  unsigned char code = loop.RowEndSeen ? kTab : byte;
  // Only separators come here in a run of the loop, so noting the line
  // ends costs nothing per byte of a field.
  if (code == kLineFeed) {
    EndRow(state);
  } else if (code == kTab) {
    EndField(state);
  } else {
    AppendLimited(loop.FieldText, static_cast<char>(byte), kSiteAppendFieldByte);
  }
  // The book step acts at a CR alone; it makes sure of that itself as well.
  // Every listing moves the field count on: after a CR inside a row the
  // fields that follow land one column further than their position.
  if (loop.RowEndSeen && ListBook(state)) {
    loop.FieldNumber = Store32(static_cast<double>(loop.FieldNumber) + 1, kSiteCountListedBook);
  }
}

void EndField(RunState& state) {
  ByteLoopState& loop = state.Loop;
  // The text is null-terminated: an empty field fails the one compare too.
  if (loop.FieldText.data()[0] == '"') ReadQuotedField(state);
  if (IsSoldMark(loop.FieldText)) loop.RowSold = true;
  loop.FieldNumber = Store32(static_cast<double>(loop.FieldNumber) + 1.0, kSiteCountField);
  if (loop.RowNumber == 0) {
    HeaderField(loop, state.Columns);
  } else {
    DataField(state);
  }
  if (EqualsLower(loop.FieldText, kIdMark)) loop.FieldText.clear();
  if (loop.DropField) {
    loop.DropField = false;
  } else {
    AppendLimited(loop.LineText, loop.FieldText, kSiteAppendLineField);
    AppendLimited(loop.LineText, static_cast<char>(loop.ByteRecord), kSiteAppendLineSeparator);
  }
  loop.FieldText.clear();
  loop.FieldRanOver = false;
}

void EndRow(RunState& state) {
  ByteLoopState& loop = state.Loop;
  // The field pending at an LF is neither written nor cleared: it runs on
  // into the first field of the next row.
  if (!loop.FieldText.empty()) CarryFieldOverRowEnd(state);
  AppendLimited(loop.LineText, static_cast<char>(loop.ByteRecord), kSiteAppendLineFeed);
  // The whole row is read, so the TABs between leading numeric fields are
  // skipped like blanks: "101\t12..." reads as 10112.
  double line_value = ReadNumber(loop.LineText, kSiteReadLineNumber);
  loop.LastLineUnnumbered = !(line_value > 0);
  if (loop.RowNumber == 0) NoteHeaderRow(state.Notes.Export, state.Columns, static_cast<std::int64_t>(loop.FieldNumber));
  NoteRowEnd(state.Notes.Export, loop.LineText, loop.RowNumber);
  loop.RowNumber = Store32(static_cast<double>(loop.RowNumber) + 1.0, kSiteCountRow);
  loop.FieldNumber = 0;
  UploadFate fate = WriteUploadRow(state.Channels, loop, state.Row);
  bool uploaded = fate == UploadFate::kWritten;
  state.Check.UploadedRows += uploaded;
  NoteRowWritten(state.Notes.Export, static_cast<std::int64_t>(loop.RowNumber), uploaded, state.Row.Weight,
                 state.Row.UploadWeightText);
  NoteUploadFate(state.Notes.Export, loop.RowNumber, uploaded,
                 fate == UploadFate::kLeftOutForPriceHeading, loop.LineText, state.Row.Weight,
                 state.Row.UploadWeightText);
  ClearRow(loop, state.Row);
}

// The copy of each empty slot folds to a clear only where it is inlined.
[[gnu::flatten]] void ClearRow(ByteLoopState& loop, RowSlots& row) {
  loop.LineText.clear();
  loop.RowSold = false;
  loop.DropField = false;
  row = kEmptyRow;
}
