/*
 * Writes the index page piece by piece to its channel: a fixed header, one entry for a listed
 * book, a fixed footer. The caller opens the channel first and calls in that order, since the
 * functions keep no state and check no order. An entry takes its link bases and IDs from the
 * settings and the row, and shortens author and title with the two cuts at the end. Row texts go
 * out byte for byte, without HTML escaping.
 */
#include "pages/index_page.h"

#include "pages/page_sites.h"
#include "pages/page_text.h"
#include "platform/files.h"
#include "state/fixed_values.h"
#include "state/run_constants.h"
#include "text/joined_text.h"

namespace {

// The header lines are fixed texts: nothing of them is built.
constexpr PageBlock kHeaderLines{kIndexChannel, kSiteIndexHeaderWrite, kSiteIndexHeaderWrite};
// An entry line keeps its number when lines before it are left out, so a failure site names the
// same line whatever the row holds.
constexpr PageBlock kEntryLines{kIndexChannel, kSiteEntryBuild, kSiteEntryWrite};

// Character 20, counted from 1.
constexpr std::size_t kFirstTitleCut = 19;

// Without the mark, find gives npos and substr returns the whole text; a mark at the very start
// gives an empty one.
std::string_view Before(std::string_view text, std::string_view mark) {
  return text.substr(0, text.find(mark));
}

constexpr auto kMarketplaceLinkLine = JoinedText([] {
  constexpr std::string_view q = kQuoteChar;
  return std::to_array<std::string_view>({"<a href=", q, kAffiliateClickAddress, q, " target=", q, "_blank", q,
                                          ">", MarketplaceDomain, "</a> angebotenen B&uuml;cher.<p>"});
});
constexpr auto kTableLinkLine = JoinedText([] {
  constexpr std::string_view q = kQuoteChar;
  return std::to_array<std::string_view>(
      {"die bebilderte <a href=", q, "http://www.", MakerDomain, "/booklink.html", q, ">Tabelle</a>"});
});
constexpr auto kFooterLine = JoinedText([] {
  constexpr std::string_view q = kQuoteChar;
  return std::to_array<std::string_view>({"<p align=justify><font size=1>Diese Tabelle wurde mit <a href=", q,
                                          "http://www.", MakerDomain, "/software/tomedes.html", q,
                                          ">TomeDesk</a> ", kProgramVersion, " erzeugt.</p>"});
});

}  // namespace

// Two sentences run across these lines, 1 to 5 and 6 to 8, so a line cannot be moved or dropped
// alone.
void WriteIndexHeader(ChannelTable& channels) {
  WriteBlockLine(channels, kHeaderLines, 1, "<p align=justify>Sie finden auf dieser Seite einen Kurzzugriff");
  WriteBlockLine(channels, kHeaderLines, 2, "&uuml;ber die Bestellnummer");
  WriteBlockLine(channels, kHeaderLines, 3,
                 "(<b><small>danach sortiert und mit Klick darauf bestellbar</small></b>)");
  WriteBlockLine(channels, kHeaderLines, 4, "auf meine bei");
  WriteBlockLine(channels, kHeaderLines, 5, kMarketplaceLinkLine);
  WriteBlockLine(channels, kHeaderLines, 6, "<p align=justify>Alternativ k&ouml;nnen Sie auch einen Blick in");
  WriteBlockLine(channels, kHeaderLines, 7, kTableLinkLine);
  WriteBlockLine(channels, kHeaderLines, 8, "werfen. Der Aufruf der Tabelle dauert aber sehr lange!</p>");
}

void WriteIndexEntry(ChannelTable& channels, const RunSettings& settings, const RowSlots& row) {
  constexpr std::string_view q = kQuoteChar;
  if (!settings.LargePictureBase.empty()) {
    WriteBlockPieces(channels, kEntryLines, 1, "<a href=", q, settings.LargePictureBase, row.OrderNumber,
                     ".jpg", q, " target=", q, "_blank", q, "><font size=1>Bild</font></a>");
  }
  if (row.BookId.empty()) {
    WriteBlockLine(channels, kEntryLines, 3, row.OrderNumber);
  } else {
    WriteOrderAddressLine(channels, settings, row, kIndexChannel, kEntryLines.BuildSite(2), kEntryLines.WriteSite(2), "<a href=",
                          q);
    WriteBlockPieces(channels, kEntryLines, 3, " target=", q, "_blank", q, ">", row.OrderNumber, "</a>");
  }
  WriteBlockPieces(channels, kEntryLines, 4, " <i>", ShortAuthor(row.Author), "</i>:");
  WriteBlockPieces(channels, kEntryLines, 5, " <b>", ShortTitle(row.Title), "</b>");
  if (row.Year.empty()) {
    WriteBlockLine(channels, kEntryLines, 6, "<br>");
  } else {
    WriteBlockPieces(channels, kEntryLines, 6, " (", row.Year, ")<br>");
  }
}

void WriteIndexFooter(ChannelTable& channels) { WriteTextLine(channels, kIndexChannel, kFooterLine, kSiteFooterWrite); }

// The result ends at whichever mark comes first: a " und" behind the comma is already gone when
// the second cut looks for it.
std::string_view ShortAuthor(std::string_view author) { return Before(Before(author, ","), " und"); }

std::string_view ShortTitle(std::string_view title) {
  // A title too short to reach the start position makes find return npos, so it stays whole.
  return title.substr(0, title.find(" -", kFirstTitleCut));
}
