#include "conversion/byte_loop.h"

#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "conversion/column_roles.h"
#include "conversion/conversion_sites.h"
#include "conversion/upload_row.h"
#include "pages/book_listing.h"
#include "platform/files.h"
#include "text/byte_text.h"
#include "text/numeric_model.h"
#include "text/read_number.h"

namespace {

constexpr unsigned char kTab = 9;
constexpr unsigned char kLineFeed = 10;
constexpr unsigned char kCarriageReturn = 13;

constexpr std::string_view kSoldMark = "verkauft";

// The field is "verkauft" in any letter case between blanks. Only a field
// of the mark's length, or a longer one with a blank at an end, can be:
// most fields are decided without trimming.
bool IsSoldMark(std::string_view field) {
  if (field.size() < kSoldMark.size()) return false;
  if (field.size() > kSoldMark.size() && field.front() != ' ' && field.back() != ' ') return false;
  return EqualsLower(TrimBlanks(field), kSoldMark);
}

bool IsFieldEnd(unsigned char byte) {
  return byte == kTab || byte == kLineFeed || byte == kCarriageReturn;
}

#if defined(__SSE2__)
// Sixteen bytes at a time: one bit for each byte that ends a field.
unsigned FieldEndBits(const char* bytes) {
  __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  __m128i ends = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8(kTab)),
                                           _mm_cmpeq_epi8(block, _mm_set1_epi8(kLineFeed))),
                              _mm_cmpeq_epi8(block, _mm_set1_epi8(kCarriageReturn)));
  return static_cast<unsigned>(_mm_movemask_epi8(ends));
}
#endif

// The bytes before the first TAB, LF or CR.
std::size_t FieldBytesAtFront(std::string_view bytes) {
  std::size_t n = 0;
#if defined(__SSE2__)
  for (; n + 16 <= bytes.size(); n += 16) {
    if (unsigned ends = FieldEndBits(bytes.data() + n); ends != 0) {
      return n + static_cast<std::size_t>(std::countr_zero(ends));
    }
  }
#endif
  while (n < bytes.size() && !IsFieldEnd(static_cast<unsigned char>(bytes[n]))) ++n;
  return n;
}

}  // namespace

void ConvertExport(RunState& state) {
  // Both texts end the run before they pass the limit, so one reservation
  // keeps the per-byte path free of allocations.
  state.FieldText.reserve(kMaxTextLength);
  state.LineText.reserve(kMaxTextLength);
  state.InputPosition = 1;
  ClearRow(state);
  // Each step takes the bytes of a field that the buffer holds, or the one
  // byte that ends a field or a row; the view is not kept past the step.
  while (state.InputPosition <= state.InputLength) {
    std::string_view bytes =
        ReadBufferedBytesAt(state.Channels, kExportChannel, state.InputPosition, kSiteReadExportByte);
    auto left = static_cast<std::uint64_t>(state.InputLength - state.InputPosition + 1);
    if (bytes.size() > left) bytes = bytes.substr(0, static_cast<std::size_t>(left));
    std::size_t field_bytes = FieldBytesAtFront(bytes);
    if (field_bytes == 0) {
      HandleExportByte(state, static_cast<unsigned char>(bytes[0]));
      ++state.InputPosition;
    } else {
      HandleFieldBytes(state, bytes.substr(0, field_bytes));
      state.InputPosition += static_cast<std::int64_t>(field_bytes);
    }
  }
}

void HandleFieldBytes(RunState& state, std::string_view bytes) {
  auto last = static_cast<unsigned char>(bytes.back());
  state.ByteRecord = last;
  state.RowEndSeen = false;
  state.ByteCode = last;
  AppendLimited(state.FieldText, bytes, kSiteAppendFieldByte);
}

void HandleExportByte(RunState& state, unsigned char byte) {
  state.ByteRecord = byte;
  state.RowEndSeen = byte == kCarriageReturn;
  // A CR ends a field like a TAB; the CR itself still goes into the row.
  state.ByteCode = state.RowEndSeen ? kTab : byte;
  // Only separators come here in a run of the loop, so counting the line
  // ends costs nothing per byte of a field.
  if (state.ByteCode == kLineFeed) {
    ++state.Hints.LineFeeds;
    EndRow(state);
  } else if (state.ByteCode == kTab) {
    state.Hints.CarriageReturns += state.RowEndSeen;
    EndField(state);
  } else {
    AppendLimited(state.FieldText, static_cast<char>(byte), kSiteAppendFieldByte);
  }
  // The book step acts at a CR alone; it makes sure of that itself as well.
  if (state.RowEndSeen) ListBook(state);
}

void EndField(RunState& state) {
  if (IsSoldMark(state.FieldText)) state.RowSold = true;
  state.FieldNumber = Store32(static_cast<double>(state.FieldNumber) + 1.0, kSiteCountField);
  if (state.RowNumber == 0) {
    HeaderField(state);
  } else {
    DataField(state);
  }
  if (EqualsLower(state.FieldText, "id")) state.FieldText.clear();
  if (state.DropField) {
    state.DropField = false;
  } else {
    AppendLimited(state.LineText, state.FieldText, kSiteAppendLineField);
    AppendLimited(state.LineText, static_cast<char>(state.ByteRecord), kSiteAppendLineSeparator);
  }
  state.FieldText.clear();
}

void EndRow(RunState& state) {
  // The field pending at an LF is neither written nor cleared: it runs on
  // into the first field of the next row.
  AppendLimited(state.LineText, static_cast<char>(state.ByteRecord), kSiteAppendLineFeed);
  // The whole row is read, so the TABs between leading numeric fields are
  // skipped like blanks: "101\t12..." reads as 10112.
  double line_value = ReadNumber(state.LineText, kSiteReadLineNumber);
  state.LastLineUnnumbered = !(line_value > 0);
  state.RowNumber = Store32(static_cast<double>(state.RowNumber) + 1.0, kSiteCountRow);
  state.FieldNumber = 0;
  WriteUploadRow(state);
  ClearRow(state);
}

void ClearRow(RunState& state) {
  state.LineText.clear();
  state.Hints.RowPriceWithoutComma = false;
  state.RowSold = false;
  state.DropField = false;
  for (std::string* slot :
       {&state.RowAuthor, &state.RowTitle, &state.RowPublisher, &state.RowYear, &state.RowPlace,
        &state.RowBinding, &state.RowCondition, &state.RowShortInfo, &state.RowPages, &state.RowWeight,
        &state.RowFormat, &state.RowOrderNumber, &state.RowPrice, &state.RowBookId}) {
    slot->clear();
  }
  state.RowVolume = 0;
  state.UploadWeightText.clear();
}
