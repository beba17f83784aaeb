// The whole run of whole_run_fuzz with the hints of its end chosen, as the
// program prints them on standard error (fuzz/whole_run_harness.h tells the
// input's layout). Beyond what holds after every run: every hint is one
// line that begins with "tomedesk: ", every byte below 32 of what it shows
// escaped.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "driver/run.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/whole_run_harness.h"
#include "state/run_state.h"

namespace {

bool IsOneHintLine(const std::string& hint) {
  return hint.starts_with("tomedesk: ") &&
         std::none_of(hint.begin(), hint.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::WholeRun run = fuzz::PrepareWholeRun(data, size);
  {
    fuzz::InFolder in_scratch(fuzz::ScratchFolder());
    RunTomedesk(*run.State);
    std::vector<std::string> hints = ChooseRunHints(*run.State);
    if (!std::all_of(hints.begin(), hints.end(), IsOneHintLine)) std::abort();
  }
  fuzz::FinishWholeRun(run);
  return 0;
}
