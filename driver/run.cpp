#include "driver/run.h"

#include <new>
#include <string>

#include "driver/check_report.h"
#include "driver/driver_sites.h"
#include "driver/failure_report.h"
#include "driver/hints.h"
#include "driver/input_list.h"
#include "driver/settings_reader.h"
#include "pages/index_page.h"
#include "pages/link_list.h"
#include "platform/console.h"
#include "platform/file_names.h"
#include "platform/files.h"
#include "platform/folder_lock.h"
#include "state/fixed_values.h"
#include "state/run_constants.h"
#include "statistics/category_table.h"
#include "statistics/run_totals.h"
#include "text/joined_text.h"

namespace {

constexpr auto kBannerTitle = JoinedText([] {
  return std::to_array<std::string_view>(
      {"TOMEDESK - Textdatei zum Hochladen bei www.", MarketplaceDomain, " ergaenzen."});
});
constexpr auto kBannerVersion = JoinedText([] {
  return std::to_array<std::string_view>({"Version ", kProgramVersion, " vom 13. Januar 2004."});
});
constexpr auto kBannerSeeAlso = JoinedText([] {
  return std::to_array<std::string_view>({"Siehe auch http://www.", MakerDomain, "/software"});
});

void PrintBanner(ConsoleState& console) {
  ClearConsole(console);
  PrintTextLine(console, kBannerTitle);
  PrintTextLine(console, kBannerVersion);
  PrintTextLine(console, kBannerSeeAlso);
}

// The presence test of "tomedesk.inp"; a missing file is left behind empty.
// From before it to its end the run holds the folder's lock.
bool StopWhenSettingsMissing(RunState& state) {
  LockFolder(state.Channels, kSiteOpenSettingsTest);
  OpenForPresenceTest(state.Channels, kExportAndSettingsChannel, "tomedesk.inp", NameKind::kFixed,
                      kSiteOpenSettingsTest);
  if (std::int64_t length = FileLength(state.Channels, kExportAndSettingsChannel, kSiteSettingsLength); length != 0) {
    state.Forms.Settings = ReadFileForm(state.Channels, kExportAndSettingsChannel, length, FileFormReader::Kind::kLines,
                                        kSiteReadSettingsForm);
    return false;
  }
  ConsoleState& console = state.Console;
  PrintTextLine(console, "");
  PrintTextLine(console, "Die Datei tomedesk.inp existiert nicht.");
  PrintTextLine(console, "Bitte anlegen (Anleitung lesen!).");
  CloseAllChannels(state.Channels, kSiteCloseSettingsStop);
  PrintTextLine(console, "Stop!");
  return true;
}

// True when the run ended with "Stop!".
bool RunSteps(RunState& state) {
  PrintBanner(state.Console);
  if (StopWhenSettingsMissing(state)) return true;
  CloseChannel(state.Channels, kExportAndSettingsChannel, kSiteCloseSettingsTest);
  state.Loop.LastLineUnnumbered = false;
  ReadSettings(state);
  state.Categories.Entries = 0;
  OpenTextOutput(state.Channels, kIndexChannel, "bookindx.htm", NameKind::kFixed, kSiteOpenIndex);
  WriteIndexHeader(state.Channels);
  OpenTextOutput(state.Channels, kLinkListChannel, "booklink.lin", NameKind::kFixed, kSiteOpenLinkList);
  WriteLinkListHeader(state.Channels, state.Settings);
  if (ProcessInputList(state) == ListOutcome::kStopped) return true;
  FlushChannel(state.Channels, kIndexChannel, kSiteFlushIndexBeforeFooter);
  FlushChannel(state.Channels, kLinkListChannel, kSiteFlushLinkListBeforeFooter);
  WriteIndexFooter(state.Channels);
  // Every write error of the page files ends the run before the report.
  FlushChannel(state.Channels, kIndexChannel, kSiteFlushIndexAfterFooter);
  PrintStockReport(state.Console, state.Totals);
  PrintCategoryTable(state.Console, state.Categories);
  CloseAllChannels(state.Channels, kSiteCloseAll);
  if (state.Mode.Checking) ReportCheckTotals(state);
  return false;
}

// What the failing step was about, read from the run state once the
// failure has happened. The field count of a row is the fields it has
// ended, so a field being read is the one after them.
void NoteFailureScene(RunState& state) {
  FailureScene& scene = state.Notes.Scene;
  scene.SettingsLines = state.Notes.Settings.Lines;
  scene.ListLines = state.Notes.List.Lines;
  scene.ExportName = state.List.ExportFileName;
  scene.ExportNameBytes = state.List.ExportNameBytes;
  scene.UploadName = state.List.OutputFileName;
  scene.Row = static_cast<std::int64_t>(state.Loop.RowNumber) + 1;
  scene.Column = static_cast<std::int64_t>(state.Loop.FieldNumber);
  scene.Field = Noted(state.Loop.FieldText);
  scene.Line = Noted(state.Loop.LineText);
  scene.ExportCoding = state.List.ExportCoding;
  scene.Weight = Noted(state.Row.Weight);
  if (scene.Column >= 1 && scene.Column < kColumnSlots) {
    scene.ColumnName = Noted(state.Columns.Names[static_cast<std::size_t>(scene.Column)]);
  }
}

// The hints go on where the console stopped when standard error is the
// same file and the console's last line is open (a run that lists no
// category ends with "Sparten ", a waiting report with its prompt): they
// then begin with a line end of their own. A check shows no console: its
// own lines end with theirs.
bool HintsOpenALine(const RunState& state) {
  return !state.Mode.Checking && state.Console.Column != 0 && StandardErrorIsStandardOutput();
}

bool PrintRunHints(RunState& state) {
  try {
    std::vector<std::string> hints = ChooseRunHints(state);
    PrintHints(hints, HintsOpenALine(state));
    return !hints.empty();
  } catch (const std::bad_alloc&) {
    return true;  // the hints that were lost may have said something
  }
}

}  // namespace

