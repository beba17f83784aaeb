#ifndef TOMEDESK_CONVERSION_UPLOAD_ROW_H_
#define TOMEDESK_CONVERSION_UPLOAD_ROW_H_

#include "state/run_state.h"

// What became of a row at its end: written, left out (sold, or no author
// after the first row), or left out only for holding "Ihr Preis in Euro".
enum class UploadFate { kWritten, kLeftOut, kLeftOutForPriceHeading };

// At a row end: writes LineText byte by byte to the upload file on
// channel 2 when the row is unsold, has an author (or is the first row)
// and does not contain "Ihr Preis in Euro"; OutputPosition counts the bytes.
UploadFate WriteUploadRow(ChannelTable& channels, ByteLoopState& loop, const RowSlots& row);

#endif  // TOMEDESK_CONVERSION_UPLOAD_ROW_H_
