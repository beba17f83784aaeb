#ifndef TOMEDESK_DRIVER_EXPORT_HINTS_H_
#define TOMEDESK_DRIVER_EXPORT_HINTS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "state/run_hints.h"

// The hints about what one converted export holds: a header row whose
// names match no column, rows that were not listed and why, columns that
// are missing, fields that a spreadsheet wrapped in quotation marks, bytes
// that are no UTF-8, a last row without CR LF. In the order of the rows
// they name (the header row is row 1); none for an export without slips.
struct ExportHint {
  std::int64_t Row = 0;
  std::string Text;
};
std::vector<ExportHint> ExportContentHints(const ExportContentNotes& notes);

// The hint for books that were listed while tomedesk.inp set no user=.
std::optional<std::string> MissingUserIdHint(const RunHints& hints);

#endif  // TOMEDESK_DRIVER_EXPORT_HINTS_H_
