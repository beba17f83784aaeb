#ifndef TOMEDESK_FUZZ_WHOLE_RUN_HARNESS_H_
#define TOMEDESK_FUZZ_WHOLE_RUN_HARNESS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "state/run_state.h"

// What the targets that run the whole program share: the files of a fuzzed
// input laid out in the process's scratch folder, and the checks after the
// run. The input is the settings file, then up to two exports, each part
// after a byte 30 (record separator):
//
//   settings \x1e first export [\x1e second export]
//
// The run happens in the scratch folder, emptied after every run but for
// the input files; the next run writes only those whose bytes differ and
// removes those its input leaves out. Every name it can use is fixed here:
// the list file names "a.txt" and "teil\b.txt", and every spelling of the
// key "datei" in the fuzzed settings is made unreadable before
// "datei=liste.txt" is put in front, so no name can point outside the
// folder. What must hold after every run: exit status 1 after a failure
// report and 0 otherwise, every channel closed, no file descriptor left
// open, and the exports, the list file and the settings file as they were
// (an empty export may go).

namespace fuzz {

constexpr std::size_t kInputFileCount = 4;

// The files an input asks for: the first Present of the settings file, the
// list file and the two exports; the others are absent.
struct Layout {
  std::string Settings;  // the bytes of the settings file
  // The bytes of the others; index 0 is left empty, since a view of
  // Settings would not outlive a move of the layout.
  std::array<std::string_view, kInputFileCount> Bytes;
  std::size_t Present = 2;
};

// A run ready to start: its files laid out, a fresh state that holds the
// buffers of the run before, and the lowest free descriptor before it.
struct WholeRun {
  Layout Files;
  std::unique_ptr<RunState> State;
  int FreeDescriptor = -1;
};

// Lays the input's files out in the scratch folder, with standard output
// silenced; the current folder stays where it is.
WholeRun PrepareWholeRun(const std::uint8_t* data, std::size_t size);
// After the run: aborts unless every channel is closed with nothing handed
// to the writer thread, and the files and the descriptors are as they must
// be; then ends the state and empties the folder for the next run.
void FinishWholeRun(WholeRun& run);

}  // namespace fuzz

#endif  // TOMEDESK_FUZZ_WHOLE_RUN_HARNESS_H_
