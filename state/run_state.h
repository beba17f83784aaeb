#ifndef TOMEDESK_STATE_RUN_STATE_H_
#define TOMEDESK_STATE_RUN_STATE_H_

#include <array>
#include <cstdint>
#include <string>

#include "platform/channel_table.h"
#include "platform/console.h"
#include "state/channel_numbers.h"

// The roles a column can have, known from its header text.
enum class ColumnRole {
  kNone,
  kCondition,    // "zustand"
  kFormat,       // "format"
  kCategory,     // "sparten-nr."
  kPrice,        // "ihr preis in euro"
  kOrderNumber,  // "bestell-nr"
  kWeight,       // "gewicht in g"
  kBookId,       // "id"
  kAuthor,       // "autor"
  kPublisher,    // "verlag"
  kYear,         // "jahr"
  kPlace,        // "ort"
  kBinding,      // "einband"
  kShortInfo,    // "kurzinfo"
  kPages,        // "seiten"
  kTitle,        // "titel"
};

constexpr int kColumnSlots = 51;     // columns 1 to 50; slot 0 is never used
constexpr int kCategorySlots = 301;  // categories 1 to 300; slot 0 is never used
constexpr int kCategoryHints = 1024;

// The twelve run totals of the statistics report, 32-bit values.
struct RunTotals {
  float CountAll = 0, VolumeAll = 0, WeightAll = 0, PriceAll = 0;
  float CountSold = 0, VolumeSold = 0, WeightSold = 0, PriceSold = 0;
  float CountOffered = 0, VolumeOffered = 0, WeightOffered = 0, PriceOffered = 0;
};

// Everything a run knows, from its start to its end. Numbers that the
// program computes with are 32-bit floats; positions and lengths in files
// are 64-bit integers so that exports of any length convert completely.
struct RunState {
  // Settings, read from "tomedesk.inp".
  std::string ConditionPrefix, ListFileName, LargePictureBase, SmallPictureBase, UserId;

  // Run constants.
  std::string ProgramVersion;
  std::string QuoteChar;
  std::array<std::string, 5> ConditionNames;

  // Input list.
  std::string ExportFileName, OutputFileName;
  float FileCounter = 0;

  // Byte loop of the current export.
  unsigned char ByteRecord = 0;
  std::int64_t InputPosition = 0, InputLength = 0, OutputPosition = 0;
  int ByteCode = 0;
  bool RowEndSeen = false;
  std::string FieldText, LineText;
  float FieldNumber = 0, RowNumber = 0;
  bool RowSold = false;
  bool LastLineUnnumbered = false;
  bool DropField = false;

  // Column table, kept across exports; ColumnRoles follows ColumnNames.
  std::array<std::string, kColumnSlots> ColumnNames;
  std::array<ColumnRole, kColumnSlots> ColumnRoles{};

  // Row slots, filled by the column handlers and cleared at every LF.
  std::string RowAuthor, RowTitle, RowPublisher, RowYear, RowPlace, RowBinding, RowCondition,
      RowShortInfo, RowPages, RowWeight, RowFormat, RowOrderNumber, RowPrice, RowBookId;
  float RowVolume = 0;
  std::string UploadWeightText;

  // The page cell or address being built; kept so that its room is reused.
  std::string PageCell;

  // Run totals and the category table.
  RunTotals Totals;
  float CategoryEntries = 0;
  std::array<float, kCategorySlots> CategoryNumbers{};
  std::array<float, kCategorySlots> CategoryBookCounts{};
  // The slot EnterCategory last counted for each whole number below
  // kCategoryHints; a guess that it checks first.
  std::array<std::uint16_t, kCategoryHints> CategorySlotHints{};

  // The platform side of the run.
  ChannelTable Channels;
  ConsoleState Console;
};

#endif  // TOMEDESK_STATE_RUN_STATE_H_
