#ifndef TOMEDESK_PAGES_LINK_LIST_H_
#define TOMEDESK_PAGES_LINK_LIST_H_

#include <string>
#include <string_view>

#include "state/run_state.h"
#include "text/failure.h"

// "booklink.lin" on channel 8: the definition of a picture table. A header
// block names the columns, then every listed book gets one line per column
// and an empty line. The thumbnail columns ("Thumb {50}" and its "=http")
// exist only when SmallPictureBase is set; header and records agree.

void WriteLinkListHeader(ChannelTable& channels, const RunSettings& settings);

// The record of the current row. Each line is built right before it is
// written, so a condition number without a name (failure 9) leaves the
// record cut after its "Publikation" line. Lines 1 and 3 to 7 are HTML,
// which the picture table shows as cells: their texts go in as HTML text,
// the row's read as export_coding says, the settings' as buffers holds
// them (PrepareHtmlSettings). The other lines are taken as they stand.
// The cells and the lines with escapes are built in buffers.
void WriteLinkListRecord(ChannelTable& channels, const RunSettings& settings, const RowSlots& row,
                         const FileCoding& export_coding, PageBuffers& buffers);

// The joining rule of the cells: a "," only after a text that holds a
// non-blank, then always a blank and the piece.
//   "" + "Bremen" -> " Bremen" ; "Hanse-Verlag" + "Bremen" -> "Hanse-Verlag, Bremen"
//   "   " + "Leinen" -> "    Leinen"
void JoinPiece(std::string& text, std::string_view piece, Site site);

// The cell texts below are each built into a given text, which they
// replace, so that the record writer reuses one buffer (never a row slot
// they read).

// Publisher, place, " (year)" and binding:
//   Hanse-Verlag, Bremen, 1987, Leinen -> "Hanse-Verlag, Bremen (1987), Leinen"
//   year and binding alone             -> " (1987), Leinen"
void BuildPublicationText(const RowSlots& row, std::string& text);

// condition_prefix (the setting ConditionPrefix), the name of the
// condition number (rounded half to even; 2.5 -> "Guter Zustand"), then
// " " RowShortInfo when there is one; returns the name. A number that
// rounds outside 0 to 4 ends the run with failure 9.
//   "Gebraucht. ", "2", "Schutzumschlag berieben"
//     -> "Gebraucht. Guter Zustand Schutzumschlag berieben"
std::string_view BuildConditionText(const RowSlots& row, std::string_view condition_prefix, std::string& text);

// "Seiten: " pages, "Gewicht: " weight " g" and the format, joined:
//   312, 1020, 240x170x30 mm (BxHxT)
//     -> "Seiten: 312, Gewicht: 1020 g, 240x170x30 mm (BxHxT)"
//   the weight alone -> " Gewicht: 1020 g"
void BuildValuesText(const RowSlots& row, std::string& text);

// Record line 9: the order address, or the notice of a missing user ID
// (looked at first) or a missing book ID. The view is of buffer, which
// holds the address, or of the fixed notice.
std::string_view OrderLineText(const RunSettings& settings, const RowSlots& row, std::string& buffer);

#endif  // TOMEDESK_PAGES_LINK_LIST_H_
