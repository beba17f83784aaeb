#include <cstdio>
#include <cstdlib>
#include <memory>

#include "driver/run.h"
#include "platform/fault_hook.h"

// Arguments are ignored: everything a run needs comes from "tomedesk.inp".
int main() {
#ifdef TOMEDESK_FAULT_HOOK
  LoadFaultPlanFromEnvironment();
#endif
  auto state = std::make_unique<RunState>();
  int exit_code = RunTomedesk(*state);
#ifdef TOMEDESK_FAULT_HOOK
  if (std::getenv("TOMEDESK_FAULT_COUNT") != nullptr) {
    PrintSystemCallCounts();
  }
#endif
  return exit_code;
}
