// The settings reader on arbitrary bytes. Three readings must agree: the
// file read by the program, the same file behind nearly a read buffer's
// worth of leading blanks (so that a line end, a NUL or a byte 26 falls on
// the edge of the buffer), and the lines split here by the text-line rules
// and handed to ProcessSettingsLine. The kept settings always have the form
// the rest of the program relies on.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/settings_reader.h"
#include "fuzz/fuzz_support.h"
#include "platform/files.h"
#include "state/run_state.h"
#include "text/byte_text.h"

namespace {

struct Settings {
  std::string ConditionPrefix, ListFileName, LargePictureBase, SmallPictureBase, UserId;
  bool operator==(const Settings&) const = default;
};

Settings SettingsOf(const RunState& state) {
  const RunSettings& s = state.Settings;
  return {s.ConditionPrefix, s.ListFileName, s.LargePictureBase, s.SmallPictureBase, s.UserId};
}

// A byte-order mark at the very start is skipped and NUL bytes are dropped
// first; then a line ends at CR, an LF right after it belongs to the line
// end, a byte 26 or the end ends the file.
std::vector<std::string> SplitLines(std::string_view with_nul) {
  with_nul.remove_prefix(ByteOrderMarkLength(with_nul));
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
  fuzz::BorrowBuffers(*state);
  {
    fuzz::InFolder in_scratch(folder);
    try {
      ReadSettings(*state);
    } catch (const RunFailure&) {
      std::abort();  // reading an existing settings file cannot fail
    }
  }
  fuzz::ReturnBuffers(*state);  // aborts unless every channel is closed
  return SettingsOf(*state);
}

// The input's byte that begins the second read buffer when the input is
// read again behind padding, for one input in 128 (reading the padding
// takes some seventy times as long as the rest), else nothing. The choice
// comes from a hash of all the bytes, so that the fuzzer, finding new
// coverage in padded readings, cannot make every input padded. The edge
// falls just before or just after a CR, LF, NUL or byte 26 of the input
// when it has one, else within its first 16 bytes.
std::optional<std::size_t> PaddedEdge(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037u;  // FNV-1a
  for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211u;
  if (hash % 128 != 0) return std::nullopt;
  hash /= 128;
  std::vector<std::size_t> ends;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == 13 || bytes[i] == 10 || bytes[i] == 0 || bytes[i] == 26) ends.push_back(i);
  }
  std::size_t edge = ends.empty() ? hash % (std::min<std::size_t>(bytes.size(), 15) + 1)
                                  : ends[hash / 2 % ends.size()] + hash % 2;
  if (edge > kChannelBufferSize) return std::nullopt;
  return edge;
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
  const std::string& folder = fuzz::ScratchFolder();
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzz::SilenceStandardOutput();

  Settings from_file = ReadFromFile(folder, bytes);
  CheckForm(from_file);

  if (std::optional<std::size_t> edge = PaddedEdge(bytes)) {
    // Behind the padding a mark would be ordinary bytes: the padded file
    // holds what the file reads as.
    std::string padded(kChannelBufferSize - *edge, ' ');
    padded.append(bytes.substr(ByteOrderMarkLength(bytes)));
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
