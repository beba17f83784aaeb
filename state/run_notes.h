#ifndef TOMEDESK_STATE_RUN_NOTES_H_
#define TOMEDESK_STATE_RUN_NOTES_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "state/column_table.h"
#include "text/code_page.h"
#include "text/failure.h"

// What a run saw that it answers silently, for the hints on standard error
// at its end. The parts of the run tell what they see through the Note
// functions below and never look into the record; only the hint code of
// the driver reads it. Noting never changes what the run does.

// Settings lines have no length limit; a hint shows the first 60
// characters and the length, so the first kNotedBytes bytes are kept.
// Names are kept whole (a list line holds at most 4,097 bytes), since a
// hint shows a name whole and a command names the file. Hints name at
// most kLinesNamed lines of one kind and count the rest.
constexpr std::size_t kNotedBytes = 256;
constexpr std::size_t kWhole = std::string_view::npos;
constexpr std::size_t kLinesNamed = 10;
// Rows and order numbers a hint names; the rest are counted.
constexpr std::size_t kRowsNamed = 5;

inline std::string Noted(std::string_view text) { return std::string(text.substr(0, kNotedBytes)); }

// A line of a file read by lines, as read.
struct NotedLine {
  std::int64_t Number = 0;  // from 1
  std::string Text;         // its first bytes, or all of a name
  std::string Key;          // a settings line: its key as the reader took it
  std::int64_t Length = 0;  // the bytes of the whole line
  NameFacts Facts;          // a listed export: what the name was when it was skipped
};

struct NotedLines {
  std::vector<NotedLine> First;  // at most kLinesNamed
  std::int64_t More = 0;
  std::int64_t FirstMore = 0;  // the line of the first one counted in More
};

// Rows of an export, numbered as a spreadsheet shows them (the header row
// is row 1): the first kRowsNamed, and how many.
struct NotedRows {
  std::vector<std::int64_t> First;
  std::int64_t Count = 0;
  std::int64_t Last = 0;
};

// What a file saved as UTF-16 held that is no character: units (an
// unpaired surrogate), the first one's offset, and a last odd byte.
struct Utf16Damage {
  std::int64_t BadUnits = 0;
  std::int64_t FirstBadUnitAt = -1;
  bool OddLastByte = false;
  bool Any() const { return BadUnits > 0 || OddLastByte; }
};

// A text file read by lines: how many lines, which held an LF (which ends
// no line there), and what its UTF-16 could not say.
struct LineFileNotes {
  FileCoding Coding;  // how its texts read, which its hints show in
  std::int64_t Lines = 0;
  std::int64_t LinesWithLineFeed = 0;
  std::int64_t FirstLineWithLineFeed = 0;  // 0 while none
  Utf16Damage Utf16;
};

// The line ends of the export being converted. Counted at the separators
// alone, which the byte loop looks at anyway.
struct LineEndNotes {
  std::int64_t CarriageReturns = 0, LineFeeds = 0;
  NotedRows BareLineFeeds;        // an LF without its CR: the row runs into the next
  std::vector<std::string> MergedOrderNumbers;  // what the next row's order number became
  bool MergePending = false;
  NotedRows DoubleCarriageReturns;  // CR CR LF: the row's book step runs twice
  NotedRows BareCarriageReturns;    // a CR that no LF follows, among CR LF rows
  unsigned char Previous = 0;       // the byte before the last separator's, when that was one
};

// The rows of a UTF-8 export that hold bytes outside UTF-8 sequences, and
// the first field that does.
struct EncodingNotes {
  NotedRows Rows;
  std::string FirstField;
};

// What one export's content gave the run: the roles its header row named,
// the rows it left out of the listing and why, and the slips of a
// spreadsheet's text export that reach the files as they stand.
struct ExportNotes {
  std::string Name;  // as the list names it, at most the byte past the longest name
  std::int64_t NameBytes = 0;
  std::int64_t ListLine = 0;  // the line of the list that names it
  Utf16Damage Utf16;
  FileCoding Coding;          // how its texts read, which its hints show in
  bool WatchStrayBytes = false;  // a UTF-8 export with bytes outside UTF-8: its rows are looked at
  LineEndNotes LineEnds;

