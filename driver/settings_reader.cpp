#include "driver/settings_reader.h"

#include <optional>
#include <string_view>

#include "driver/driver_sites.h"
#include "platform/console.h"
#include "platform/files.h"
#include "text/byte_text.h"

namespace {

constexpr std::string_view kSilencingKey = "hinweise-aus";

// "leere-id, preis-ohne-komma": the kinds of hints not to print.
void NoteSilencedKinds(RunNotes& notes, std::string_view kinds) {
  while (!kinds.empty()) {
    std::size_t comma = kinds.find(',');
    std::string_view kind = TrimBlanks(kinds.substr(0, comma));
    if (!kind.empty()) {
      notes.SilencedKinds.push_back(LowerCase(kind));
      notes.SilencedKindLines.push_back(notes.Settings.Lines);
    }
    kinds = comma == std::string_view::npos ? std::string_view() : kinds.substr(comma + 1);
  }
}

// A picture base is kept only as a web address, with "/" at its end so a
// picture file name can follow directly.
bool KeepPictureBase(std::string& base, std::string_view value) {
  if (value.compare(0, 7, "http://") != 0) {
    base.clear();
    return false;
  }
  base.reserve(value.size() + 1);  // the "/" finds room without a second allocation
  base = value;
  if (base.back() != '/') base.push_back('/');
  return true;
}

// A gross= or klein= line whose value was dropped, kept until a later line
// of the same key sets a value. An empty value leaves the pictures out on
// purpose.
void NotePictureBase(std::optional<NotedLine>& dropped, bool kept, std::string_view value,
                     const LineFileNotes& file, const std::string& line) {
  if (kept) {
    dropped.reset();
  } else if (!value.empty()) {
    dropped = NotedLine{file.Lines, Noted(line), "", static_cast<std::int64_t>(line.size()), {}};
  }
}

void ApplySetting(RunState& state, const std::string& key, std::string_view value,
                  const std::string& line, std::int64_t line_bytes) {
  ConsoleState& console = state.Console;
  RunNotes& notes = state.Notes;
  if (key == "zustand") {
    state.Settings.ConditionPrefix = value;
    if (value.empty() || value.back() != '.') state.Settings.ConditionPrefix += ". ";
    PrintTextLineOf(console, {"Zustand: ", {state.Settings.ConditionPrefix, FileText(state.Forms.Settings.Coding)}});
  } else if (key == "datei") {
    state.Settings.ListFileName = value;
    PrintTextLineOf(console, {"Datei zu verarbeiten: ", {state.Settings.ListFileName, FileText(state.Forms.Settings.Coding)}});
  } else if (key == "gross") {
    bool kept = KeepPictureBase(state.Settings.LargePictureBase, value);
    NotePictureBase(notes.DroppedLarge, kept, value, notes.Settings, line);
    if (kept) PrintTextLineOf(console, {"Grosse Bilder: ", {state.Settings.LargePictureBase, FileText(state.Forms.Settings.Coding)}});
  } else if (key == "klein") {
    bool kept = KeepPictureBase(state.Settings.SmallPictureBase, value);
    NotePictureBase(notes.DroppedSmall, kept, value, notes.Settings, line);
    if (kept) PrintTextLineOf(console, {"Kleine Bilder: ", {state.Settings.SmallPictureBase, FileText(state.Forms.Settings.Coding)}});
  } else if (key == "user") {
    state.Settings.UserId = value;
    PrintTextLineOf(console, {"UserID bei folioplatz: ", {state.Settings.UserId, FileText(state.Forms.Settings.Coding)}});
  } else if (key == kSilencingKey) {
    // Unknown to the settings of a run, which skip it: it only silences hints.
    NoteSilencedKinds(notes, value);
  } else {
    NoteLine(notes.UnknownKeys, notes.Settings.Lines, line, key, kNotedBytes, line_bytes);
  }
}

bool IsKnownKey(std::string_view key) {
  return key == "zustand" || key == "datei" || key == "gross" || key == "klein" || key == "user" ||
         key == kSilencingKey;
}

// Reads a settings line, held whole only when its key is a known one: a
// comment, a line without "=" and one with an unknown key are held only as
// far as a hint shows them, and leading blanks are counted, not held, so a
// huge file named as the settings costs no memory. line is kept from line
// to line.
void ReadSettingsLine(RunState& state, std::string& line) {
  line.clear();
  SkippedText blanks;
  bool whole = false;
  std::string_view text;
  do {
    whole = ReadTextLinePart(state.Channels, kExportAndSettingsChannel, line, line.size() + kNotedBytes - text.size(),
                             kSiteReadSettings);
    text = TrimLeadingBlanks(line);
    if (text.empty() && line.size() > kNotedBytes) {
      blanks.Bytes += static_cast<std::int64_t>(line.size() - kNotedBytes);
      line.resize(kNotedBytes);
    }
  } while (!whole && text.size() < kNotedBytes);
  if (whole) return ProcessSettingsLine(state, line, blanks);
  std::size_t end = text.find_first_of("='");
  if (end != std::string_view::npos && text[end] == '=' && IsKnownKey(LowerCase(text.substr(0, end)))) {
    ReadTextLinePart(state.Channels, kExportAndSettingsChannel, line, std::string::npos, kSiteReadSettings);
    return ProcessSettingsLine(state, line, blanks);
  }
  SkippedText rest = SkipTextLine(state.Channels, kExportAndSettingsChannel, "='", kSiteReadSettings);
  rest.Bytes += blanks.Bytes;
  // A key that runs on past what was held ends in the rest, if anywhere.
  if (end == std::string_view::npos && rest.FirstWatched == '=') {
    line.push_back('=');
    --rest.Bytes;
  }
  ProcessSettingsLine(state, line, rest);
}

}  // namespace

void ProcessSettingsLine(RunState& state, const std::string& line, const SkippedText& rest) {
  NoteLineRead(state.Notes.Settings, line, rest.LineFeed);
  state.Notes.Settings.Coding = state.Forms.Settings.Coding;
  std::string_view text = TrimLeadingBlanks(line);
  if (!text.empty() && text.front() == '\'') return;
  text = text.substr(0, text.find('\''));
  text = TrimTrailingBlanks(text);
  std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return;
  std::string key = LowerCase(text.substr(0, equals));
  std::string_view value = TrimBlanks(text.substr(equals + 1));
  ApplySetting(state, key, value, line, static_cast<std::int64_t>(line.size()) + rest.Bytes);
}

void ReadSettings(RunState& state) {
  state.Settings = RunSettings{};
  state.Notes.SettingsRead = true;
  OpenTextInput(state.Channels, kExportAndSettingsChannel, "tomedesk.inp", NameKind::kFixed, kSiteOpenSettings);
  ReadAsSaved(state.Channels, kExportAndSettingsChannel, state.Forms.Settings);
  // A line's first part is read up to what a hint shows of it, a longer
  // one only when its key is known.
  std::string line;
  line.reserve(kNotedBytes);
  while (!AtEndOfText(state.Channels, kExportAndSettingsChannel, kSiteAtEndSettings)) ReadSettingsLine(state, line);
  CloseChannel(state.Channels, kExportAndSettingsChannel, kSiteCloseSettings);
}
