#ifndef TOMEDESK_DRIVER_RUN_H_
#define TOMEDESK_DRIVER_RUN_H_

#include <string>
#include <vector>

#include "state/run_state.h"

// One whole run in the current directory, from the banner to the normal
// end, a "Stop!" end or a failure report. Returns the exit status: 1 after
// a failure report (whatever raised it: an operation, a close, the writer
// thread), 2 after "Stop!", where nothing was converted, and 0 on the
// normal end. A failure unwinds to here and never leaves. What the hints
// need is in state.Notes; EndRun then ends the run.
int RunTomedesk(RunState& state);

// The end of a run that RunTomedesk has ended: the hints on standard
// error, after everything the console shows, so that they never break its
// layout; a failure report that waits for a key shows its prompt first and
// waits after them. The hints look at the names the run was given, and
// touch none. A run short of memory for them leaves them out.
// True when there were hints (or when they could not be had).
bool EndRun(RunState& state);

// The hints EndRun prints, in their order, one line each without its line
// end; they may throw std::bad_alloc.
std::vector<std::string> ChooseRunHints(RunState& state);

#endif  // TOMEDESK_DRIVER_RUN_H_
