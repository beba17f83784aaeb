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
    state.Settings.ConditionPrefix = value;
    if (value.empty() || value.back() != '.') state.Settings.ConditionPrefix += ". ";
    PrintTextLine(console, "Zustand: " + state.Settings.ConditionPrefix);
  } else if (key == "datei") {
    state.Settings.ListFileName = value;
    PrintTextLine(console, "Datei zu verarbeiten: " + state.Settings.ListFileName);
  } else if (key == "gross") {
    if (KeepPictureBase(state.Settings.LargePictureBase, value)) {
      PrintTextLine(console, "Grosse Bilder: " + state.Settings.LargePictureBase);
    }
  } else if (key == "klein") {
    if (KeepPictureBase(state.Settings.SmallPictureBase, value)) {
      PrintTextLine(console, "Kleine Bilder: " + state.Settings.SmallPictureBase);
    }
  } else if (key == "user") {
    state.Settings.UserId = value;
    PrintTextLine(console, "UserID bei folioplatz: " + state.Settings.UserId);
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
  state.Settings.ConditionPrefix.clear();
  state.Settings.ListFileName.clear();
  state.Settings.LargePictureBase.clear();
  state.Settings.SmallPictureBase.clear();
  state.Settings.UserId.clear();
  OpenTextInput(state.Channels, kExportChannel, "tomedesk.inp", NameKind::kFixed, kSiteOpenSettings);
  while (!AtEndOfText(state.Channels, kExportChannel, kSiteAtEndSettings)) {
    ProcessSettingsLine(state, ReadTextLine(state.Channels, kExportChannel, kSiteReadSettings));
  }
  CloseChannel(state.Channels, kExportChannel, kSiteCloseSettings);
}
