#ifndef TOMEDESK_FUZZ_WHOLE_RUN_HARNESS_H_
#define TOMEDESK_FUZZ_WHOLE_RUN_HARNESS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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
// list file and the two exports, with these bytes; the others are absent.
struct Layout {
  std::array<std::string_view, kInputFileCount> Bytes;
  std::size_t Present = 2;
  std::string Settings;  // the bytes of the settings file
};

// Lays the input's files out in the scratch folder, with standard output
// silenced; the current folder stays where it is.
Layout PrepareWholeRun(const std::uint8_t* data, std::size_t size);
// After the run and its state are gone: aborts unless the files and the
// descriptors are as they must be (free_descriptor was the lowest free one
// before the run), then empties the folder for the next run.
void FinishWholeRun(const Layout& layout, int free_descriptor);

}  // namespace fuzz

#endif  // TOMEDESK_FUZZ_WHOLE_RUN_HARNESS_H_
