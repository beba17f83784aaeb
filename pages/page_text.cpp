#include "pages/page_text.h"

#include "state/fixed_values.h"
#include "text/byte_text.h"

std::string JoinLimited(std::initializer_list<std::string_view> pieces, Site site) {
  // The sums of the pieces only grow, so checking the whole length fails
  // exactly when appending them one by one would.
  std::size_t total = 0;
  for (std::string_view piece : pieces) total += piece.size();
  if (total > kMaxTextLength) FailTextLimit(site);
  std::string text;
  text.reserve(total);
  for (std::string_view piece : pieces) text.append(piece);
  return text;
}

std::string AffiliateClickAddress() {
  std::string address = "http://";
  address += AffiliateHost;
  address += "/click.asp?ref=";
  address += AffiliatePartnerId;
  address += "&site=";
  address += AffiliateSiteId;
  address += "&type=text&tnb=1";
  return address;
}

std::string OrderAddress(const RunState& state, Site site) {
  return JoinLimited({"http://www.", MarketplaceDomain, "/index.php3?target=kontakt&buchID=",
                      state.RowBookId, "&partner=", AffiliatePartnerId,
                      "&showAlluID=", state.UserId, "&pid=", MarketplacePartnerPid},
                     site);
}
