#include <cstdio>
#include <cstdlib>
#include <memory>

#include "driver/command_line.h"
#include "driver/run.h"
#include "platform/fault_hook.h"
#include "platform/standard_streams.h"

// "--help" and "--version" alone are answered without touching a file;
// every other command line is ignored: everything a run needs comes from
// "tomedesk.inp".
int main(int argc, char** argv) {
  if (auto answer = CommandLineAnswer(argc, argv)) return PrintAnswer(*answer) ? 0 : 1;
  OpenClosedStandardStreams();
#ifdef TOMEDESK_FAULT_HOOK
  LoadFaultPlanFromEnvironment();
#endif
  auto state = std::make_unique<RunState>();
  int exit_code = RunTomedesk(*state);
  EndRun(*state);
#ifdef TOMEDESK_FAULT_HOOK
  if (std::getenv("TOMEDESK_FAULT_COUNT") != nullptr) {
    PrintSystemCallCounts();
  }
#endif
  return exit_code;
}