  // The header row, noted at its LF.
  bool HeaderSeen = false;
  std::int64_t HeaderFields = 0;
  std::int64_t RecognisedColumns = 0;  // fields of the header row with a role
  bool HasOrderNumber = false, HasWeight = false, HasAuthor = false, HasCategory = false, HasBookId = false;
  bool HasConditionOrFormat = false;  // columns that may carry a weight as well
  std::vector<std::string> BlankedRoleNames;  // names with blanks around a role's name ("Autor ")
  std::vector<ColumnRole> BlankedRoles;       // and the roles they would name
  char OtherSeparator = 0;                    // ';' or ',' in a header row of one field

  // Unsold rows with a title, an author or an order number that were not
  // counted, by the reason the book step gives.
  NotedRows WithoutOrderNumber;  // blank order number (or no such column)
  NotedRows WithoutWeight;       // no weight above 0 after an unnumbered row
  std::int64_t CountedRows = 0, ListedBooks = 0;
  std::int64_t DataRows = 0;  // data rows that an LF ended

  // Listed books with an empty ID: their order numbers and rows.
  std::vector<std::string> EmptyIdOrderNumbers;
  NotedRows EmptyIds;

  // Fields that begin with a quotation mark but are no spreadsheet's
  // quoting, and so reach the files as they stand: the first one, and
  // their rows, the header's too.
  std::string FirstUnpairedQuote;
  std::int64_t UnpairedQuotes = 0;
  NotedRows UnpairedQuoteRows;
  // Rows where a cell that begins with a quotation mark holds an LF.
  NotedRows CellLineBreaks;

  EncodingNotes Encoding;

  // The last row, when the export's bytes end before its CR LF.
  std::int64_t UnendedRow = 0;  // 0 when the export ends with its LF
  bool UnendedRowHasCarriageReturn = false;
  bool UnendedRowIsEndMark = false;  // a byte 26 after the last line end, and nothing else
  // The last row, when an LF alone ended it: it runs into no row, but goes
  // up without its last field. 0 for none.
  std::int64_t LastRowBareLineFeed = 0;

  // The row being read had a price without a comma; taken by the book step.
  bool RowPriceWithoutComma = false;

  // Columns and rows whose header names differ from what the program
  // compares exactly, and where that changes the upload file.
  bool HasPrice = false;
  // Header names that name no column but likely mean one, by the role they
  // would name.
  std::vector<std::string> LikelyNames;
  std::vector<ColumnRole> LikelyRoles;
  std::string PriceName, IdName, WeightName;  // set when the name is not the exact one
  std::string CarrierAfterWeight;  // "Zustand" or "Format" after the weight column, as named
  bool WatchRows = false;          // a row end may give one of the rows below
  bool HeaderUploaded = false;
  NotedRows PriceHeadingRows;      // data rows left out for holding "Ihr Preis in Euro"
  NotedRows KeptBlankIds;          // rows that keep a blank ID field
  NotedRows KeptBlankWeights;      // rows whose weight field stays blank though a weight was written
  NotedRows ZeroWeights;           // rows uploaded with 0 though a weight was written after
  bool RowKeptBlankId = false, RowKeptBlankWeight = false;
  // Field slips that reach the upload file or the pages as they stand.
  // Rows left out of the listing that the upload file gets all the same.
  NotedRows UploadedWithoutOrderNumber, UploadedWithoutWeight;
  // Prices: the row being read had one without a comma but with a decimal
  // point (its text kept).
  bool RowPriceHasPoint = false;
  std::string RowPointPrice;
  // The first columns of the condition and of the weight (0 while none).
  std::int64_t FirstConditionColumn = 0, FirstWeightColumn = 0;
  // The row being read: its "Zustand" gave grams written without the blank
  // before "g", which lost their last digit (the text after " - " and the
  // weight left); uploaded rows whose weight came from there.
  bool RowGramsCut = false;
  std::string RowGramsText, RowGramsLeft;
  NotedRows GramsCut;
  std::string FirstGramsText, FirstGramsLeft, FirstGramsUpload;
  // The row being read: its condition is no code 1 to 4; uploaded rows
  // with one.
  bool RowOddCondition = false;
  std::string RowOddConditionText;
  NotedRows OddConditions;
  std::string FirstOddCondition;
  // Conditions whose weight stands behind a dash that is no hyphen ("2 – 350 g").
  std::string_view RowDashName;  // the dash's name; empty while the row has none
  std::string RowDashText;
  NotedRows DashConditions;
  std::string FirstDashCondition, FirstDashMended;
  std::string_view FirstDashName;
  // Listed and uploaded books with the weight 0.
  NotedRows ListedZeroWeights;
  // Listed books with a field that begins with "verkauft" but is more.
  NotedRows SoldLike;
  std::string FirstSoldLike;
  // The condition text of tomedesk.inp as UTF-8, when it holds characters
  // that the export's code page lacks: those characters, each once, and
  // the page. Its rows got "?" for them.
  std::string ConditionText, ConditionLacking;
  std::int64_t ConditionLackingCount = 0;
  CodePage ConditionPage = CodePage::kUtf8;
};

