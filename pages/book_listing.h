#ifndef TOMEDESK_PAGES_BOOK_LISTING_H_
#define TOMEDESK_PAGES_BOOK_LISTING_H_

#include "state/run_state.h"

// The book step, run after every byte of an export; it acts at a CR. A
// counted row goes into the run totals; an unsold counted data row is a
// listed book: console line, link list record, index entry. True when the
// row was listed.
bool ListBook(RunState& state);

// "####. " number (CountOffered), the order number, a blank, the title's
// first 60 bytes.
void PrintBookLine(ConsoleState& console, const RowSlots& row, float number, const FileCoding& coding);

#endif  // TOMEDESK_PAGES_BOOK_LISTING_H_
