#ifndef TOMEDESK_STATE_RUN_STATE_H_
#define TOMEDESK_STATE_RUN_STATE_H_

#include <array>
#include <cstdint>
#include <string>

#include "platform/channel_table.h"
#include "platform/console.h"
#include "state/channel_numbers.h"
#include "state/column_table.h"
#include "state/run_notes.h"
#include "text/code_page.h"

constexpr int kCategorySlots = 301;  // categories 1 to 300; slot 0 is never used
constexpr int kCategoryGuesses = 1024;

// The five settings of "tomedesk.inp", empty until a line sets them.
struct RunSettings {
  std::string ConditionPrefix, ListFileName, LargePictureBase, SmallPictureBase, UserId;
};

// How the settings file and the list file were saved, read at their
// presence tests, before their lines are.
struct TextFileForms {
  FileForm Settings, List;
};

// The walk over the list file: the export being converted, its upload
// file, and the running number of the exports that had bytes.
struct InputListState {
  std::string ExportFileName, OutputFileName;
  // The bytes of the list line, of which ExportFileName holds at most the
  // one past the longest name.
  std::int64_t ExportNameBytes = 0;
  float FileCounter = 0;
  // How the texts of the export being converted read.
  FileCoding ExportCoding;
  // ConditionPrefix in the bytes of the export's code page, which every
  // short description of the export gets in front.
  std::string ExportConditionPrefix;
};

// The byte loop over one export. Positions and lengths in files are 64-bit
// integers so that exports of any length convert completely; LineText,
// RowSold and DropField start again at every LF.
struct ByteLoopState {
  unsigned char ByteRecord = 0;  // the last byte read
  std::int64_t InputPosition = 0, InputLength = 0, OutputPosition = 0;
  bool RowEndSeen = false;  // the last byte read is a CR
  std::string FieldText, LineText;
  float FieldNumber = 0, RowNumber = 0;
  bool RowSold = false;
  bool LastLineUnnumbered = false;
  bool DropField = false;
  // The pending field has run on past an LF with bytes other than NUL: a
  // quotation mark at its ends is no spreadsheet's quoting of one cell.
  bool FieldRanOver = false;
};

// The row slots, filled by the column handlers from the current data row
// and read at its CR by the book step. All of them are empty again at every
// LF: the byte loop assigns the whole part, so a slot added here is cleared
// with the others.
struct RowSlots {
  std::string Author, Title, Publisher, Year, Place, Binding, Condition, ShortInfo, Pages, Weight,
      Format, OrderNumber, Price, BookId;
  float Volume = 0;
  std::string UploadWeightText;
};

// The twelve run totals of the statistics report, 32-bit values.
struct RunTotals {
  float CountAll = 0, VolumeAll = 0, WeightAll = 0, PriceAll = 0;
  float CountSold = 0, VolumeSold = 0, WeightSold = 0, PriceSold = 0;
  float CountOffered = 0, VolumeOffered = 0, WeightOffered = 0, PriceOffered = 0;
};

// The distinct category numbers of the run, slots 1 to Entries in order of
// first appearance, each with its count of fields in BookCounts.
struct CategoryTable {
  float Entries = 0;
  std::array<float, kCategorySlots> Numbers{};
  std::array<float, kCategorySlots> BookCounts{};
  // The slot EnterCategory last counted for each whole number below
  // kCategoryGuesses; a guess that it checks first.
  std::array<std::uint16_t, kCategoryGuesses> SlotGuesses{};
};

// A text of the settings as the HTML lines of an export's pages write it,
// and whether that differs from the text.
struct HtmlSetting {
  std::string Html;
  bool Escaped = false;
};

// The page cell or address being built, and a page line with escapes;
// kept so that their room is reused. The settings' texts stand in lines of
// every book, so they are made HTML text once, at each export's start.
struct PageBuffers {
  std::string Cell, Line;
  HtmlSetting SmallPictureBase, LargePictureBase, UserId, ConditionPrefix;
};

// How the program was started: a run, or a check that reads what a run
// reads and writes no file (tomedesk --check).
struct RunMode {
  bool Checking = false;
};

// What a check tells on standard output of each export and of the whole
// list, noted where the run passes an export (driver/check_report.h).
struct CheckRecord {
  std::int64_t ListLines = 0;     // lines of the list read so far
  float ListedBefore = 0;         // books on offer before the export being converted
  std::int64_t UploadedRows = 0;  // rows written to its upload file so far, a header row too
  // The exports that got an upload file, and their sums.
  std::int64_t Exports = 0, Listed = 0, Uploaded = 0;
};

// Everything a run knows, from its start to its end, in the parts that the
// steps of the run hand to each other. Numbers that the program computes
// with are 32-bit floats. The run constants are not part of it: they are
// fixed (state/run_constants.h).
struct RunState {
  RunMode Mode;
  CheckRecord Check;
  RunSettings Settings;
  TextFileForms Forms;
  InputListState List;
  ByteLoopState Loop;
  ColumnTable Columns;
  RowSlots Row;
  PageBuffers Pages;
  RunTotals Totals;
  CategoryTable Categories;

  // What the run answers silently, for the hints at its end.
  RunNotes Notes;

  // The platform side of the run.
  ChannelTable Channels;
  ConsoleState Console;
};

#endif  // TOMEDESK_STATE_RUN_STATE_H_
