#include "pages/book_listing.h"

#include "pages/index_page.h"
#include "pages/link_list.h"
#include "pages/page_sites.h"
#include "platform/console.h"
#include "statistics/run_totals.h"
#include "text/byte_text.h"
#include "text/number_text.h"
#include "text/read_number.h"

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

}  // namespace

bool ListBook(RunState& state) {
  double weight = 0;
  if (!IsCountedRow(state.Loop, state.Row, weight)) return false;
  RowAmounts amounts = AddToAllBooks(state.Totals, state.Row, weight);
  if (state.Row.PriceWithoutComma) {
    NotePriceWithoutComma(state.Hints, state.Row.OrderNumber);
    state.Row.PriceWithoutComma = false;  // a second CR in the row counts it once
  }
  if (state.Loop.RowSold) {
    AddToSoldBooks(state.Totals, amounts, state.Row.Volume);
    return false;
  }
  if (state.Loop.RowNumber == 0) return false;
  AddToBooksOnOffer(state.Totals, amounts, state.Row.Volume);
  PrintBookLine(state.Console, state.Row, state.Totals.CountOffered);
  WriteLinkListRecord(state.Channels, state.Settings, state.Row, state.Pages.Cell);
  WriteIndexEntry(state.Channels, state.Settings, state.Row);
  return true;
}

void PrintBookLine(ConsoleState& console, const RowSlots& row, float number) {
  PrintField(console, FormatWithPicture("####. ", number));
  PrintExportText(console, row.OrderNumber);
  PrintText(console, " ");
  PrintExportText(console, row.Title, kTitleColumns);
  PrintLineEnd(console);
}
