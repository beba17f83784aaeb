#ifndef TOMEDESK_STATE_FIXED_VALUES_H_
#define TOMEDESK_STATE_FIXED_VALUES_H_

#include <string_view>

// The fixed parts of the addresses the pages link to and the banner names.
// They are public identifiers, the same for every run, not settings.
constexpr std::string_view MarketplaceDomain = "folioplatz.example";
constexpr std::string_view AffiliateHost = "partner.klicknetz.example";
constexpr std::string_view MakerDomain = "tomedesk.example";
constexpr std::string_view AffiliatePartnerId = "48213";
constexpr std::string_view AffiliateSiteId = "5127";
constexpr std::string_view MarketplacePartnerPid = "60934";

#endif  // TOMEDESK_STATE_FIXED_VALUES_H_
