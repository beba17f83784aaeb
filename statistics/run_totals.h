#ifndef TOMEDESK_STATISTICS_RUN_TOTALS_H_
#define TOMEDESK_STATISTICS_RUN_TOTALS_H_

#include "state/run_state.h"

// The book step's additions to the run totals. Each sum is taken in
// double from the 64-bit reading of RowWeight and RowPrice and rounded
// once to 32 bits.
void AddToAllBooks(RunState& state);
void AddToSoldBooks(RunState& state);
void AddToBooksOnOffer(RunState& state);

// The statistics report on the console, after the footer of the index page.
void PrintStockReport(RunState& state);

#endif  // TOMEDESK_STATISTICS_RUN_TOTALS_H_
