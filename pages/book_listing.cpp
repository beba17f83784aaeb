#include "pages/book_listing.h"
// placeholder
void ListBook(RunState&) {}
void PrintBookLine(RunState&) {}
