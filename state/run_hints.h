#ifndef TOMEDESK_STATE_RUN_HINTS_H_
#define TOMEDESK_STATE_RUN_HINTS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/failure.h"
#include "text/utf8.h"

// What a run saw that it answers silently, kept for the hints that the
// driver prints on standard error at the end of the run. Recording never
// changes what the run does; the parts that read a file note what they
// see as they read it anyway.

// Settings lines have no length limit; a hint shows the first 60
// characters and the length, so the first kNotedBytes bytes are kept.
// Names are kept whole (a list line holds at most 4,097 bytes), since a
// hint shows a name whole and a command names the file. Hints name at
// most kLinesNamed lines of one kind and count the rest.
constexpr std::size_t kNotedBytes = 256;
constexpr std::size_t kWhole = std::string_view::npos;
constexpr std::size_t kLinesNamed = 10;

inline std::string Noted(std::string_view text) { return std::string(text.substr(0, kNotedBytes)); }

// A line of a file read by lines, as read.
struct NotedLine {
  std::int64_t Number = 0;  // from 1
  std::string Text;         // its first bytes, or all of a name
  std::string Key;          // a settings line: its key as the reader took it
  std::int64_t Length = 0;  // the bytes of the whole line
};

struct NotedLines {
  std::vector<NotedLine> First;  // at most kLinesNamed
  std::int64_t More = 0;
};

// length: the bytes of the whole line, when text is only its start.
inline void NoteLine(NotedLines& lines, std::int64_t number, std::string_view text,
                     std::string_view key = {}, std::size_t kept = kNotedBytes, std::int64_t length = -1) {
  if (lines.First.size() == kLinesNamed) {
    ++lines.More;
    return;
  }
  lines.First.push_back({number, std::string(text.substr(0, kept)), Noted(key),
                         length < 0 ? static_cast<std::int64_t>(text.size()) : length});
}

// A text file read by lines: how many lines, and which held an LF, which
// ends no line there.
struct LineFileHints {
  std::int64_t Lines = 0;
  std::int64_t LinesWithLineFeed = 0;
  std::int64_t FirstLineWithLineFeed = 0;  // 0 while none
};

// An export whose line ends are not CR LF.
struct ExportLineEndHint {
  std::string Name;
  bool LineFeedsOnly = false;  // LF but no CR; otherwise CR but no LF
  std::int64_t ListLine = 0;   // the line of the list that names it
};

// A counted book whose price had no comma and so counts as 9999.99.
struct PriceHint {
  std::string ExportName;
  std::string OrderNumber;
  std::int64_t ListLine = 0;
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
};

constexpr std::size_t kPricesNamed = 5;  // order numbers a hint names; the rest are counted

// Rows of an export that a hint names, numbered as a spreadsheet shows
// them (the header row is row 1): the first kRowsNamed, and how many.
constexpr std::size_t kRowsNamed = 5;

struct NotedRows {
  std::vector<std::int64_t> First;
  std::int64_t Count = 0;
  std::int64_t Last = 0;
};

// Notes a row once, however many CRs it holds; false when it was noted.
inline bool NoteRow(NotedRows& rows, std::int64_t row) {
  if (rows.Last == row) return false;
  rows.Last = row;
  if (rows.Count++ < static_cast<std::int64_t>(kRowsNamed)) rows.First.push_back(row);
  return true;
}

// What one export's content gave the run: the roles its header row named,
// the rows it left out of the listing and why, and the slips of a
// spreadsheet's text export that reach the files as they stand.
struct ExportContentNotes {
  std::string Name;  // as the list names it, cut like ExportName
  std::int64_t ListLine = 0;  // the line of the list that names it

  // The header row, noted at its LF (HeaderSeen).
  bool HeaderSeen = false;
  std::int64_t HeaderFields = 0;
  std::int64_t RecognisedColumns = 0;  // fields of the header row with a role
  bool HasOrderNumber = false, HasWeight = false, HasAuthor = false, HasCategory = false, HasBookId = false;
  bool HasConditionOrFormat = false;  // columns that may carry a weight as well
  // Header names in quotation marks whose inner text names a role.
  std::vector<std::string> QuotedRoleNames;
  std::int64_t QuotedHeaderNames = 0;  // every header name in quotation marks
  std::string FirstQuotedHeaderName;
  char OtherSeparator = 0;             // ';' or ',' in a header row of one field

  // Unsold rows with a title, an author or an order number that were not
  // counted: by the reason the book step gives.
  NotedRows WithoutOrderNumber;  // blank order number (or no such column)
  NotedRows WithoutWeight;       // no weight above 0 after an unnumbered row
  std::int64_t CountedRows = 0, ListedBooks = 0;
  std::int64_t DataRows = 0;  // data rows that an LF ended

  // Listed books with an empty ID: their order numbers and rows.
  std::vector<std::string> EmptyIdOrderNumbers;
  NotedRows EmptyIds;

  // Data fields wrapped in quotation marks: the first one, and their rows.
  std::string FirstQuotedField;
  std::int64_t QuotedFields = 0;
  NotedRows QuotedFieldRows;

