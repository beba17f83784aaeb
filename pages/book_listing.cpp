#include "pages/book_listing.h"

#include "pages/index_page.h"
#include "pages/link_list.h"
#include "pages/page_sites.h"
#include "platform/console.h"
#include "statistics/run_totals.h"
#include "text/byte_text.h"
#include "text/number_text.h"
#include "text/read_number.h"
#include "state/run_constants.h"

namespace {

constexpr std::size_t kTitleColumns = 60;

// A row of the stock: at its CR, with an order number, and with a positive
// weight unless the row before it began with a number greater than 0. The
// weight read for the test is the one the sums take.
bool IsCountedRow(const ByteLoopState& loop, const RowSlots& row, double& weight) {
  if (!loop.RowEndSeen) return false;
  if (!HasNonBlank(row.OrderNumber)) return false;
  weight = ReadNumber(row.Weight, kSiteWeightTest);
  return weight > 0 || !loop.LastLineUnnumbered;
}

// The row of the byte loop, as a spreadsheet numbers it (the header row
// is row 1).
std::int64_t SheetRow(const ByteLoopState& loop) { return static_cast<std::int64_t>(loop.RowNumber) + 1; }

// "verkauft" in any letter case at the start of a field that holds more
// than the mark, a word of its own ("verkauft am 12.3.", not "verkaufte"):
// a mark the sold test does not take.
bool LooksSold(std::string_view field) {
  if (field.size() <= kSoldMark.size()) return false;
  if (field[0] == ' ') field = TrimLeadingBlanks(field);
  if (field.size() <= kSoldMark.size() || (field[0] | 0x20) != 'v') return false;
  if (!EqualsLower(field.substr(0, kSoldMark.size()), kSoldMark)) return false;
  auto next = static_cast<unsigned char>(field[kSoldMark.size()]);
  bool letter = (next | 0x20) >= 'a' && (next | 0x20) <= 'z';
  return !letter && next < 0x80 && HasNonBlank(field.substr(kSoldMark.size()));
}

// The first field of the row's texts that looks like a sold mark, or null.
const std::string* SoldLikeField(const RowSlots& row) {
  for (const std::string* field : {&row.ShortInfo, &row.Condition, &row.Title, &row.Author, &row.Publisher,
                                   &row.Place, &row.Year, &row.Binding, &row.Pages, &row.Format, &row.Price,
                                   &row.BookId, &row.Weight}) {
    if (LooksSold(*field)) return field;
  }
  return nullptr;
}

// A listed book whose row the upload file gets other than the seller
// likely meant: with the weight 0, or unsold though a field says sold.
void NoteListedSlips(const ByteLoopState& loop, const RowSlots& row, double weight, ExportNotes& notes) {
  if (row.Author.empty()) return;
  if (weight <= 0 && row.UploadWeightText == "0") NoteZeroWeight(notes, SheetRow(loop));
  if (const std::string* field = SoldLikeField(row)) NoteSoldLike(notes, SheetRow(loop), *field);
}

// An unsold data row that the test passed over.
void NoteRowPassedOver(const ByteLoopState& loop, const RowSlots& row, ExportNotes& notes) {
  if (!loop.RowEndSeen || loop.RowNumber == 0 || loop.RowSold) return;
  NoteRowNotCounted(notes, SheetRow(loop), row.OrderNumber, !row.Title.empty() || !row.Author.empty());
}

}  // namespace

bool ListBook(RunState& state) {
  double weight = 0;
  if (!IsCountedRow(state.Loop, state.Row, weight)) {
    NoteRowPassedOver(state.Loop, state.Row, state.Notes.Export);
    return false;
  }
  NoteCountedRow(state.Notes, SheetRow(state.Loop), state.Row.OrderNumber, state.Loop.RowSold, state.Row.Price.empty());
  RowAmounts amounts = AddToAllBooks(state.Totals, state.Row, weight);
  if (state.Loop.RowSold) {
    AddToSoldBooks(state.Totals, amounts, state.Row.Volume);
    return false;
  }
  if (state.Loop.RowNumber == 0) return false;
  AddToBooksOnOffer(state.Totals, amounts, state.Row.Volume);
  PrintBookLine(state.Console, state.Row, state.Totals.CountOffered, state.List.ExportCoding);
  NoteListedBook(state.Notes, SheetRow(state.Loop), state.Row.OrderNumber, state.Row.BookId.empty(),
                 state.Settings.UserId.empty());
  NoteListedSlips(state.Loop, state.Row, weight, state.Notes.Export);
  WriteLinkListRecord(state.Channels, state.Settings, state.Row, state.List.ExportCoding, state.Pages);
  WriteIndexEntry(state.Channels, state.Settings, state.Row, state.List.ExportCoding, state.Pages);
  return true;
}

void PrintBookLine(ConsoleState& console, const RowSlots& row, float number, const FileCoding& coding) {
  PrintField(console, FormatWithPicture("####. ", number));
  PrintFileText(console, row.OrderNumber, coding);
  PrintText(console, " ");
  PrintFileText(console, row.Title, coding, kTitleColumns);
  PrintLineEnd(console);
}
