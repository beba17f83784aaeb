#ifndef TOMEDESK_PAGES_LINK_LIST_H_
#define TOMEDESK_PAGES_LINK_LIST_H_

#include "state/run_state.h"

// "booklink.lin" on channel 8: the definition of a picture table.
void WriteLinkListHeader(RunState& state);
void WriteLinkListRecord(RunState& state);

#endif  // TOMEDESK_PAGES_LINK_LIST_H_