// A book on offer whose price field had no comma, or none at all.
struct NotedPrice {
  std::string ExportName;
  std::string OrderNumber;
  FileCoding Coding;  // the export's
  std::int64_t ListLine = 0;
  std::int64_t Row = 0;
};

// Books on offer of one kind of price slip: the first few, and how many.
struct NotedPrices {
  std::vector<NotedPrice> First;
  std::int64_t Count = 0;
};

// What the failing step was about, taken from the run state when the
// failure reached the driver: the lines read so far of the settings and
// the list, the export and upload file of the list line being worked on,
// and the export's row (from 1, the header being row 1) and column.
struct FailureScene {
  std::int64_t SettingsLines = 0, ListLines = 0;
  std::string ExportName, UploadName;
  std::int64_t ExportNameBytes = 0;  // the export's list line, which ExportName may hold only the start of
  std::int64_t Row = 0, Column = 0;
  std::string ColumnName;  // the header text of that column, its first bytes
  std::string Field;       // the field being read, its first bytes
  std::string Line;        // the row read so far, its first bytes
  FileCoding ExportCoding;  // how Field, Line and ColumnName read
  std::string Weight;      // the row's weight text as the weight column reads it, its first bytes
};

// A hint with its place in the order of hints: the file it is about, the
// line of the settings or the list, the row within an export, and its
// order among the hints of one row. Its text is rendered when it is
// chosen, so that a run keeps only the hints it will print.
enum class HintFile { kSettings, kList, kExport, kRunEnd };
struct PlacedHint {
  HintFile File = HintFile::kSettings;
  std::int64_t Line = 0, Row = 0;
  int Order = 0;
  std::string_view Kind;  // from the table of hints
  std::string Text;
};

// An export converted to its end whose hints are still to be chosen, with
// its name as it stood on disk then.
struct WaitingExport {
  ExportNotes Notes;
  std::string DiskName;
};
// The hints of converted exports are chosen at the run's end, or as soon as
// this many wait: a run keeps the notes of a few exports, never of all.
constexpr std::size_t kWaitingExports = 32;

struct RunNotes {
  // The settings file.
  bool SettingsRead = false;  // the reader ran: the file was there and not empty
  LineFileNotes Settings;
  NotedLines UnknownKeys;  // lines with "=" whose key is none of the five
  // A gross= or klein= value that does not begin with "http://": the line,
  // kept only while no later line of the same key set a value.
  std::optional<NotedLine> DroppedLarge, DroppedSmall;
  std::vector<std::string> SilencedKinds;  // from hinweise-aus=
  std::vector<std::int64_t> SilencedKindLines;  // the line that names each of them

  // The list file.
  std::string ListName;
  bool ListLeftEmpty = false;  // "Stop!": missing (now created empty) or empty
  LineFileNotes List;
  NotedLines SkippedExports;  // listed, missing or empty: the list line
  NotedLines PageFileExports;  // listed, and a page file of the run: the list line, Key the page

  // The export being converted, while it is.
  bool Converting = false;
  ExportNotes Export;
  // Listed books while no user= was set: every order link lacks the user.
  std::int64_t ListedWithoutUserId = 0;
  // Prices of the books on offer (a sold book's price field is no price):
  // without a comma, and of them those with a decimal point; empty in an
  // export with a price column; and those with a comma.
  NotedPrices WithoutComma, WithPoint, Empty;
  std::int64_t CommaPrices = 0;
  std::string FirstPointPrice;

