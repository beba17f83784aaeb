#include "driver/settings_reader.h"

#include <string_view>

#include "platform/console.h"
#include "platform/files.h"
#include "text/byte_text.h"

namespace {

constexpr Site kSiteOpenSettings = 0x1101;
constexpr Site kSiteAtEndSettings = 0x1102;
constexpr Site kSiteReadSettings = 0x1103;
constexpr Site kSiteCloseSettings = 0x1104;

// A picture base is kept only as a web address, with "/" at its end so a
// picture file name can follow directly.
bool KeepPictureBase(std::string& base, const std::string& value) {
  if (value.compare(0, 7, "http://") != 0) {
    base.clear();
    return false;
  }
  base = value;
  if (base.back() != '/') base.push_back('/');
  return true;
}

void ApplySetting(RunState& state, const std::string& key, const std::string& value) {
  ConsoleState& console = state.Console;
  if (key == "zustand") {
    state.ConditionPrefix = value;
    if (value.empty() || value.back() != '.') state.ConditionPrefix += ". ";
    PrintTextLine(console, "Zustand: " + state.ConditionPrefix);
  } else if (key == "datei") {
    state.ListFileName = value;
    PrintTextLine(console, "Datei zu verarbeiten: " + state.ListFileName);
  } else if (key == "gross") {
    if (KeepPictureBase(state.LargePictureBase, value)) {
      PrintTextLine(console, "Grosse Bilder: " + state.LargePictureBase);
    }
  } else if (key == "klein") {
    if (KeepPictureBase(state.SmallPictureBase, value)) {
      PrintTextLine(console, "Kleine Bilder: " + state.SmallPictureBase);
    }
  } else if (key == "user") {
    state.UserId = value;
    PrintTextLine(console, "UserID bei folioplatz: " + state.UserId);
  }
}

}  // namespace

void ProcessSettingsLine(RunState& state, std::string line) {
  std::string_view text = TrimLeadingBlanks(line);
  if (!text.empty() && text.front() == '\'') return;
  text = text.substr(0, text.find('\''));
  text = TrimTrailingBlanks(text);
  std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return;
  std::string key = LowerCase(text.substr(0, equals));
  std::string value(TrimBlanks(text.substr(equals + 1)));
  ApplySetting(state, key, value);
}

void ReadSettings(RunState& state) {
  state.ConditionPrefix.clear();
  state.ListFileName.clear();
  state.LargePictureBase.clear();
  state.SmallPictureBase.clear();
  state.UserId.clear();
  OpenTextInput(state.Channels, kExportChannel, "tomedesk.inp", NameKind::kFixed, kSiteOpenSettings);
  while (!AtEndOfText(state.Channels, kExportChannel, kSiteAtEndSettings)) {
    ProcessSettingsLine(state, ReadTextLine(state.Channels, kExportChannel, kSiteReadSettings));
  }
  CloseChannel(state.Channels, kExportChannel, kSiteCloseSettings);
}
