// A whole run in-process on fuzzed files (fuzz/whole_run_harness.h tells
// the input's layout and what must hold after every run). A failure report
// is a normal end. The hints are chosen at the run's end, which this target
// leaves to run_hints_fuzz.

#include <cstdint>
#include <cstdlib>

#include "driver/run.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/whole_run_harness.h"
#include "state/run_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::WholeRun run = fuzz::PrepareWholeRun(data, size);
  int exit_code;
  {
    fuzz::InFolder in_scratch(fuzz::ScratchFolder());
    exit_code = RunTomedesk(*run.State);
  }
  if (exit_code != (run.State->Notes.Failure ? 1 : 0)) std::abort();
  fuzz::FinishWholeRun(run);
  return 0;
}
