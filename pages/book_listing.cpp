#include "pages/book_listing.h"

#include "pages/index_page.h"
#include "pages/link_list.h"
#include "platform/console.h"
#include "statistics/run_totals.h"
#include "text/byte_text.h"
#include "text/number_text.h"
#include "text/numeric_model.h"
#include "text/read_number.h"

namespace {

constexpr Site kSiteWeightTest = 0x3001;
constexpr Site kSiteFieldNumber = 0x3002;

constexpr std::size_t kTitleColumns = 60;

// A row of the stock: at its CR, with an order number, and with a positive
// weight unless the row before it began with a number greater than 0. The
// weight read for the test is the one the sums take.
bool IsCountedRow(const RunState& state, double& weight) {
  if (!state.RowEndSeen) return false;
  if (!HasNonBlank(state.RowOrderNumber)) return false;
  weight = ReadNumber(state.RowWeight, kSiteWeightTest);
  return weight > 0 || !state.LastLineUnnumbered;
}

}  // namespace

void ListBook(RunState& state) {
  double weight = 0;
  if (!IsCountedRow(state, weight)) return;
  RowAmounts row = AddToAllBooks(state, weight);
  if (state.Hints.RowPriceWithoutComma) NotePriceWithoutComma(state.Hints, state.RowOrderNumber);
  if (state.RowSold) {
    AddToSoldBooks(state, row);
    return;
  }
  if (state.RowNumber == 0) return;
  AddToBooksOnOffer(state, row);
  PrintBookLine(state);
  // Every listing moves the field count on: after a CR inside a row the
  // fields that follow land one column further than their position.
  state.FieldNumber = Store32(static_cast<double>(state.FieldNumber) + 1, kSiteFieldNumber);
  WriteLinkListRecord(state);
  WriteIndexEntry(state);
}

void PrintBookLine(RunState& state) {
  PrintField(state.Console, FormatWithPicture("####. ", state.Totals.CountOffered));
  PrintExportText(state.Console, state.RowOrderNumber);
  PrintText(state.Console, " ");
  PrintExportText(state.Console, state.RowTitle, kTitleColumns);
  PrintLineEnd(state.Console);
}
