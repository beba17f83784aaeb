#include "driver/run.h"

#include <new>
#include <string>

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

namespace {

constexpr Operation kOpAllocate = 0x0106;

void PrintBanner(ConsoleState& console) {
  ClearConsole(console);
  PrintTextLine(console, "TOMEDESK - Textdatei zum Hochladen bei www." + std::string(MarketplaceDomain) +
                             " ergaenzen.");
  PrintTextLine(console, "Version " + std::string(kProgramVersion) + " vom 13. Januar 2004.");
  PrintTextLine(console, "Siehe auch http://www." + std::string(MakerDomain) + "/software");
}

// The presence test of "tomedesk.inp"; a missing file is left behind empty.
// From before it to its end the run holds the folder's lock.
bool StopWhenSettingsMissing(RunState& state) {
  LockFolder(state.Channels, kSiteOpenSettingsTest);
  OpenForPresenceTest(state.Channels, kExportChannel, "tomedesk.inp", NameKind::kFixed,
                      kSiteOpenSettingsTest);
  if (FileLength(state.Channels, kExportChannel, kSiteSettingsLength) != 0) return false;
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
  CloseChannel(state.Channels, kExportChannel, kSiteCloseSettingsTest);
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
  return false;
}

// What the failing step was about, read from the run state once the
// failure has happened. The field count of a row is the fields it has
// ended, so a field being read is the one after them.
void NoteFailureScene(RunState& state) {
  FailureScene& scene = state.Hints.Scene;
  scene.SettingsLines = state.Hints.Settings.Lines;
  scene.ListLines = state.Hints.List.Lines;
  scene.ExportName = state.List.ExportFileName;
  scene.ExportNameBytes = state.List.ExportNameBytes;
  scene.UploadName = state.List.OutputFileName;
  scene.Row = static_cast<std::int64_t>(state.Loop.RowNumber) + 1;
  scene.Column = static_cast<std::int64_t>(state.Loop.FieldNumber);
  scene.Field = Noted(state.Loop.FieldText);
  if (scene.Column >= 1 && scene.Column < kColumnSlots) {
    scene.ColumnName = Noted(state.Columns.Names[static_cast<std::size_t>(scene.Column)]);
  }
}

}  // namespace

void PrintRunHints(RunState& state) {
  try {
    HintSurroundings around;
    around.Folder = CurrentFolder();
    around.Settings = InspectName(state.Channels, "tomedesk.inp");
    around.List = InspectName(state.Channels, state.Settings.ListFileName);
    around.Export = InspectName(state.Channels, state.List.ExportFileName);
    around.Upload = InspectName(state.Channels, state.List.OutputFileName);
    around.Index = InspectName(state.Channels, "bookindx.htm");
    around.LinkList = InspectName(state.Channels, "booklink.lin");
    PrintHints(ChooseHints(state.Hints, around));
  } catch (const std::bad_alloc&) {
  }
}

int RunTomedesk(RunState& state) {
  bool stopped = false;
  try {
    // Memory may run out as early as for the console's buffer.
    StartConsole(state.Console);
    stopped = RunSteps(state);
  } catch (const RunFailure& failure) {
    state.Hints.Failure = failure;
  } catch (const std::bad_alloc&) {
    state.Hints.Failure = RunFailure{7, kOpAllocate, kSiteMemory};
  }
  if (state.Hints.Failure) {
    ReportFailure(state.Console, state.Channels, *state.Hints.Failure);
    try {
      NoteFailureScene(state);
    } catch (const std::bad_alloc&) {
    }
  }
  // The failure report ends with its own line end.
  if (state.Hints.Failure) {
    FlushConsole(state.Console);
  } else {
    EndConsole(state.Console);
    if (WaitsAtEveryEnd()) PromptForKey(state.Console);
  }
  return state.Hints.Failure ? 1 : stopped ? 2 : 0;
}