  // The exports converted to their end: those whose hints wait to be
  // chosen, and the hints of the others.
  std::vector<WaitingExport> WaitingExports;
  std::vector<PlacedHint> ExportHints;

  // The failure that ended the run, if one did, and what it was about.
  std::optional<RunFailure> Failure;
  FailureScene Scene;
};

// The settings and the list.
void NoteLineRead(LineFileNotes& file, const std::string& line, bool line_feed_read_past = false);
void NoteLine(NotedLines& lines, std::int64_t number, std::string_view text, std::string_view key = {},
              std::size_t kept = kNotedBytes, std::int64_t length = -1, const NameFacts& facts = {});
// Notes a row once, however many CRs it holds; false when it was noted.
bool NoteRowOnce(NotedRows& rows, std::int64_t row);
// Takes back the row last noted, when it is row; false when it is not.
bool UnnoteRow(NotedRows& rows, std::int64_t row);

// The byte loop is about to read the export.
void NoteExportStart(RunNotes& notes, const std::string& name, std::int64_t name_bytes, std::int64_t list_line);

// A separator of the export (TAB, CR or LF) after the byte previous, in
// the row being read (the byte loop's row number); and the first byte of
// a field's run after previous. Only the pairs that are no CR LF take the
// slow path.
void NoteUnusualLineEnd(LineEndNotes& ends, unsigned char previous, unsigned char byte, float row_number);
inline void NoteSeparator(RunNotes& notes, unsigned char previous, unsigned char byte, float row_number) {
  LineEndNotes& ends = notes.Export.LineEnds;
  if (byte == '\n') {
    ++ends.LineFeeds;
    if (previous != '\r' || ends.Previous == '\r') NoteUnusualLineEnd(ends, previous, byte, row_number);
  } else if (byte == '\r') {
    ++ends.CarriageReturns;
    if (previous == '\r') NoteUnusualLineEnd(ends, previous, byte, row_number);
  } else if (previous == '\r') {
    NoteUnusualLineEnd(ends, previous, byte, row_number);
  }
  ends.Previous = previous;
}
inline void NoteFieldStart(RunNotes& notes, unsigned char previous, float row_number) {
  if (previous == '\r') NoteUnusualLineEnd(notes.Export.LineEnds, previous, 0, row_number);
  notes.Export.LineEnds.Previous = 0;
}

// The header row has ended (its LF): the names and roles of its fields.
void NoteHeaderRow(ExportNotes& notes, const ColumnTable& columns, std::int64_t fields);

// A field that begins with a quotation mark and is no spreadsheet's
// quoting, in the row being read (the byte loop's row number).
void NoteUnpairedQuote(ExportNotes& notes, std::string_view field, float row_number);
// A field that begins with a quotation mark is pending at an LF of the row
// being read: the cell holds a line break, which ends no row of the sheet
// (starts: the cell's first LF).
void NoteCellLineBreak(ExportNotes& notes, float row_number, bool starts);

// The row's price field has no comma.
void NotePointPrice(ExportNotes& notes, std::string_view field);
inline void NotePriceWithoutComma(ExportNotes& notes, std::string_view field = {}) {
  notes.RowPriceWithoutComma = true;
  if (field.find('.') != std::string_view::npos) NotePointPrice(notes, field);
}

// The "Zustand" field gave grams written without the blank before "g"
// (written, as it stood after " - "), which left the weight left; and a
// condition that is no code 1 to 4, as it reaches the upload file.
void NoteGramsCut(ExportNotes& notes, std::string_view written, std::string_view left);
void NoteOddCondition(ExportNotes& notes, std::string_view condition);
// The condition with its look-alike dash made the hyphen of kConditionWeightDash.
std::string WithHyphen(std::string_view condition);

// The book step at a row's CR: a row it did not count (unsold, with a
// title, an author or an order number), or a counted one, and a listed
// book with its texts and links.
void NoteRowNotCounted(ExportNotes& notes, std::int64_t row, const std::string& order_number, bool names_a_book);
// A counted row; a sold one's price field is no price.
void NoteCountedRow(RunNotes& notes, std::int64_t row, const std::string& order_number, bool sold,
                    bool price_empty);
