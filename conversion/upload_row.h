#ifndef TOMEDESK_CONVERSION_UPLOAD_ROW_H_
#define TOMEDESK_CONVERSION_UPLOAD_ROW_H_

#include "state/run_state.h"

// At a row end: writes LineText byte by byte to the upload file on
// channel 2 when the row is unsold, has an author (or is the first row)
// and does not contain "Ihr Preis in Euro"; OutputPosition counts the bytes.
// True when the row written is a data row (not the export's first).
bool WriteUploadRow(ChannelTable& channels, ByteLoopState& loop, const RowSlots& row);

#endif  // TOMEDESK_CONVERSION_UPLOAD_ROW_H_
