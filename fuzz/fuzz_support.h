#ifndef TOMEDESK_FUZZ_FUZZ_SUPPORT_H_
#define TOMEDESK_FUZZ_FUZZ_SUPPORT_H_

#include <string>
#include <string_view>

// What the in-process targets share: a scratch folder of their own and a
// standard output that goes nowhere while the program prints.

namespace fuzz {

// A fresh, empty folder under the system's temporary folder; "" when none
// can be made.
std::string MakeScratchFolder();
void RemoveFolder(const std::string& path);

void WriteWholeFile(const std::string& path, std::string_view bytes);
// The bytes of a file, or false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

// Standard output goes to /dev/null until the object goes.
struct SilencedOutput {
  SilencedOutput();
  ~SilencedOutput();
  SilencedOutput(const SilencedOutput&) = delete;
  SilencedOutput& operator=(const SilencedOutput&) = delete;
  int Saved = -1;
};

// The lowest free file descriptor: a run that leaks one raises it.
int LowestFreeDescriptor();
// Lists every open descriptor and what it names on standard error.
void ShowOpenDescriptors();

}  // namespace fuzz

#endif  // TOMEDESK_FUZZ_FUZZ_SUPPORT_H_
