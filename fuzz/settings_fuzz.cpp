// The settings reader on arbitrary bytes. Three readings must agree: the
// file read by the program, the same file behind a read buffer's worth of
// leading blanks (so a line end can fall on the edge of the buffer), and the lines
// split here by the text-line rules and handed to ProcessSettingsLine. The
// kept settings always have the form the rest of the program relies on.

#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "driver/settings_reader.h"
#include "fuzz/fuzz_support.h"
#include "platform/files.h"
#include "state/run_state.h"

namespace {

struct Settings {
  std::string ConditionPrefix, ListFileName, LargePictureBase, SmallPictureBase, UserId;
  bool operator==(const Settings&) const = default;
};

Settings SettingsOf(const RunState& state) {
  const RunSettings& s = state.Settings;
  return {s.ConditionPrefix, s.ListFileName, s.LargePictureBase, s.SmallPictureBase, s.UserId};
}

// NUL bytes are dropped first; then a line ends at CR, an LF right after
// it belongs to the line end, a byte 26 or the end ends the file.
std::vector<std::string> SplitLines(std::string_view with_nul) {
  std::string bytes;
  for (char c : with_nul) {
    if (c != 0) bytes.push_back(c);
  }
  std::vector<std::string> lines;
  std::string line;
  bool open = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c == 26) break;
    open = true;
    if (c == 13) {
      if (i + 1 < bytes.size() && bytes[i + 1] == 10) ++i;
      lines.push_back(line);
      line.clear();
      open = false;
      continue;
    }
    line.push_back(c);
  }
  if (open) lines.push_back(line);
  return lines;
}

Settings ReadFromFile(const std::string& folder, std::string_view bytes) {
  fuzz::WriteWholeFile(folder + "/tomedesk.inp", bytes);
  auto state = std::make_unique<RunState>();
  char here[PATH_MAX];
  if (::getcwd(here, sizeof here) == nullptr || ::chdir(folder.c_str()) != 0) std::abort();
  try {
    ReadSettings(*state);
  } catch (const RunFailure&) {
    std::abort();  // reading an existing settings file cannot fail
  }
  if (::chdir(here) != 0) std::abort();
  for (const Channel& c : state->Channels.Channels) {
    if (c.Mode != ChannelMode::kClosed) std::abort();
  }
  return SettingsOf(*state);
}

bool PictureBaseIsSound(const std::string& base) {
  return base.empty() || (base.starts_with("http://") && base.ends_with("/"));
}

void CheckForm(const Settings& s) {
  if (!PictureBaseIsSound(s.LargePictureBase) || !PictureBaseIsSound(s.SmallPictureBase)) std::abort();
  const std::string& prefix = s.ConditionPrefix;
  if (!prefix.empty() && !prefix.ends_with(".") && !prefix.ends_with(". ")) std::abort();
  for (const std::string* value : {&s.ConditionPrefix, &s.ListFileName, &s.LargePictureBase,
                                   &s.SmallPictureBase, &s.UserId}) {
    if (value->find_first_of(std::string_view("'\r\0\x1a", 4)) != std::string::npos) std::abort();
    if (value->starts_with(" ")) std::abort();
  }
  if (s.ListFileName.ends_with(" ") || s.UserId.ends_with(" ")) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string folder = fuzz::MakeScratchFolder();
  if (folder.empty()) std::abort();
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzz::SilencedOutput silenced;

  Settings from_file = ReadFromFile(folder, bytes);
  CheckForm(from_file);

  // One input in sixteen: reading the padding costs a hundred times more
  // than the rest.
  if (size > 0 && data[0] % 16 == 0) {
    std::size_t edge = data[0] / 16;
    std::string padded(kChannelBufferSize - edge, ' ');
    padded.append(bytes);
    if (!(ReadFromFile(folder, padded) == from_file)) std::abort();
  }

  auto state = std::make_unique<RunState>();
  for (std::string& line : SplitLines(bytes)) ProcessSettingsLine(*state, std::move(line));
  if (!(SettingsOf(*state) == from_file)) std::abort();

  // Any bytes as one line: no line end, NUL or byte 26 has been taken out.
  auto raw = std::make_unique<RunState>();
  ProcessSettingsLine(*raw, std::string(bytes));
  Settings one_line = SettingsOf(*raw);
  if (!PictureBaseIsSound(one_line.LargePictureBase) || !PictureBaseIsSound(one_line.SmallPictureBase)) {
    std::abort();
  }
  return 0;
}
