#ifndef TOMEDESK_FUZZ_FUZZ_SUPPORT_H_
#define TOMEDESK_FUZZ_FUZZ_SUPPORT_H_

#include <string>
#include <string_view>
#include <vector>

#include "state/run_state.h"

// What the in-process targets share: one scratch folder per process, a
// standard output that goes nowhere while the program prints, and the
// buffers of the run before.

namespace fuzz {

// The process's own scratch folder, made on first use and removed when the
// process ends normally: under TMPDIR when that is set, else in the memory
// file system /dev/shm when there is one (no disk work for the many small
// files of a campaign), else /tmp. Aborts when none can be made.
const std::string& ScratchFolder();
// Removes every file below path but those named in keep (paths below it,
// such as "teil/b.txt"); the folders stay.
void EmptyFolder(const std::string& path, const std::vector<std::string>& keep);

// Creates or truncates the file; aborts when it cannot be written.
void WriteWholeFile(const std::string& path, std::string_view bytes);
// The bytes of a file, or false when it cannot be opened.
bool ReadWholeFile(const std::string& path, std::string& bytes);

// A file kept open for writing and reading: OpenForWriting creates it or
// opens it as it is, RewriteOpenFile makes it hold exactly bytes, and
// ReadOpenFile reads it whole, or returns false when fd is below 0 or the
// file has been removed (the name may now be another file's). All abort
// when the system refuses.
int OpenForWriting(const std::string& path);
void RewriteOpenFile(int fd, std::string_view bytes);
bool ReadOpenFile(int fd, std::string& bytes);

// Changes the current folder to path until the object goes; aborts when
// either change fails.
struct InFolder {
  explicit InFolder(const std::string& path);
  ~InFolder();
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;
};

// Standard output goes to /dev/null from the first call to the end of the
// process: the program's console is of no use to a target, and one
// redirection for the process costs nothing per input.
void SilenceStandardOutput();

// A fresh run's channels and console have no buffers yet: every channel
// it opens allocates a 256 KiB one, which under the address sanitizer is a
// fresh mapping of its own, and the byte loop reserves 32 KiB for each of
// its two texts. So the targets hand these buffers from one run to the
// next, the texts empty: BorrowBuffers(state) before the run,
// ReturnBuffers(state) after it, which aborts unless every channel is
// closed with nothing handed to the writer thread. Everything else of the
// state, the folder lock and the folder listings with it, starts fresh
// with every run.
void BorrowBuffers(RunState& fresh);
void ReturnBuffers(RunState& finished);

// The lowest free file descriptor: a run that leaks one raises it.
int LowestFreeDescriptor();
// Lists every open descriptor and what it names on standard error.
void ShowOpenDescriptors();

}  // namespace fuzz

#endif  // TOMEDESK_FUZZ_FUZZ_SUPPORT_H_
