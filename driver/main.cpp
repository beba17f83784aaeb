#include <cstdio>
#include <cstdlib>
#include <memory>

#include "driver/check_report.h"
#include "driver/command_line.h"
#include "driver/run.h"
#include "platform/fault_hook.h"
#include "platform/standard_streams.h"

// "--help" and "--version" alone are answered, and any command line but
// these, "--check" alone and none is refused, without touching a file:
// everything a run needs comes from "tomedesk.inp".
int main(int argc, char** argv) {
  CommandLine line = ReadCommandLine(argc, argv);
  if (line.Kind == Invocation::kAnswer) return PrintCommandLineText(line) ? 0 : 1;
  if (line.Kind == Invocation::kRefused) {
    PrintCommandLineText(line);
    return kRefusedExitStatus;
  }
  OpenClosedStandardStreams();
#ifdef TOMEDESK_FAULT_HOOK
  LoadFaultPlanFromEnvironment();
#endif
  auto state = std::make_unique<RunState>();
  state->Mode.Checking = line.Kind == Invocation::kCheck;
  int exit_code = RunTomedesk(*state);
  bool hinted = EndRun(*state);
#ifdef TOMEDESK_FAULT_HOOK
  if (std::getenv("TOMEDESK_FAULT_COUNT") != nullptr) {
    PrintSystemCallCounts();
  }
#endif
  return state->Mode.Checking ? CheckExitStatus(exit_code, hinted) : exit_code;
}