std::vector<std::string> ChooseRunHints(RunState& state) {
  HintSurroundings around;
  around.Folder = CurrentFolder();
  around.FolderGone = CurrentFolderGone();
  around.Home = HomeFolder();
  // The list's name comes from the settings, the other names from the list.
  state.Channels.NameCoding = state.Forms.Settings.Coding;
  // What a UTF-16 settings or list file could not say was counted when it was first read.
  if (state.Notes.SettingsRead) NoteUtf16Damage(state.Notes.Settings.Utf16, state.Forms.Settings);
  if (state.Notes.List.Lines > 0) NoteUtf16Damage(state.Notes.List.Utf16, state.Forms.List);
  around.Settings = InspectName(state.Channels, "tomedesk.inp");
  around.List = InspectName(state.Channels, state.Settings.ListFileName);
  state.Channels.NameCoding = state.Forms.List.Coding;
  around.Export = InspectName(state.Channels, state.List.ExportFileName);
  around.Upload = InspectName(state.Channels, state.List.OutputFileName);
  around.Index = InspectName(state.Channels, "bookindx.htm");
  around.LinkList = InspectName(state.Channels, "booklink.lin");
  ChooseWaitingExportHints(state.Notes, StyleOf(state.Mode));
  return ChooseHints(state.Notes, around, StyleOf(state.Mode));
}

bool EndRun(RunState& state) {
  // A check waits for no key; a double-clicked program waits at every end.
  bool waits = !state.Mode.Checking && (state.Notes.Failure ? MayWaitForKey() : WaitsAtEveryEnd());
  if (waits) PromptForKey(state.Console);
  bool hinted = PrintRunHints(state);
  if (waits) AwaitKey(state.Console);
  return hinted;
}

int RunTomedesk(RunState& state) {
  bool stopped = false;
  try {
    // Memory may run out as early as for the console's buffer. A check
    // shows nothing of the run and changes no file.
    state.Channels.Looking.IsCheck = state.Mode.Checking;
    if (state.Mode.Checking) {
      StartSilentConsole(state.Console);
    } else {
      StartConsole(state.Console);
    }
    stopped = RunSteps(state);
  } catch (const RunFailure& failure) {
    state.Notes.Failure = failure;
  } catch (const std::bad_alloc&) {
    state.Notes.Failure = RunFailure{kFailOutOfMemory, kOpAllocate, kSiteMemory};
  }
  if (state.Notes.Failure && state.Mode.Checking) {
    CloseAllQuietly(state.Channels);  // a check waits for no key
  } else if (state.Notes.Failure) {
    ReportFailure(state.Console, state.Channels, *state.Notes.Failure);
  }
  if (state.Notes.Failure) {
    try {
      NoteFailureScene(state);
    } catch (const std::bad_alloc&) {
    }
  }
  // The failure report ends with its own line end.
  if (state.Notes.Failure) {
    FlushConsole(state.Console);
  } else {
    EndConsole(state.Console);
  }
  return state.Notes.Failure ? 1 : stopped ? 2 : 0;
}
