#include "driver/run.h"

#include <new>
#include <string>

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

constexpr Site kSiteOpenSettingsTest = 0x1001;
constexpr Site kSiteSettingsLength = 0x1002;
constexpr Site kSiteCloseStop = 0x1003;
constexpr Site kSiteCloseSettingsTest = 0x1004;
constexpr Site kSiteOpenIndex = 0x1005;
constexpr Site kSiteOpenLinkList = 0x1006;
constexpr Site kSiteFlushIndexBeforeFooter = 0x1007;
constexpr Site kSiteFlushLinkListBeforeFooter = 0x1008;
constexpr Site kSiteFlushIndexAfterFooter = 0x1009;
constexpr Site kSiteCloseAll = 0x100A;
constexpr Site kSiteMemory = 0x100B;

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
  CloseAllChannels(state.Channels, kSiteCloseStop);
  PrintTextLine(console, "Stop!");
  return true;
}

void RunSteps(RunState& state) {
  PrintBanner(state.Console);
  if (StopWhenSettingsMissing(state)) return;
  CloseChannel(state.Channels, kExportChannel, kSiteCloseSettingsTest);
  state.Loop.LastLineUnnumbered = false;
  ReadSettings(state);
  state.Categories.Entries = 0;
  OpenTextOutput(state.Channels, kIndexChannel, "bookindx.htm", NameKind::kFixed, kSiteOpenIndex);
  WriteIndexHeader(state.Channels);
  OpenTextOutput(state.Channels, kLinkListChannel, "booklink.lin", NameKind::kFixed, kSiteOpenLinkList);
  WriteLinkListHeader(state.Channels, state.Settings);
  if (ProcessInputList(state) == ListOutcome::kStopped) return;
  FlushChannel(state.Channels, kIndexChannel, kSiteFlushIndexBeforeFooter);
  FlushChannel(state.Channels, kLinkListChannel, kSiteFlushLinkListBeforeFooter);
  WriteIndexFooter(state.Channels);
  // Every write error of the page files ends the run before the report.
  FlushChannel(state.Channels, kIndexChannel, kSiteFlushIndexAfterFooter);
  PrintStockReport(state.Console, state.Totals);
  PrintCategoryTable(state.Console, state.Categories);
  CloseAllChannels(state.Channels, kSiteCloseAll);
}

}  // namespace

void PrintRunHints(const RunState& state) {
  try {
    PrintHints(ChooseHints(state.Hints, CurrentFolder()));
  } catch (const std::bad_alloc&) {
  }
}

int RunTomedesk(RunState& state) {
  try {
    // Memory may run out as early as for the console's buffer.
    StartConsole(state.Console);
    RunSteps(state);
  } catch (const RunFailure& failure) {
    state.Hints.Failure = failure;
  } catch (const std::bad_alloc&) {
    state.Hints.Failure = RunFailure{7, kOpAllocate, kSiteMemory};
  }
  if (state.Hints.Failure) ReportFailure(state.Console, state.Channels, *state.Hints.Failure);
  FlushConsole(state.Console);
  return state.Hints.Failure ? 1 : 0;
}
