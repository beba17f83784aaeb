#include <cstdio>
#include <cstdlib>
#include <memory>

#include "driver/run.h"
#include "platform/fault_hook.h"
#include "platform/standard_streams.h"

// Arguments are ignored: everything a run needs comes from "tomedesk.inp".
int main() {
  OpenClosedStandardStreams();
#ifdef TOMEDESK_FAULT_HOOK
  LoadFaultPlanFromEnvironment();
#endif
  auto state = std::make_unique<RunState>();
  int exit_code = RunTomedesk(*state);
#ifdef TOMEDESK_FAULT_HOOK
  if (std::getenv("TOMEDESK_FAULT_COUNT") != nullptr) {
    std::fprintf(stderr, "operations: %lld\n", static_cast<long long>(OperationCount()));
  }
#endif
  return exit_code;
}
