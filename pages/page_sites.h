#ifndef TOMEDESK_PAGES_PAGE_SITES_H_
#define TOMEDESK_PAGES_PAGE_SITES_H_

#include "text/failure.h"

// The call sites of the web pages and the book step that can end a run,
// one fixed value each, so that a failure report tells exactly which step
// failed. Kept in one list so that no value is given twice.

// Book step.
constexpr Site kSiteWeightTest = 0x3001;

// Link list file: header line n is written at kSiteLinkListHeaderWrite + n,
// record line n built at kSiteRecordBuild + n and written at
// kSiteRecordWrite + n.
constexpr Site kSiteLinkListHeaderWrite = 0x3100;
constexpr Site kSiteRecordBuild = 0x3120;
constexpr Site kSiteRecordWrite = 0x3140;
constexpr Site kSitePublication = 0x3160;
constexpr Site kSiteConditionRead = 0x3161;
constexpr Site kSiteConditionRound = 0x3162;
constexpr Site kSiteConditionIndex = 0x3163;
constexpr Site kSiteCondition = 0x3164;
constexpr Site kSiteValues = 0x3165;
constexpr Site kSiteOrderLine = 0x3166;

// Index page: header line n is written at kSiteIndexHeaderWrite + n; entry
// line n is built at kSiteEntryBuild + n and written at kSiteEntryWrite + n.
constexpr Site kSiteIndexHeaderWrite = 0x3200;
constexpr Site kSiteEntryBuild = 0x3220;
constexpr Site kSiteEntryWrite = 0x3240;
constexpr Site kSiteFooterWrite = 0x3260;

// What the page sites are about; a line's site is its block's plus its number.
constexpr SiteRange kPageSiteSubjects[] = {
    {kSiteLinkListHeaderWrite, kSiteIndexHeaderWrite - 1, SiteSubject::kLinkList},
    {kSiteIndexHeaderWrite, kSiteFooterWrite + 0x1F, SiteSubject::kIndex},
};

#endif  // TOMEDESK_PAGES_PAGE_SITES_H_
