#include "conversion/upload_row.h"

#include "conversion/conversion_sites.h"
#include "platform/files.h"
#include "text/byte_text.h"

namespace {

// A row naming the price column this way is a header row the marketplace
// must not get, wherever it stands in the export.
constexpr std::string_view kPriceHeading = "Ihr Preis in Euro";

bool KeepsRow(const RunState& state) {
  if (state.Loop.RowSold) return false;
  if (state.Row.Author.empty() && state.Loop.RowNumber != 1) return false;
  return !Contains(state.Loop.LineText, kPriceHeading);
}

}  // namespace

void WriteUploadRow(RunState& state) {
  if (!KeepsRow(state)) return;
  WriteBytesAt(state.Channels, kUploadChannel, state.Loop.OutputPosition + 1, state.Loop.LineText,
               kSiteWriteUploadByte);
  state.Loop.OutputPosition += static_cast<std::int64_t>(state.Loop.LineText.size());
}
