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

// Prints the report straight to the console and closes every file (writing
// out what the buffers hold, ignoring errors).
void ReportFailure(ConsoleState& console, ChannelTable& channels, const RunFailure& failure);

// When standard input and output are both terminals and the program is in
// the foreground (MayWaitForKey), the report goes on with its prompt, then
// waits for a key and ends the prompt's line. The caller prints the hints
// in between, so that a signal at the wait or a window closed there loses
// none. A double-clicked program (platform/console.h) also ends its normal
// run and its "Stop!" with them.
void PromptForKey(ConsoleState& console);
void AwaitKey(ConsoleState& console);

#endif  // TOMEDESK_DRIVER_FAILURE_REPORT_H_
