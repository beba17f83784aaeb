// A whole run in-process on fuzzed files. The input is the settings file,
// then up to two exports, each part after a byte 30 (record separator):
//
//   settings \x1e first export [\x1e second export]
//
// The run happens in the process's scratch folder, emptied after every
// run but for the input files, which the next run rewrites (or removes,
// when its input has fewer parts). Every name it can use is fixed here:
// the list file names "a.txt" and "teil\b.txt", and every spelling of the
// key "datei" in the fuzzed settings is made unreadable before
// "datei=liste.txt" is put in front, so no name can point outside the
// folder. A failure report is a normal end. What must hold after every
// run: exit status 1 after a failure report and 0 otherwise, every channel
// closed, no file descriptor left open, and the exports and the settings
// file as they were (an empty export may go).

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "driver/run.h"
#include "fuzz/fuzz_support.h"
#include "state/run_state.h"

namespace {

constexpr char kSeparator = 30;

// Breaks every "datei" that the settings reader could see as a key, NUL
// bytes (which it drops) included, by changing its "i".
std::string WithoutListKey(std::string settings) {
  static constexpr std::string_view kKey = "datei";
  std::vector<std::size_t> letters;  // positions of the non-NUL bytes
  for (std::size_t i = 0; i < settings.size(); ++i) {
    if (settings[i] != 0) letters.push_back(i);
  }
  for (std::size_t k = 0; k + kKey.size() <= letters.size(); ++k) {
    bool match = true;
    for (std::size_t j = 0; j < kKey.size() && match; ++j) {
      char c = settings[letters[k + j]];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
      match = c == kKey[j];
    }
    if (match) settings[letters[k + kKey.size() - 1]] = 'X';
  }
  return settings;
}

std::vector<std::string_view> SplitParts(std::string_view input) {
  std::vector<std::string_view> parts;
  while (parts.size() < 2) {
    std::size_t separator = input.find(kSeparator);
    if (separator == std::string_view::npos) break;
    parts.push_back(input.substr(0, separator));
    input.remove_prefix(separator + 1);
  }
  parts.push_back(input);
  return parts;
}

constexpr std::string_view kExportPaths[] = {"a.txt", "teil/b.txt"};

struct Layout {
  std::string Settings;
  std::vector<std::string_view> Exports;  // the bytes of kExportPaths[0], [1] if given
};

Layout LayOut(std::string_view input) {
  std::vector<std::string_view> parts = SplitParts(input);
  Layout layout;
  layout.Settings = "datei=liste.txt\r\n" + WithoutListKey(std::string(parts[0]));
  layout.Exports.assign(parts.begin() + 1, parts.end());
  return layout;
}

std::string ExportPath(const std::string& folder, std::size_t i) {
  return folder + "/" + std::string(kExportPaths[i]);
}

// The scratch folder with its subfolder "teil", and the inputs that stay
// there from one run to the next.
const std::string& PreparedFolder() {
  const std::string& folder = fuzz::ScratchFolder();
  static const bool prepared = ::mkdir((folder + "/teil").c_str(), 0755) == 0 || errno == EEXIST;
  if (!prepared) std::abort();
  return folder;
}

const std::vector<std::string>& InputFiles() {
  static const std::vector<std::string> inputs = {"tomedesk.inp", "liste.txt", std::string(kExportPaths[0]),
                                                  std::string(kExportPaths[1])};
  return inputs;
}

void WriteInputs(const std::string& folder, const Layout& layout) {
  fuzz::WriteWholeFile(folder + "/tomedesk.inp", layout.Settings);
  fuzz::WriteWholeFile(folder + "/liste.txt", "a.txt\r\nteil\\b.txt\r\n");
  for (std::size_t i = 0; i < std::size(kExportPaths); ++i) {
    std::string path = ExportPath(folder, i);
    if (i < layout.Exports.size()) {
      fuzz::WriteWholeFile(path, layout.Exports[i]);
    } else if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
      std::abort();
    }
  }
}

void CheckUnchanged(const std::string& path, std::string_view bytes) {
  std::string now;
  bool present = fuzz::ReadWholeFile(path, now);
  if (bytes.empty() ? present && !now.empty() : !present || now != bytes) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Layout layout = LayOut(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string& folder = PreparedFolder();
  WriteInputs(folder, layout);

  int free_descriptor = fuzz::LowestFreeDescriptor();
  auto state = std::make_unique<RunState>();
  fuzz::BorrowBuffers(*state);
  int exit_code;
  {
    fuzz::InFolder in_scratch(folder);
    fuzz::SilencedOutput silenced;
    exit_code = RunTomedesk(*state);
  }

  if (exit_code != (state->Hints.Failure ? 1 : 0)) std::abort();
  fuzz::ReturnBuffers(*state);  // aborts unless every channel is closed
  state.reset();
  if (fuzz::LowestFreeDescriptor() > free_descriptor) {
    fuzz::ShowOpenDescriptors();
    std::abort();
  }
  CheckUnchanged(folder + "/tomedesk.inp", layout.Settings);
  for (std::size_t i = 0; i < layout.Exports.size(); ++i) CheckUnchanged(ExportPath(folder, i), layout.Exports[i]);
  fuzz::EmptyFolder(folder, InputFiles());
  return 0;
}
