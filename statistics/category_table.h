#ifndef TOMEDESK_STATISTICS_CATEGORY_TABLE_H_
#define TOMEDESK_STATISTICS_CATEGORY_TABLE_H_

#include "state/run_state.h"

// Counts one more field of the category CategoryNumber (exact 32-bit
// equality), appending the number when it is new. A 301st distinct number
// ends the run with failure 9 and leaves the table as it was.
void EnterCategory(CategoryTable& table, float CategoryNumber);

// Sorts the table ascending and prints two line ends, then "Sparten " and
// "number:count" pieces as plain texts, a blank between them and "." with
// a line end after the last: "Sparten 3:1 7:2 12:3.". The numbers lose
// their sign position, so -3 shows as 3. Without entries only "Sparten "
// is printed, and the line stays open.
void PrintCategoryTable(ConsoleState& console, CategoryTable& table);

#endif  // TOMEDESK_STATISTICS_CATEGORY_TABLE_H_
