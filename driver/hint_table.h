#ifndef TOMEDESK_DRIVER_HINT_TABLE_H_
#define TOMEDESK_DRIVER_HINT_TABLE_H_

#include <span>
#include <string_view>

// Every text the hints on standard error are made of, in one table: whole
// German sentences with named places (driver/hint_text.h renders them), and
// the pieces that hints put together (the operation of a failure, where
// it happened, what it means). A hint's kind is what it shows in brackets
// at its end and what hinweise-aus= in tomedesk.inp silences; pieces have
// none. Where a cure names a command, the sentence says in one select what
// a Linux seller types, what to do for a file whose name cannot be typed
// ("{tippbar:…|…}"), and what a Windows seller can follow, who types no
// command ("{windows:…|…}").
//
// To add a hint:
//  1. Give it an id here and its entry in kEntries (driver/hint_table.cpp)
//     at the same place, with its kind; a new kind goes into the hint list
//     of docs/tomedesk.1 and of both guides as well (a test looks for it).
//  2. Keep the fact it tells where the run meets it: a field of the notes
//     (state/run_notes.h), set by a Note function at that point, holding
//     only what the hint shows.
//  3. Choose it from the notes: an export's in driver/export_hint_choice.cpp,
//     the settings', the list's and the prices' in driver/hint_choice.cpp, a
//     failure's in driver/failure_hint_choice.cpp; give every place of its
//     sentence a value (an unfilled one fails the choosers' tests).
//  4. Add its case to driver/hint_choice_test.cpp (every id has one) and a
//     run that shows it to tests/, pasting its command where it proposes one.
enum class HintId {
  kLineLength,
  kNameLength,
  kMoreItems,
  kOrderNumberAtRow,
  kOrderNumberInExport,
  kSomeFile,
  kTheFile,
  kLineFeedLines,
  kUnknownKey,
  kBlankBeforeEquals,
  kUnknownKeyNoGuess,
  kUnknownHintKind,
  kMoreUnknownKeys,
  kDroppedLarge,
  kDroppedSmall,
  kNoUserId,
  kSettingsMissing,
  kSettingsDanglingLink,
  kSettingsDevice,
  kListMissing,
  kListDanglingLink,
  kListDevice,
  kSkippedExport,
  kSkippedExportDanglingLink,
  kMoreSkippedExports,
  kPageFileAsExport,
  kMorePageFileExports,
  kLockHeld,
  kBareLineFeeds,
  kBareLineFeedsNoNumber,
  kLastRowBareLineFeed,
  kDoubleCarriageReturns,
  kBareCarriageReturns,
  kNoColumn,
  kNoColumnSeparator,
  kBlankedHeaderNames,
  kEmptyOrderNumber,
  kNoWeight,
  kEmptyId,
  kUnpairedQuotes,
  kCellLineBreak,
  kCodePage850,
  kNotUtf8Stray,
  kUtf16Damage,
  kUnendedRow,
  kUnendedRowCr,
  kEndOfFileMark,
  kPricesWithoutComma,
  kFailure,
  kFailureNowhere,
  kOpOpening,
  kOpLength,
  kOpReading,
  kOpWriting,
  kOpCreating,
  kOpClosing,
  kOpDeleting,
  kOpLocking,
  kOpJoining,
  kOpCutting,
  kOpCounting,
  kOpComputing,
  kOpWorking,
  kWhereFile,
  kWhereLine,
  kWhereListed,
  kWhereColumn,
  kWhereColumnNamed,
  kWhereUpload,
  kWhereBook,
  kWhereStatisticsBook,
  kWhereReport,
  kWhereRunEnd,
  kWherePages,
  kMeansNoListSetting,
  kMeansEmptyListLine,
  kMeansBadFileName,
  kMeansListLineTooLong,
  kMeansControlByteInListName,
  kMeansControlByteInExportName,
  kMeansNameTooLong,
  kMeansComponentTooLong,
  kMeansNoDosName,
  kMeansSettingsFolder,
  kMeansListFolder,
  kMeansExportFolder,
  kMeansOutputFolder,
  kMeansDevice,
  kMeansPipe,
  kMeansReadOnly,
  kMeansLinkLoop,
  kMeansAccessDenied,
  kMeansHeldOpen,
  kMeansFolderMissing,
  kMeansHomeFolder,
  kMeansFileGone,
  kMeansFolderGone,
  kMeansAlreadyOpen,
  kMeansIoError,
  kMeansDiskFull,
  kMeansShrank,
  kMeansTooManyFiles,
  kMeansWeightWithoutGrams,
  kMeansPageLineTooLong,
  kMeansTextTooLong,
  kMeansTooManyExports,
  kMeansSumTooLarge,
  kMeansNumberOutOfRange,
  kMeansExponentOutOfRange,
  kMeansTypeMarkOutOfRange,
  kMeansVolumeOutOfRange,
  kMeansUploadWeightOutOfRange,
  kTheNumber,
  kTheRowStart,
  kMeansRowNumberOutOfRange,
  kMeansTooManyCategories,
  kMeansTooManyColumns,
  kMeansConditionOutOfRange,
  kMeansOutOfMemory,
  kMeansOther,
  // What reaches the upload file from the header's column names.
  kHeaderUploaded,
  kHeaderUploadedNoPrice,
  kRowsWithPriceHeading,
  kIdNameCase,
  kWeightNameCase,
  kMoveWeightColumn,
  kWeightBeforeCarrier,
  kMissingColumns,
  kLikelyMeant,
  kMissingOrderNumber,
  kMissingWeight,
  kMissingAuthor,
  kMissingPrice,
  kMissingId,
  kMissingCategory,
  // The fields that reach the upload file or the pages other than a
  // seller likely meant.
  kPricesWithPoint,
  kPricesPointAmongCommas,
  kPricesEmpty,
  kGramsWithoutBlank,
  kListedWeightZero,
  kSoldWithMore,
  kConditionNotCode,
  kConditionDash,
  // The condition text in an export's code page.
  kConditionLacking,
};

struct HintEntry {
  HintId Id;
  std::string_view Kind = {};
  std::string_view Text = {};
};

const HintEntry& EntryOf(HintId id);
std::span<const HintEntry> AllHintEntries();

// The kind of a failure's hint, which no setting silences.
constexpr std::string_view kFailureKind = "fehler";

#endif  // TOMEDESK_DRIVER_HINT_TABLE_H_
