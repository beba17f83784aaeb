/*
 * Decides at a row's end whether its converted text goes to the upload file, and appends it there
 * if so.
 */
#include "conversion/upload_row.h"

#include "conversion/conversion_sites.h"
#include "platform/files.h"
#include "text/byte_text.h"
#include "state/run_constants.h"

namespace {

UploadFate FateOf(const ByteLoopState& loop, const RowSlots& row) {
  if (loop.RowSold) return UploadFate::kLeftOut;
  if (row.Author.empty() && loop.RowNumber != 1) return UploadFate::kLeftOut;
  return Contains(loop.LineText, kPriceHeading) ? UploadFate::kLeftOutForPriceHeading : UploadFate::kWritten;
}

}  // namespace

UploadFate WriteUploadRow(ChannelTable& channels, ByteLoopState& loop, const RowSlots& row) {
  UploadFate fate = FateOf(loop, row);
  if (fate != UploadFate::kWritten) return fate;
  // File positions start at 1 while OutputPosition counts bytes already written, hence the + 1:
  // after 5 bytes the next row starts at 6.
  WriteBytesAt(channels, kUploadChannel, loop.OutputPosition + 1, loop.LineText, kSiteWriteUploadByte);
  loop.OutputPosition += static_cast<std::int64_t>(loop.LineText.size());
  return fate;
}
