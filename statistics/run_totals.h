#ifndef TOMEDESK_STATISTICS_RUN_TOTALS_H_
#define TOMEDESK_STATISTICS_RUN_TOTALS_H_

#include "state/run_state.h"

// The book step's additions to the run totals. Each sum is taken in
// double from the 64-bit reading of RowWeight and RowPrice (or the float
// RowVolume) and rounded once to 32 bits; a sum beyond the 32-bit range
// ends the run with failure 6.

// A counted row's weight and price, each read from its text once for all
// the sums it goes into.
struct RowAmounts {
  double Weight = 0;
  double Price = 0;
};

// Reads the row's price (failure 6 at the read's own site) and adds, in
// this order: PriceAll, WeightAll. weight is the row's weight as the book
// step read it.
RowAmounts AddToAllBooks(RunTotals& totals, const RowSlots& row, double weight);
// WeightSold, CountSold, PriceSold, VolumeSold; volume is the row's.
void AddToSoldBooks(RunTotals& totals, const RowAmounts& row, float volume);
// WeightOffered, CountOffered, PriceOffered, VolumeOffered.
void AddToBooksOnOffer(RunTotals& totals, const RowAmounts& row, float volume);

// The statistics report on the console, after the footer of the index page:
// an empty line, then a 15-column label and three 20-column cells (all,
// sold, on offer) per line. Sums, counts, per-book values (a blank cell for
// a group without books; the line ends only when its last cell is blank)
// and, when CountAll is above 0, the four percentage lines, which stay
// open (a blank cell for a whole of 0). Changes no total.
void PrintStockReport(ConsoleState& console, const RunTotals& totals);

#endif  // TOMEDESK_STATISTICS_RUN_TOTALS_H_
