#include "pages/page_text.h"

#include "state/fixed_values.h"
#include "text/byte_text.h"

std::string JoinLimited(std::initializer_list<std::string_view> pieces, Site site) {
  std::string text;
  for (std::string_view piece : pieces) AppendLimited(text, piece, site);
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
