#ifndef TOMEDESK_DRIVER_RUN_H_
#define TOMEDESK_DRIVER_RUN_H_

#include "state/run_state.h"

// One whole run in the current directory, from the banner to the normal
// end, a "Stop!" end or a failure report. Returns the exit code, which is
// 0 on every end; a failure unwinds to here and never leaves.
int RunTomedesk(RunState& state);

#endif  // TOMEDESK_DRIVER_RUN_H_
