// A whole run in-process on fuzzed files (fuzz/whole_run_harness.h tells
// the input's layout and what must hold after every run). A failure report
// is a normal end. The hints are chosen at the run's end, which this target
// leaves to run_hints_fuzz.

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "driver/run.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/whole_run_harness.h"
#include "state/run_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Layout layout = fuzz::PrepareWholeRun(data, size);
  int free_descriptor = fuzz::LowestFreeDescriptor();
  auto state = std::make_unique<RunState>();
  fuzz::BorrowBuffers(*state);
  int exit_code;
  {
    fuzz::InFolder in_scratch(fuzz::ScratchFolder());
    exit_code = RunTomedesk(*state);
  }
  if (exit_code != (state->Notes.Failure ? 1 : 0)) std::abort();
  fuzz::ReturnBuffers(*state);  // aborts unless every channel is closed
  state.reset();
  fuzz::FinishWholeRun(layout, free_descriptor);
  return 0;
}
