// Runs a fuzz target once on every file named on the command line, or
// found below a named folder, for machines without libFuzzer. A finding
// aborts like it does under the fuzzer.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void Replay(const std::filesystem::path& path) {
  std::string bytes;
  if (!fuzz::ReadWholeFile(path.string(), bytes)) std::abort();
  // A copy of the exact size, as the fuzzer gives, so a read past the end is caught.
  std::vector<std::uint8_t> input(bytes.begin(), bytes.end());
  LLVMFuzzerTestOneInput(input.data(), input.size());
}

}  // namespace

int main(int argc, char** argv) {
  int inputs = 0;
  for (int i = 1; i < argc; ++i) {
    std::filesystem::path path = argv[i];
    if (std::filesystem::is_directory(path)) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
        if (!entry.is_regular_file()) continue;
        Replay(entry.path());
        ++inputs;
      }
    } else {
      Replay(path);
      ++inputs;
    }
  }
  // On standard error: the targets send standard output to /dev/null.
  std::fprintf(stderr, "%s: replayed %d inputs\n", argv[0], inputs);
  return 0;
}
