#ifndef TOMEDESK_DRIVER_FAILURE_HINTS_H_
#define TOMEDESK_DRIVER_FAILURE_HINTS_H_

#include <cstdint>
#include <string>

#include "driver/hints.h"

// A hint with its place in the order of hints: the file it is about (0 the
// settings, 1 the list file, 2 an export or its list line, 3 the end of
// the run), the line of the settings or the list, and the row within an
// export.
struct PlacedHint {
  int File = 0;
  std::int64_t Line = 0, Row = 0;
  std::string Text;
};

constexpr int kAboutSettings = 0, kAboutList = 1, kAboutExport = 2, kAboutRunEnd = 3;

// The hint of the failure that ended the run: which file and which line
// (or row and column of an export) the failing step was about, what the
// failure means there, and what to do.
PlacedHint FailureHint(const RunHints& hints, const HintSurroundings& around);

#endif  // TOMEDESK_DRIVER_FAILURE_HINTS_H_
