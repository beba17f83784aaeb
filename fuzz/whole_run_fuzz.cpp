// A whole run in-process on fuzzed files. The input is the settings file,
// then up to two exports, each part after a byte 30 (record separator):
//
//   settings \x1e first export [\x1e second export]
//
// The run happens in a fresh scratch folder. Every name it can use is
// fixed here: the list file names "a.txt" and "teil\b.txt", and every
// spelling of the key "datei" in the fuzzed settings is made unreadable
// before "datei=liste.txt" is put in front, so no name can point outside
// the folder. A failure report is a normal end. What must hold after every
// run: exit status 1 after a failure report and 0 otherwise, every channel
// closed, no file descriptor left open, and the exports and the settings
// file as they were (an empty export may go).

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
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

struct Layout {
  std::string Settings;
  std::vector<std::pair<std::string, std::string>> Exports;  // path in the folder, bytes
};

Layout LayOut(std::string_view input) {
  std::vector<std::string_view> parts = SplitParts(input);
  Layout layout;
  layout.Settings = "datei=liste.txt\r\n" + WithoutListKey(std::string(parts[0]));
  if (parts.size() > 1) layout.Exports.emplace_back("a.txt", parts[1]);
  if (parts.size() > 2) layout.Exports.emplace_back("teil/b.txt", parts[2]);
  return layout;
}

void CheckUnchanged(const std::string& path, const std::string& bytes) {
  std::string now;
  bool present = fuzz::ReadWholeFile(path, now);
  if (bytes.empty() ? present && !now.empty() : !present || now != bytes) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Layout layout = LayOut(std::string_view(reinterpret_cast<const char*>(data), size));
  std::string folder = fuzz::MakeScratchFolder();
  if (folder.empty()) std::abort();
  if (::mkdir((folder + "/teil").c_str(), 0755) != 0) std::abort();
  fuzz::WriteWholeFile(folder + "/tomedesk.inp", layout.Settings);
  fuzz::WriteWholeFile(folder + "/liste.txt", "a.txt\r\nteil\\b.txt\r\n");
  for (const auto& [path, bytes] : layout.Exports) fuzz::WriteWholeFile(folder + "/" + path, bytes);

  char here[PATH_MAX];
  if (::getcwd(here, sizeof here) == nullptr || ::chdir(folder.c_str()) != 0) std::abort();
  int free_descriptor = fuzz::LowestFreeDescriptor();
  auto state = std::make_unique<RunState>();
  int exit_code;
  {
    fuzz::SilencedOutput silenced;
    exit_code = RunTomedesk(*state);
  }
  if (::chdir(here) != 0) std::abort();

  if (exit_code != (state->Hints.Failure ? 1 : 0)) std::abort();
  for (const Channel& c : state->Channels.Channels) {
    if (c.Mode != ChannelMode::kClosed) std::abort();
  }
  state.reset();
  if (fuzz::LowestFreeDescriptor() > free_descriptor) {
    fuzz::ShowOpenDescriptors();
    std::abort();
  }
  CheckUnchanged(folder + "/tomedesk.inp", layout.Settings);
  for (const auto& [path, bytes] : layout.Exports) CheckUnchanged(folder + "/" + path, bytes);
  fuzz::RemoveFolder(folder);
  return 0;
}
