#ifndef TOMEDESK_PAGES_INDEX_PAGE_H_
#define TOMEDESK_PAGES_INDEX_PAGE_H_

#include <string>
#include <string_view>

#include "state/run_state.h"

// "bookindx.htm" on channel 7: an HTML fragment without a document frame.
// Eight header lines, then 4 to 6 lines per listed book in listing order
// (the header's "danach sortiert" holds only for exports already in order),
// then one footer line.
void WriteIndexHeader(ChannelTable& channels);
// The entry of the current row. Its order link is written whenever the row
// has a book ID, also with an empty UserId. Every text of the row and of
// the settings goes in as HTML text, the row's read as export_coding
// says, the settings' as buffers holds them (PrepareHtmlSettings); a line
// with escapes is built in buffers.
void WriteIndexEntry(ChannelTable& channels, const RunSettings& settings, const RowSlots& row,
                     const FileCoding& export_coding, PageBuffers& buffers);
void WriteIndexFooter(ChannelTable& channels);

// Both cuts are views into the text they are given.

// The author before the first "," and then before the first " und" (case
// for case, also inside a longer word):
//   "Muster, Anna" -> "Muster" ; "Anna Muster und Karl Muster" -> "Anna Muster"
//   "Muster und Sohn, Hamburg" -> "Muster" ; "Hans Undenmann" -> "Hans Undenmann"
std::string_view ShortAuthor(std::string_view author);

// The title before its first " -" that begins at character 20 or later:
//   "Eine Reise nach Rom - Tagebuch" -> "Eine Reise nach Rom"
//   "Kant - Eine Biografie - Band 2" -> "Kant - Eine Biografie"
//   "Kurze Geschichte - Teil 1" -> unchanged
std::string_view ShortTitle(std::string_view title);

#endif  // TOMEDESK_PAGES_INDEX_PAGE_H_
