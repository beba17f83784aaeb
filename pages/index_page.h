#ifndef TOMEDESK_PAGES_INDEX_PAGE_H_
#define TOMEDESK_PAGES_INDEX_PAGE_H_

#include "state/run_state.h"

// "bookindx.htm" on channel 7: an HTML fragment with an order link per book.
void WriteIndexHeader(RunState& state);
void WriteIndexEntry(RunState& state);
void WriteIndexFooter(RunState& state);

#endif  // TOMEDESK_PAGES_INDEX_PAGE_H_
