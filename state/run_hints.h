#ifndef TOMEDESK_STATE_RUN_HINTS_H_
#define TOMEDESK_STATE_RUN_HINTS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/failure.h"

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
