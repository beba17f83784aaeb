#include "statistics/run_totals.h"
// placeholder
void AddToAllBooks(RunState&) {}
void AddToSoldBooks(RunState&) {}
void AddToBooksOnOffer(RunState&) {}
void PrintStockReport(RunState&) {}
