/*
 * Writes the index page as HTML lines to the index channel: a fixed header, one entry for each
 * call with a row, and a fixed footer. The header and footer texts are constants, while an entry
 * is put together from the row and the settings, with row texts passing through the HTML
 * conversion on their way out. An entry spans several numbered lines, some of which depend on a
 * setting or on an empty row field.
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
// Entry lines are joined from row values, so building and writing have a site each.
constexpr PageBlock kEntryLines{kIndexChannel, kSiteEntryBuild, kSiteEntryWrite};

// Character 20, counted from 1.
constexpr std::size_t kFirstTitleCut = 19;

// Without the mark, find gives npos and the whole text comes back.
std::string_view Before(std::string_view text, std::string_view mark) {
  return text.substr(0, text.find(mark));
}

// This and the two texts below are joined at compile time, so writing them builds nothing at run
// time.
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

void WriteIndexEntry(ChannelTable& channels, const RunSettings& settings, const RowSlots& row,
                     const FileCoding& export_coding, PageBuffers& buffers) {
  constexpr std::string_view q = kQuoteChar;
  const HtmlLine html{export_coding, buffers.Line};
  HtmlText order_number = html.RowText(row.OrderNumber);
  if (!settings.LargePictureBase.empty()) {
    WriteHtmlPieces(channels, kEntryLines, 1, html, "<a href=", q,
                    SettingText(settings.LargePictureBase, buffers.LargePictureBase), order_number, ".jpg", q,
                    " target=", q, "_blank", q, "><font size=1>Bild</font></a>");
  }
  if (row.BookId.empty()) {
    WriteHtmlPieces(channels, kEntryLines, 3, html, order_number);
  } else {
    // The book id comes from the row and the user id from the settings, so each takes its own
    // conversion.
    auto [head, book_id, middle, user_id, tail] = OrderAddressPieces(settings, row);
    WriteHtmlPieces(channels, kEntryLines, 2, html, "<a href=", q, head, html.RowText(book_id), middle,
                    SettingText(user_id, buffers.UserId), tail, q);
    WriteHtmlPieces(channels, kEntryLines, 3, html, " target=", q, "_blank", q, ">", order_number, "</a>");
  }
  // The cuts count bytes of the texts as they stand.
  WriteHtmlPieces(channels, kEntryLines, 4, html, " <i>", html.RowText(ShortAuthor(row.Author)), "</i>:");
  // Cutting comes before converting, since a letter written as &#252; takes six bytes and would
  // shift the place where the title's cut may start.
  WriteHtmlPieces(channels, kEntryLines, 5, html, " <b>", html.RowText(ShortTitle(row.Title)), "</b>");
  // Both branches end the entry with <br>; an empty year only drops the parentheses.
  if (row.Year.empty()) {
    WriteBlockLine(channels, kEntryLines, 6, "<br>");
  } else {
    WriteHtmlPieces(channels, kEntryLines, 6, html, " (", html.RowText(row.Year), ")<br>");
  }
}

void WriteIndexFooter(ChannelTable& channels) { WriteTextLine(channels, kIndexChannel, kFooterLine, kSiteFooterWrite); }

// Ends at the first comma or " und", whichever comes earlier: "Jacob und Wilhelm Grimm" gives
// "Jacob". The result is a view into author.
std::string_view ShortAuthor(std::string_view author) { return Before(Before(author, ","), " und"); }

// A " -" before offset 19 is passed over: "Goethe - Leben und Werk - Band 2" is cut at offset 23,
// not at 6. A title shorter than that or without a later mark stays whole.
std::string_view ShortTitle(std::string_view title) {
  return title.substr(0, title.find(" -", kFirstTitleCut));
}
