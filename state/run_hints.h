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

// Lines and names have no length limit; a hint shows the first 60
// characters, so the first kNotedBytes bytes are kept. Hints name at most
// kLinesNamed lines of one kind and count the rest.
constexpr std::size_t kNotedBytes = 256;
constexpr std::size_t kLinesNamed = 10;

inline std::string Noted(std::string_view text) { return std::string(text.substr(0, kNotedBytes)); }

// A line of a file read by lines, as read.
struct NotedLine {
  std::int64_t Number = 0;  // from 1
  std::string Text;
  std::string Key;  // a settings line: its key as the reader took it
};

struct NotedLines {
  std::vector<NotedLine> First;  // at most kLinesNamed
  std::int64_t More = 0;
};

inline void NoteLine(NotedLines& lines, std::int64_t number, std::string_view text,
                     std::string_view key = {}) {
  if (lines.First.size() == kLinesNamed) {
    ++lines.More;
    return;
  }
  lines.First.push_back({number, Noted(text), Noted(key)});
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
};

// A counted book whose price had no comma and so counts as 9999.99.
struct PriceHint {
  std::string ExportName;
  std::string OrderNumber;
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

  // The export being converted: its name, its CR and LF bytes so far.
  bool Converting = false;
  std::string ExportName;
  std::int64_t CarriageReturns = 0, LineFeeds = 0;
  std::vector<ExportLineEndHint> ExportLineEnds;

  // Prices: the counted rows whose price field had no comma.
  std::int64_t PricesWithoutComma = 0;
  std::vector<PriceHint> FirstPrices;

  // The failure that ended the run, if one did.
  std::optional<RunFailure> Failure;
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
    hints.FirstPrices.push_back({hints.ExportName, Noted(order_number)});
  }
  ++hints.PricesWithoutComma;
}

// The byte loop is about to read the export.
inline void NoteExportStart(RunHints& hints, const std::string& export_name) {
  hints.Converting = true;
  hints.ExportName = Noted(export_name);
  hints.CarriageReturns = 0;
  hints.LineFeeds = 0;
}

// The export's bytes are all read: notes line ends that are not CR LF.
inline void NoteExportEnd(RunHints& hints) {
  if ((hints.LineFeeds == 0) != (hints.CarriageReturns == 0)) {
    hints.ExportLineEnds.push_back({hints.ExportName, hints.CarriageReturns == 0});
  }
  hints.Converting = false;
}

#endif  // TOMEDESK_STATE_RUN_HINTS_H_
