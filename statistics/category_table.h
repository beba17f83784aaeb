#ifndef TOMEDESK_STATISTICS_CATEGORY_TABLE_H_
#define TOMEDESK_STATISTICS_CATEGORY_TABLE_H_

#include "state/run_state.h"

// Counts one more field of the category CategoryNumber, appending the
// number when it is new; a 301st distinct number is failure 9.
void EnterCategory(RunState& state, float CategoryNumber);

// "Sparten " and the numbers in ascending order with their counts.
void PrintCategoryTable(RunState& state);

#endif  // TOMEDESK_STATISTICS_CATEGORY_TABLE_H_
