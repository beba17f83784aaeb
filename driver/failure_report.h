#ifndef TOMEDESK_DRIVER_FAILURE_REPORT_H_
#define TOMEDESK_DRIVER_FAILURE_REPORT_H_

#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/channel_table.h"
#include "text/failure.h"

// The German message of a failure number in code page 850, or
// "Fehler kann nicht ausgegeben werden" for a number without one.
std::string_view FailureMessage(int number);

// The location of a failure as the report shows it (text/failure.h).
std::string FailureLocation(const RunFailure& failure);

// Prints the report straight to the console, closes every file (writing
// out what the buffers hold, ignoring errors) and, when standard input and
// output are both terminals and the program is in the foreground, waits
// for a key. The caller then ends the run.
void ReportFailure(ConsoleState& console, ChannelTable& channels, const RunFailure& failure);

// The report's prompt, "Beliebige Taste zum Fortsetzen drücken", and the
// wait for a key; a double-clicked program (platform/console.h) also ends
// its normal run and its "Stop!" with it.
void PromptForKey(ConsoleState& console);

#endif  // TOMEDESK_DRIVER_FAILURE_REPORT_H_
