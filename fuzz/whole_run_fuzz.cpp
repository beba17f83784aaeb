// A whole run in-process on fuzzed files. The input is the settings file,
// then up to two exports, each part after a byte 30 (record separator):
//
//   settings \x1e first export [\x1e second export]
//
// The run happens in the process's scratch folder, emptied after every
// run but for the input files; the next run writes only those whose bytes
// differ and removes those its input leaves out. Every name it can use is
// fixed here: the list file names "a.txt" and "teil\b.txt", and every
// spelling of the key "datei" in the fuzzed settings is made unreadable
// before "datei=liste.txt" is put in front, so no name can point outside
// the folder. A failure report is a normal end. What must hold after every
// run: exit status 1 after a failure report and 0 otherwise, every channel
// closed, no file descriptor left open, and the exports, the list file and
// the settings file as they were (an empty export may go).

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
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
  std::size_t letters[kKey.size()];  // positions of the last non-NUL bytes, oldest first
  std::size_t seen = 0;
  for (std::size_t i = 0; i < settings.size(); ++i) {
    if (settings[i] == 0) continue;
    if (seen == kKey.size()) {
      std::copy(letters + 1, letters + kKey.size(), letters);
      --seen;
    }
    letters[seen++] = i;
    if (seen < kKey.size()) continue;
    bool match = true;
    for (std::size_t j = 0; j < kKey.size() && match; ++j) {
      char c = settings[letters[j]];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
      match = c == kKey[j];
    }
    if (match) settings[i] = 'X';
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

// The input files in the scratch folder: the settings file, the list file
// and the two exports, which an input may leave out (the second, or both).
constexpr std::size_t kInputFileCount = 4;
constexpr std::string_view kListFile = "a.txt\r\nteil\\b.txt\r\n";

const std::vector<std::string>& InputPaths() {
  static const std::vector<std::string> paths = {"tomedesk.inp", "liste.txt", "a.txt", "teil/b.txt"};
  return paths;
}

// The files an input asks for: the first `present` of InputPaths() with
// these bytes; the others are absent.
struct Layout {
  std::array<std::string_view, kInputFileCount> Bytes;
  std::size_t Present = 2;
  std::string Settings;  // the bytes of the settings file
};

Layout LayOut(std::string_view input) {
  std::vector<std::string_view> parts = SplitParts(input);
  Layout layout;
  layout.Settings = "datei=liste.txt\r\n" + WithoutListKey(std::string(parts[0]));
  layout.Bytes[0] = layout.Settings;
  layout.Bytes[1] = kListFile;
  for (std::size_t i = 1; i < parts.size(); ++i) layout.Bytes[i + 1] = parts[i];
  layout.Present = parts.size() + 1;
  return layout;
}

// The paths that EmptyFolder keeps after a run: the present input files.
const std::vector<std::string>& KeptPaths(std::size_t present) {
  static const std::array<std::vector<std::string>, kInputFileCount + 1> kept = [] {
    std::array<std::vector<std::string>, kInputFileCount + 1> lists;
    for (std::size_t n = 0; n <= kInputFileCount; ++n) lists[n].assign(InputPaths().begin(), InputPaths().begin() + n);
    return lists;
  }();
  return kept[present];
}

// What an input file is known to hold between two runs: every run ends with
// its present files checked against their bytes and every other file gone,
// so a file whose bytes the next input repeats is not written again. A
// present file stays open here from run to run, so that writing and
// checking it take no lookup of its name.
struct OnDisk {
  bool Known = false;
  bool Present = false;
  std::string Bytes;
  int Descriptor = -1;
};

std::array<OnDisk, kInputFileCount>& FilesOnDisk() {
  static std::array<OnDisk, kInputFileCount> files;
  return files;
}

void Forget(OnDisk& file) {
  if (file.Descriptor >= 0) ::close(file.Descriptor);
  file.Descriptor = -1;
}

// The scratch folder with its subfolder "teil", and the inputs that stay
// there from one run to the next.
const std::string& PreparedFolder() {
  const std::string& folder = fuzz::ScratchFolder();
  static const bool prepared = ::mkdir((folder + "/teil").c_str(), 0755) == 0 || errno == EEXIST;
  if (!prepared) std::abort();
  return folder;
}

void WriteInputs(const std::string& folder, const Layout& layout) {
  for (std::size_t i = 0; i < kInputFileCount; ++i) {
    OnDisk& file = FilesOnDisk()[i];
    bool present = i < layout.Present;
    if (file.Known && file.Present == present && (!present || file.Bytes == layout.Bytes[i])) continue;
    std::string path = folder + "/" + InputPaths()[i];
    if (present) {
      if (file.Descriptor < 0) file.Descriptor = fuzz::OpenForWriting(path);
      fuzz::RewriteOpenFile(file.Descriptor, layout.Bytes[i]);
      file.Bytes.assign(layout.Bytes[i]);
    } else {
      Forget(file);
      if (::unlink(path.c_str()) != 0 && errno != ENOENT) std::abort();
    }
    file.Known = true;
    file.Present = present;
  }
}

// Each present input file as it was written (an empty export may go);
// aborts otherwise. When the run removed the file, its name is looked up.
void CheckInputs(const std::string& folder, const Layout& layout) {
  std::string now;
  for (std::size_t i = 0; i < layout.Present; ++i) {
    OnDisk& file = FilesOnDisk()[i];
    bool present = fuzz::ReadOpenFile(file.Descriptor, now);
    if (!present) {
      Forget(file);
      present = fuzz::ReadWholeFile(folder + "/" + InputPaths()[i], now);
      if (present) file.Known = false;  // a file of the run's own: written anew next time
    }
    std::string_view bytes = layout.Bytes[i];
    if (bytes.empty() ? present && !now.empty() : !present || now != bytes) std::abort();
    file.Present = present;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Layout layout = LayOut(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string& folder = PreparedFolder();
  fuzz::SilenceStandardOutput();
  WriteInputs(folder, layout);

  int free_descriptor = fuzz::LowestFreeDescriptor();
  auto state = std::make_unique<RunState>();
  fuzz::BorrowBuffers(*state);
  int exit_code;
  {
    fuzz::InFolder in_scratch(folder);
    exit_code = RunTomedesk(*state);
  }

  if (exit_code != (state->Notes.Failure ? 1 : 0)) std::abort();
  fuzz::ReturnBuffers(*state);  // aborts unless every channel is closed
  state.reset();
  if (fuzz::LowestFreeDescriptor() > free_descriptor) {
    fuzz::ShowOpenDescriptors();
    std::abort();
  }
  CheckInputs(folder, layout);
  fuzz::EmptyFolder(folder, KeptPaths(layout.Present));
  return 0;
}
