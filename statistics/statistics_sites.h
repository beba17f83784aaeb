#ifndef TOMEDESK_STATISTICS_STATISTICS_SITES_H_
#define TOMEDESK_STATISTICS_STATISTICS_SITES_H_

#include "text/failure.h"

// The call sites of the statistics that can end a run, one fixed value
// each, so that a failure report tells exactly which step failed. Kept in
// one list so that no value is given twice.

// Run totals. A row's weight and price are read once, before its first
// sum: the weight by the book step's test, the price by AddToAllBooks. A
// read failure thus comes at one of those two sites; the sums fail only at
// their stores.
constexpr Site kSiteAllPriceRead = 0x4001;
constexpr Site kSiteAllPrice = 0x4002;
constexpr Site kSiteAllWeight = 0x4004;
// The sums of the sold books and of the books on offer: weight at base + 2,
// count + 3, price + 5, volume + 6.
constexpr Site kSiteSoldSums = 0x4010;
constexpr Site kSiteOfferedSums = 0x4020;
// The report's computed values: kSiteReportValue + 3 * (line - 1) + group,
// group 0 all books, 1 sold, 2 on offer.
constexpr Site kSiteReportValue = 0x4100;

// Category table.
constexpr Site kSiteTableFull = 0x4201;
constexpr Site kSiteEntries = 0x4202;
constexpr Site kSiteBookCount = 0x4203;

// What the statistics sites are about: the sums and the report; the
// category table's are about the export whose categories it enters.
constexpr SiteRange kStatisticsSiteSubjects[] = {
    {kSiteAllPriceRead, kSiteTableFull - 1, SiteSubject::kTotals},
};

#endif  // TOMEDESK_STATISTICS_STATISTICS_SITES_H_
