#include "statistics/category_table.h"
// placeholder
void EnterCategory(RunState&, float) {}
void PrintCategoryTable(RunState&) {}
