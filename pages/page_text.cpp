#include "pages/page_text.h"

#include <algorithm>
#include <array>

#include "platform/files.h"

#include "state/fixed_values.h"
#include "text/byte_text.h"

void JoinLimitedInto(std::string& text, std::initializer_list<std::string_view> pieces, Site site) {
  JoinLimitedInto(text, std::span<const std::string_view>(pieces.begin(), pieces.size()), site);
}

void JoinLimitedInto(std::string& text, std::span<const std::string_view> pieces, Site site) {
  // The sums of the pieces only grow, so checking the whole length fails
  // exactly when appending them one by one would.
  std::size_t total = 0;
  for (std::string_view piece : pieces) total += piece.size();
  if (total > kMaxTextLength) FailTextLimit(site);
  text.clear();
  text.reserve(total);
  for (std::string_view piece : pieces) text.append(piece);
}

void WriteBlockLine(ChannelTable& channels, const PageBlock& block, int line, std::string_view text) {
  WriteTextLine(channels, block.Channel, text, block.WriteSite(line));
}

namespace {

std::string Joined(std::initializer_list<std::string_view> pieces) {
  std::string text;
  for (std::string_view piece : pieces) text.append(piece);
  return text;
}

}  // namespace

std::string AffiliateClickAddress() {
  return Joined({"http://", AffiliateHost, "/click.asp?ref=", AffiliatePartnerId, "&site=", AffiliateSiteId,
                 "&type=text&tnb=1"});
}

// The fixed parts around the book ID and the user ID are joined once: the
// address is written for every book, twice.
std::array<std::string_view, 5> OrderAddressPieces(const RunSettings& settings, const RowSlots& row) {
  static const std::string head =
      Joined({"http://www.", MarketplaceDomain, "/index.php3?target=kontakt&buchID="});
  static const std::string middle = Joined({"&partner=", AffiliatePartnerId, "&showAlluID="});
  static const std::string tail = Joined({"&pid=", MarketplacePartnerPid});
  return {head, row.BookId, middle, settings.UserId, tail};
}

void WriteOrderAddressLine(ChannelTable& channels, const RunSettings& settings, const RowSlots& row, int channel,
                           Site limit_site, Site write_site, std::string_view before, std::string_view quote) {
  auto [head, book_id, middle, user_id, tail] = OrderAddressPieces(settings, row);
  WriteLineOf(channels, channel, limit_site, write_site, before, quote, head, book_id, middle, user_id,
              tail, quote);
}
