/*
 * Gives each step of the driver that can fail its own number, and maps ranges of these numbers to
 * the subject a failure is about. The second hex digit groups them: 0x10 for the run's order, 0x11
 * for the settings file, 0x13 for the list, the exports and the uploads. A range in the table
 * includes both its ends and goes by value, so a new number inside a range takes on that range's
 * subject.
 */
#ifndef TOMEDESK_DRIVER_DRIVER_SITES_H_
#define TOMEDESK_DRIVER_DRIVER_SITES_H_

#include "text/failure.h"

// The call sites of the run driver that can end a run, one fixed value
// each, so that a failure report tells exactly which step failed. Kept in
// one list so that no value is given twice.

// The run's order.
constexpr Site kSiteOpenSettingsTest = 0x1001;
constexpr Site kSiteSettingsLength = 0x1002;
constexpr Site kSiteCloseSettingsStop = 0x1003;
// Ends the first settings range, 0x1001 to 0x1004; the next value already belongs to the index.
constexpr Site kSiteCloseSettingsTest = 0x1004;
constexpr Site kSiteOpenIndex = 0x1005;
constexpr Site kSiteOpenLinkList = 0x1006;
// Index and link list alternate in the flush sites, so each one has a table row of its own instead
// of a shared range.
constexpr Site kSiteFlushIndexBeforeFooter = 0x1007;
constexpr Site kSiteFlushLinkListBeforeFooter = 0x1008;
constexpr Site kSiteFlushIndexAfterFooter = 0x1009;
constexpr Site kSiteCloseAll = 0x100A;
constexpr Site kSiteMemory = 0x100B;

// The settings file.
constexpr Site kSiteOpenSettings = 0x1101;
constexpr Site kSiteAtEndSettings = 0x1102;
constexpr Site kSiteReadSettings = 0x1103;
constexpr Site kSiteCloseSettings = 0x1104;
// Ends the second settings range. A site added behind it gets the settings as its subject only if
// the table's row is extended too.
constexpr Site kSiteReadSettingsForm = 0x1105;

// The input list and the upload files.
constexpr Site kSiteOpenListTest = 0x1301;
constexpr Site kSiteListLength = 0x1302;
constexpr Site kSiteCloseListStop = 0x1303;
constexpr Site kSiteCloseListTest = 0x1304;
constexpr Site kSiteOpenList = 0x1305;
constexpr Site kSiteListAtEnd = 0x1306;
// Last value of the list's range, which starts at kSiteOpenListTest.
constexpr Site kSiteReadList = 0x1307;
// From here to kSiteFileCounter the sites concern an export and its counter, and no range in the
// table covers them.
constexpr Site kSiteOpenExportTest = 0x1308;
constexpr Site kSiteExportLength = 0x1309;
constexpr Site kSiteCloseEmptyExport = 0x130A;
constexpr Site kSiteDeleteEmptyExport = 0x130B;
constexpr Site kSiteFileCounter = 0x130C;
constexpr Site kSiteOpenOldUpload = 0x130D;
constexpr Site kSiteCloseOldUpload = 0x130E;
// Closes the range 0x130D to 0x130F on an old upload file. The sites of the new one, 0x1312 and
// 0x1315, lie apart with export sites between them, so they are listed singly.
constexpr Site kSiteDeleteOldUpload = 0x130F;
constexpr Site kSiteCloseExportTest = 0x1310;
constexpr Site kSiteOpenExport = 0x1311;
constexpr Site kSiteOpenUpload = 0x1312;
constexpr Site kSiteInputLength = 0x1313;
constexpr Site kSiteCloseExport = 0x1314;
constexpr Site kSiteCloseUpload = 0x1315;
constexpr Site kSiteFlushIndex = 0x1316;
constexpr Site kSiteFlushLinkList = 0x1317;
// Concerns the list but lies outside 0x1301 to 0x1307, hence its separate row in the table.
constexpr Site kSiteReadListForm = 0x1318;
constexpr Site kSiteReadExportForm = 0x1319;

// What the driver's sites are about.
constexpr SiteRange kDriverSiteSubjects[] = {
    {kSiteOpenSettingsTest, kSiteCloseSettingsTest, SiteSubject::kSettings},
    {kSiteOpenSettings, kSiteReadSettingsForm, SiteSubject::kSettings},
    {kSiteOpenIndex, kSiteOpenIndex, SiteSubject::kIndex},
    {kSiteFlushIndexBeforeFooter, kSiteFlushIndexBeforeFooter, SiteSubject::kIndex},
    {kSiteFlushIndexAfterFooter, kSiteFlushIndexAfterFooter, SiteSubject::kIndex},
    {kSiteFlushIndex, kSiteFlushIndex, SiteSubject::kIndex},
    {kSiteOpenLinkList, kSiteOpenLinkList, SiteSubject::kLinkList},
    {kSiteFlushLinkListBeforeFooter, kSiteFlushLinkListBeforeFooter, SiteSubject::kLinkList},
    {kSiteFlushLinkList, kSiteFlushLinkList, SiteSubject::kLinkList},
    {kSiteCloseAll, kSiteCloseAll, SiteSubject::kRunEnd},
    {kSiteMemory, kSiteMemory, SiteSubject::kMemory},
    {kSiteOpenListTest, kSiteReadList, SiteSubject::kList},
    {kSiteReadListForm, kSiteReadListForm, SiteSubject::kList},
    {kSiteOpenOldUpload, kSiteDeleteOldUpload, SiteSubject::kUpload},
    {kSiteOpenUpload, kSiteOpenUpload, SiteSubject::kUpload},
    {kSiteCloseUpload, kSiteCloseUpload, SiteSubject::kUpload},
};

#endif  // TOMEDESK_DRIVER_DRIVER_SITES_H_