  // The first title or author of a listed book whose bytes above 127 are
  // no UTF-8 (the texts that the pages and the terminal show), and its row.
  std::int64_t NonUtf8Row = 0;  // 0 while every one was UTF-8
  std::string NonUtf8Field;

  // CR without LF or LF without CR in the whole export: its rows and
  // fields run together, which the line-end hint tells; nothing else is.
  bool LineEndsBroken = false;

  // The last row, when the export's bytes end before its CR LF.
  std::int64_t UnendedRow = 0;  // 0 when the export ends with its LF
  bool UnendedRowHasCarriageReturn = false;
};

struct RunHints {
  // The settings file.
  bool SettingsRead = false;  // the reader ran: the file was there and not empty
  LineFileHints Settings;
  NotedLines UnknownKeys;  // lines with "=" whose key is none of the five
  // A gross= or klein= value that does not begin with "http://": the line,
  // kept only while no later line of the same key set a value.
  std::optional<NotedLine> DroppedLarge, DroppedSmall;

  // The list file.
  std::string ListName;
  bool ListLeftEmpty = false;  // "Stop!": missing (now created empty) or empty
  LineFileHints List;
  NotedLines SkippedExports;  // listed, missing or empty: the list line

  // The export being converted: its name, its list line, its CR and LF
  // bytes so far.
  bool Converting = false;
  std::string ExportName;
  std::int64_t ExportListLine = 0;
  std::int64_t CarriageReturns = 0, LineFeeds = 0;
  std::vector<ExportLineEndHint> ExportLineEnds;
  // The content of the export being converted, and of every export
  // converted to its end, in list order.
  ExportContentNotes Export;
  std::vector<ExportContentNotes> Exports;
  // Listed books while no user= was set: every order link lacks the user.
  std::int64_t ListedWithoutUserId = 0;

  // Prices: the counted rows whose price field had no comma.
  std::int64_t PricesWithoutComma = 0;
  std::vector<PriceHint> FirstPrices;

  // The failure that ended the run, if one did, and what it was about.
  std::optional<RunFailure> Failure;
  FailureScene Scene;
};

// A line of a text file as read: counts it and notes an LF in it, or in
// the rest of it that was read past unheld.
inline void NoteLineRead(LineFileHints& file, const std::string& line, bool line_feed_read_past = false) {
  ++file.Lines;
  if (!line_feed_read_past && line.find('\n') == std::string::npos) return;
  if (file.LinesWithLineFeed++ == 0) file.FirstLineWithLineFeed = file.Lines;
}

// A counted row of the export being converted whose price field had no comma.
inline void NotePriceWithoutComma(RunHints& hints, const std::string& order_number) {
  if (hints.FirstPrices.size() < kPricesNamed) {
    hints.FirstPrices.push_back({hints.ExportName, Noted(order_number), hints.ExportListLine});
  }
  ++hints.PricesWithoutComma;
}

// The row of the export being converted, as a spreadsheet numbers it.
inline std::int64_t SheetRow(float row_number) { return static_cast<std::int64_t>(row_number) + 1; }

// An unsold data row that the book step did not count, at its CR. Rows
// without title, author and order number are no books to the seller.
inline void NoteRowNotCounted(ExportContentNotes& notes, std::int64_t row, bool has_order_number,
                              bool names_a_book) {
  if (has_order_number) {
    NoteRow(notes.WithoutWeight, row);
  } else if (names_a_book) {
    NoteRow(notes.WithoutOrderNumber, row);
  }
}

// A listed book: its title and author that are no UTF-8, and an order link
// that lacks the user or the book's ID.
inline void NoteListedBook(RunHints& hints, std::int64_t row, const std::string& order_number,
                           const std::string& title, const std::string& author, bool without_book_id,
                           bool without_user_id) {
  ExportContentNotes& notes = hints.Export;
  ++notes.ListedBooks;
  if (notes.NonUtf8Row == 0 && !(IsUtf8(title) && IsUtf8(author))) {
    notes.NonUtf8Row = row;
    notes.NonUtf8Field = Noted(IsUtf8(title) ? author : title);
  }
  hints.ListedWithoutUserId += without_user_id;
  if (!without_book_id) return;
  if (NoteRow(notes.EmptyIds, row) && notes.EmptyIdOrderNumbers.size() < kRowsNamed) {
    notes.EmptyIdOrderNumbers.push_back(Noted(order_number));
  }
}

// The byte loop is about to read the export.
inline void NoteExportStart(RunHints& hints, const std::string& export_name) {
  hints.Converting = true;
  hints.ExportName = export_name;
  hints.ExportListLine = hints.List.Lines;
  hints.CarriageReturns = 0;
  hints.LineFeeds = 0;
}

// The export's bytes are all read: notes line ends that are not CR LF.
inline void NoteExportEnd(RunHints& hints) {
  if ((hints.LineFeeds == 0) != (hints.CarriageReturns == 0)) {
    hints.ExportLineEnds.push_back({hints.ExportName, hints.CarriageReturns == 0, hints.ExportListLine});
  }
  hints.Converting = false;
}

#endif  // TOMEDESK_STATE_RUN_HINTS_H_
