#ifndef TOMEDESK_TEXT_FAILURE_REPORT_H_
#define TOMEDESK_TEXT_FAILURE_REPORT_H_

#include <string_view>

#include "state/run_state.h"
#include "text/failure.h"

// The German message of a failure number in code page 850, or
// "Fehler kann nicht ausgegeben werden" for a number without one.
std::string_view FailureMessage(int number);

// "SSSS:OOOO" of a failure: operation, then site, upper-case hex.
std::string FailureLocation(const RunFailure& failure);

// Prints the report straight to the console, closes every file (writing
// out what the buffers hold, ignoring errors) and, when standard input and
// output are both terminals, waits for a key. The caller then ends the run.
void ReportFailure(RunState& state, const RunFailure& failure);

#endif  // TOMEDESK_TEXT_FAILURE_REPORT_H_
