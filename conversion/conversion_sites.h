#ifndef TOMEDESK_CONVERSION_CONVERSION_SITES_H_
#define TOMEDESK_CONVERSION_CONVERSION_SITES_H_

#include "text/failure.h"

// The call sites of the table conversion that can end a run, one fixed
// value each, so that a failure report tells exactly which step failed.
// Kept in one list so that no value is given twice.

// Byte loop.
constexpr Site kSiteReadExportByte = 0x2001;
constexpr Site kSiteAppendFieldByte = 0x2002;
constexpr Site kSiteCountField = 0x2003;
constexpr Site kSiteAppendLineField = 0x2004;
constexpr Site kSiteAppendLineSeparator = 0x2005;
constexpr Site kSiteAppendLineFeed = 0x2006;
constexpr Site kSiteReadLineNumber = 0x2007;
constexpr Site kSiteCountRow = 0x2008;
constexpr Site kSiteCountListedBook = 0x2009;

// Column table.
constexpr Site kSiteHeaderColumnIndex = 0x2101;
constexpr Site kSiteHeaderColumnLimit = 0x2102;
constexpr Site kSiteDataColumnIndex = 0x2103;
constexpr Site kSiteDataColumnLimit = 0x2104;

// Column handlers.
constexpr Site kSiteConditionWeightCut = 0x2201;
constexpr Site kSiteSizeReadWidth = 0x2211;
constexpr Site kSiteSizeStoreWidth = 0x2212;
constexpr Site kSiteSizeReadHeight = 0x2213;
constexpr Site kSiteSizeStoreHeight = 0x2214;
constexpr Site kSiteSizeReadDepth = 0x2215;
constexpr Site kSiteSizeStoreDepth = 0x2216;
constexpr Site kSiteSizeStoreVolume = 0x2217;
constexpr Site kSiteSizeStoreVolumeAll = 0x2218;
constexpr Site kSiteSizeAppendUnit = 0x2219;
constexpr Site kSiteSizeAppendMarker = 0x221A;
constexpr Site kSiteCategoryRead = 0x2221;
constexpr Site kSiteCategoryStore = 0x2222;
constexpr Site kSiteCategoryStoreCountAll = 0x2223;
constexpr Site kSiteWeightRead = 0x2231;
constexpr Site kSiteWeightStore = 0x2232;
constexpr Site kSiteShortInfoPrefix = 0x2241;

// Upload file.
constexpr Site kSiteWriteUploadByte = 0x2301;

// What the conversion's sites are about: all but the upload file's are
// about the export.
constexpr SiteRange kConversionSiteSubjects[] = {
    {kSiteWriteUploadByte, kSiteWriteUploadByte, SiteSubject::kUpload},
};

#endif  // TOMEDESK_CONVERSION_CONVERSION_SITES_H_
