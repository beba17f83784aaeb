#ifndef TOMEDESK_PAGES_PAGE_TEXT_H_
#define TOMEDESK_PAGES_PAGE_TEXT_H_

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "state/fixed_values.h"
#include "state/run_state.h"
#include "text/failure.h"
#include "text/joined_text.h"

// Pieces shared by the two page files. Texts from the settings and the row
// go in byte for byte: nothing is escaped, on purpose, so that a seller can
// put markup into a title.

// The pieces joined into text, replacing what it held; no piece may be a
// view of text. A line or cell built from row texts is held to the text
// limit: past 32,767 bytes the run ends with failure 5 at site.
void JoinLimitedInto(std::string& text, std::initializer_list<std::string_view> pieces, Site site);
void JoinLimitedInto(std::string& text, std::span<const std::string_view> pieces, Site site);

// A block of numbered lines of one page file: line n is built (held to the
// text limit) at Build + n and written at Write + n.
struct PageBlock {
  int Channel;
  Site Build;
  Site Write;
  Site BuildSite(int line) const { return static_cast<Site>(Build + line); }
  Site WriteSite(int line) const { return static_cast<Site>(Write + line); }
};

// Line n of the block as one text.
void WriteBlockLine(ChannelTable& channels, const PageBlock& block, int line, std::string_view text);

// Line n of the block from its pieces, as WriteLineOf takes them.
template <typename... Pieces>
void WriteBlockPieces(ChannelTable& channels, const PageBlock& block, int line, const Pieces&... pieces) {
  WriteLineOf(channels, block.Channel, block.BuildSite(line), block.WriteSite(line), pieces...);
}

// The affiliate network's click address, the same in both page headers:
// "http://partner.klicknetz.example/click.asp?ref=48213&site=5127&type=text&tnb=1"
constexpr auto kAffiliateClickAddress = JoinedText([] {
  return std::to_array<std::string_view>({"http://", AffiliateHost, "/click.asp?ref=", AffiliatePartnerId,
                                          "&site=", AffiliateSiteId, "&type=text&tnb=1"});
});

// The marketplace order address of the current row's book, without quotes,
// as its five pieces:
// "http://www.folioplatz.example/index.php3?target=kontakt&buchID=" RowBookId
// "&partner=48213&showAlluID=" UserId "&pid=60934".
std::array<std::string_view, 5> OrderAddressPieces(const RunSettings& settings, const RowSlots& row);
// Writes before, quote, the order address and quote as one line of
// channel; failure 5 at limit_site when the line passes the text limit.
void WriteOrderAddressLine(ChannelTable& channels, const RunSettings& settings, const RowSlots& row, int channel,
                           Site limit_site, Site write_site, std::string_view before = "",
                           std::string_view quote = "");

#endif  // TOMEDESK_PAGES_PAGE_TEXT_H_
