#include "fuzz/whole_run_harness.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "fuzz/fuzz_support.h"

namespace fuzz {

namespace {


constexpr char kSeparator = 30;

// Breaks every "datei" that the settings reader could see as a key, NUL
// bytes (which it drops) included, by changing its "i".
std::string WithoutListKey(std::string settings) {
  static constexpr std::string_view kKey = "datei";
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  for (std::size_t i = 0; i < settings.size(); ++i) {
    if (lower(settings[i]) != kKey.back()) continue;
    // The letters before it, read back past NUL bytes.
    std::size_t at = i;
    std::size_t matched = 1;
    while (matched < kKey.size()) {
      while (at > 0 && settings[at - 1] == 0) --at;
      if (at == 0 || lower(settings[at - 1]) != kKey[kKey.size() - 1 - matched]) break;
      --at;
      ++matched;
    }
    if (matched == kKey.size()) settings[i] = 'X';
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
constexpr std::string_view kListFile = "a.txt\r\nteil\\b.txt\r\n";

const std::vector<std::string>& InputPaths() {
  static const std::vector<std::string> paths = {"tomedesk.inp", "liste.txt", "a.txt", "teil/b.txt"};
  return paths;
}

std::string_view BytesOf(const Layout& layout, std::size_t file) {
  return file == 0 ? std::string_view(layout.Settings) : layout.Bytes[file];
}

Layout LayOut(std::string_view input) {
  std::vector<std::string_view> parts = SplitParts(input);
  Layout layout;
  layout.Settings = "datei=liste.txt\r\n" + WithoutListKey(std::string(parts[0]));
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
  const std::string& folder = ScratchFolder();
  static const bool prepared = ::mkdir((folder + "/teil").c_str(), 0755) == 0 || errno == EEXIST;
  if (!prepared) std::abort();
  return folder;
}

void WriteInputs(const std::string& folder, const Layout& layout) {
  for (std::size_t i = 0; i < kInputFileCount; ++i) {
    OnDisk& file = FilesOnDisk()[i];
    bool present = i < layout.Present;
    if (file.Known && file.Present == present && (!present || file.Bytes == BytesOf(layout, i))) continue;
    std::string path = folder + "/" + InputPaths()[i];
    if (present) {
      if (file.Descriptor < 0) file.Descriptor = OpenForWriting(path);
      RewriteOpenFile(file.Descriptor, BytesOf(layout, i));
      file.Bytes.assign(BytesOf(layout, i));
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
    bool present = ReadOpenFile(file.Descriptor, now);
    if (!present) {
      Forget(file);
      present = ReadWholeFile(folder + "/" + InputPaths()[i], now);
      if (present) file.Known = false;  // a file of the run's own: written anew next time
    }
    std::string_view bytes = BytesOf(layout, i);
    if (bytes.empty() ? present && !now.empty() : !present || now != bytes) std::abort();
    file.Present = present;
  }
}

}  // namespace

WholeRun PrepareWholeRun(const std::uint8_t* data, std::size_t size) {
  WholeRun run;
  run.Files = LayOut(std::string_view(reinterpret_cast<const char*>(data), size));
  SilenceStandardOutput();
  WriteInputs(PreparedFolder(), run.Files);
  run.FreeDescriptor = LowestFreeDescriptor();
  run.State = std::make_unique<RunState>();
  BorrowBuffers(*run.State);
  return run;
}

void FinishWholeRun(WholeRun& run) {
  ReturnBuffers(*run.State);  // aborts unless every channel is closed
  run.State.reset();
  if (LowestFreeDescriptor() > run.FreeDescriptor) {
    ShowOpenDescriptors();
    std::abort();
  }
  CheckInputs(PreparedFolder(), run.Files);
  EmptyFolder(PreparedFolder(), KeptPaths(run.Files.Present));
}

}  // namespace fuzz