void NoteListedBook(RunNotes& notes, std::int64_t row, const std::string& order_number, bool without_book_id,
                    bool without_user_id);
// A listed book that the upload file gets with the weight 0, and one with
// a field that begins with "verkauft" but is more (that field).
void NoteZeroWeight(ExportNotes& notes, std::int64_t row);
void NoteSoldLike(ExportNotes& notes, std::int64_t row, std::string_view field);
// The export's coding, judged before its conversion.
void NoteExportCoding(ExportNotes& notes, const FileCoding& coding);
// A row of a UTF-8 export holds bytes outside UTF-8 sequences (the byte
// loop's row number).
void NoteStrayBytes(ExportNotes& notes, std::string_view line, float row_number);
// The condition text (in its file's coding) went into the export's short
// descriptions with characters that the export's code page lacks.
void NoteConditionLacking(ExportNotes& notes, std::string_view prefix, const FileCoding& coding, CodePage page);
// A row has ended at its LF: line is the whole row.
inline void NoteRowEnd(ExportNotes& notes, std::string_view line = {}, float row_number = 0) {
  notes.RowPriceWithoutComma = false;
  notes.RowPriceHasPoint = false;
  if (notes.WatchStrayBytes) NoteStrayBytes(notes, line, row_number);
}
// A row has gone to the upload file or not (row as a spreadsheet numbers
// it; the weight it read and the one the upload file got).
void NoteRowWrittenSlips(ExportNotes& notes, std::int64_t row, bool uploaded, const std::string& weight,
                         const std::string& upload_weight);
inline void NoteRowWritten(ExportNotes& notes, std::int64_t row, bool uploaded, const std::string& weight,
                           const std::string& upload_weight) {
  if (notes.RowGramsCut || notes.RowOddCondition || !notes.RowDashName.empty() ||
      (uploaded && (notes.WithoutOrderNumber.Last == row || notes.WithoutWeight.Last == row))) {
    NoteRowWrittenSlips(notes, row, uploaded, weight, upload_weight);
  }
}

// A blank field of a role column that stays as read.
inline void NoteBlankFieldKept(ExportNotes& notes, ColumnRole role) {
  if (role == ColumnRole::kBookId) notes.RowKeptBlankId = true;
  if (role == ColumnRole::kWeight) notes.RowKeptBlankWeight = true;
}

// The row that has ended (row_number counts the header as 1) went to the
// upload file or not, and held "Ihr Preis in Euro" or not; weight is the
// row's weight slot, upload_weight what the weight column got.
void NoteUploadFateSlow(ExportNotes& notes, float row_number, bool written, bool holds_price_heading,
                        std::string_view line, std::string_view weight, std::string_view upload_weight);
inline void NoteUploadFate(ExportNotes& notes, float row_number, bool written, bool holds_price_heading,
                           std::string_view line, std::string_view weight, std::string_view upload_weight) {
  if (row_number == 1 || holds_price_heading || notes.WatchRows) {
    NoteUploadFateSlow(notes, row_number, written, holds_price_heading, line, weight, upload_weight);
  }
}

// Every byte of the export is read: the rows an LF ended, and a last row
// that no LF ended (its number, whether it ends with CR, whether it holds
// anything but blanks, whether it is a DOS end-of-file mark alone).
void NoteExportEnd(RunNotes& notes, std::int64_t rows_ended, bool ended, std::int64_t last_row,
                   bool last_row_has_carriage_return, bool last_row_has_content, bool last_row_is_end_mark = false);

// Line ends that are not CR LF in much of the export: its rows run
// together, which the line-end hint tells; no other hint is drawn from
// its rows.
bool LineEndsBroken(const LineEndNotes& ends);

// The first bytes of a file are UTF-16: a byte-order mark FF FE or FE FF,
// or NUL bytes in at least nine tenths of its even or of its odd positions.
void NoteUtf16Damage(Utf16Damage& damage, const FileForm& form);

#endif  // TOMEDESK_STATE_RUN_NOTES_H_
