#include "driver/input_list.h"

#include <utility>

#include "conversion/byte_loop.h"
#include "driver/check_report.h"
#include "driver/driver_sites.h"
#include "driver/hint_choice.h"
#include "platform/console.h"
#include "platform/file_names.h"
#include "pages/page_text.h"
#include "platform/files.h"
#include "text/byte_text.h"
#include "text/code_page.h"
#include "text/number_text.h"
#include "text/numeric_model.h"

namespace {

bool StopWhenListMissing(RunState& state) {
  OpenForPresenceTest(state.Channels, kListChannel, state.Settings.ListFileName, NameKind::kListed,
                      kSiteOpenListTest);
  if (std::int64_t length = FileLength(state.Channels, kListChannel, kSiteListLength); length != 0) {
    state.Forms.List = ReadFileForm(state.Channels, kListChannel, length, FileFormReader::Kind::kLines,
                                    kSiteReadListForm);
    return false;
  }
  ConsoleState& console = state.Console;
  PrintTextLine(console, "");
  PrintTextLineOf(console, {"Die Datei ", {state.Settings.ListFileName, FileText(state.Forms.Settings.Coding)}, " (aus Datei= in tomedesk.inp) existiert nicht."});
  PrintTextLine(console, "Bitte anlegen (Anleitung lesen!).");
  CloseAllChannels(state.Channels, kSiteCloseListStop);
  PrintTextLine(console, "Stop!");
  state.Notes.ListLeftEmpty = true;
  return true;
}

// A list line names an export. It is held only up to the byte that makes
// the name too long, which its lookup then fails with 64, and the rest is
// read past: a huge file named as the list costs no memory.
void ReadListLine(RunState& state) {
  std::string& name = state.List.ExportFileName;
  name.clear();
  bool whole = ReadTextLinePart(state.Channels, kListChannel, name, kLongestName + 1, kSiteReadList);
  SkippedText rest;
  if (!whole) rest = SkipTextLine(state.Channels, kListChannel, "", kSiteReadList);
  state.List.ExportNameBytes = static_cast<std::int64_t>(name.size()) + rest.Bytes;
  // The names in the list, and the upload files' made from them, read in
  // the list's code page.
  state.Channels.NameCoding = state.Forms.List.Coding;
  ++state.Check.ListLines;
  NoteLineRead(state.Notes.List, name, rest.LineFeed);
  state.Notes.List.Coding = state.Forms.List.Coding;
}

// A listed export that is one of the page files, which the run emptied at
// its start: the seller's sheet of that name is lost.
void NotePageFileExport(RunState& state) {
  for (auto [channel, page] : {std::pair{kIndexChannel, "bookindx.htm"}, std::pair{kLinkListChannel, "booklink.lin"}}) {
    if (HoldSameFile(state.Channels, kExportAndSettingsChannel, channel)) {
      NoteLine(state.Notes.PageFileExports, state.Notes.List.Lines, state.List.ExportFileName, page, kWhole);
    }
  }
}

// The presence test of an export; a missing one was created by the test
// and goes again, an empty one is deleted. A link to nothing counts as
// missing and stays as it is. True when it has bytes.
bool ExportHasBytes(RunState& state) {
  bool file_there = OpenForPresenceTest(state.Channels, kExportAndSettingsChannel, state.List.ExportFileName,
                                        NameKind::kListed, kSiteOpenExportTest);
  NotePageFileExport(state);
  if (FileLength(state.Channels, kExportAndSettingsChannel, kSiteExportLength) != 0) return true;
  bool missing = !file_there || OpensImaginedFile(state.Channels, kExportAndSettingsChannel);
  CloseChannel(state.Channels, kExportAndSettingsChannel, kSiteCloseEmptyExport);
  if (file_there) {
    DeleteFile(state.Channels, state.List.ExportFileName, NameKind::kListed, kSiteDeleteEmptyExport);
  }
  // What the name is tells a link to nothing (a disk not mounted) from a missing file.
  NameFacts facts;
  if (state.Notes.SkippedExports.First.size() < kLinesNamed) facts = InspectName(state.Channels, state.List.ExportFileName);
  NoteLine(state.Notes.SkippedExports, state.Notes.List.Lines, state.List.ExportFileName, {}, kWhole, -1, facts);
  if (state.Mode.Checking) ReportPassedExport(state, missing);
  return false;
}

// Afterwards no file of the upload file's name exists, so the new upload
// file never holds bytes of an old one.
void RemoveOldUploadFile(RunState& state) {
  OpenRandom(state.Channels, kUploadChannel, state.List.OutputFileName, NameKind::kListed,
             kSiteOpenOldUpload);
  CloseChannel(state.Channels, kUploadChannel, kSiteCloseOldUpload);
  DeleteFile(state.Channels, state.List.OutputFileName, NameKind::kListed, kSiteDeleteOldUpload);
}

// The notes of the export just converted wait for its hints to be chosen,
// with its name as it stands on disk now.
void KeepExportHints(RunState& state) {
  const ExportNotes& exported = state.Notes.Export;
  // Only a hint that proposes a command needs the name as it stands on disk.
  std::string disk_name = exported.Name;
  if (ExportMayNameItsFile(exported)) {
    if (std::string on_disk = NameOnDisk(state.Channels, exported.Name); !on_disk.empty()) disk_name = on_disk;
  }
  WaitForExportHints(state.Notes, std::move(disk_name), StyleOf(state.Mode));
}

// The condition text goes in front of every short description of the
// export in the export's code page, so that no row mixes two; an export
// of ASCII alone takes it as it stands. Returns how many characters the
// export's code page lacks, which are written as "?".
std::int64_t SetExportConditionPrefix(RunState& state) {
  const std::string& prefix = state.Settings.ConditionPrefix;
  const FileCoding& coding = state.List.ExportCoding;
  std::int64_t lacking = 0;
  if (coding.Plain) {
    state.List.ExportConditionPrefix = prefix;
  } else {
    state.List.ExportConditionPrefix = Recode(prefix, state.Forms.Settings.Coding, coding.Page, &lacking);
  }
  return lacking;
}

void ConvertOneExport(RunState& state) {
  ConsoleState& console = state.Console;
  state.List.FileCounter = Store32(static_cast<double>(state.List.FileCounter) + 1, kSiteFileCounter);
  PrintTextLine(console, "");
  PrintTextLineOf(console, {"Datei: ", {state.List.ExportFileName, FileText(state.Forms.List.Coding)}});
  state.List.OutputFileName = UploadFileName(state.List.ExportFileName, state.List.FileCounter);
  RemoveOldUploadFile(state);
  CloseChannel(state.Channels, kExportAndSettingsChannel, kSiteCloseExportTest);
  OpenRandom(state.Channels, kExportAndSettingsChannel, state.List.ExportFileName, NameKind::kListed, kSiteOpenExport);
  OpenRandom(state.Channels, kUploadChannel, state.List.OutputFileName, NameKind::kListed, kSiteOpenUpload);
  PrintTextLineOf(console, {"Ausgabedatei: ", {state.List.OutputFileName, FileText(state.Forms.List.Coding)}});
  // The export is read as its program saved it: the loop counts the text it reads as.
  FileForm form = ReadFileForm(state.Channels, kExportAndSettingsChannel,
                               FileLength(state.Channels, kExportAndSettingsChannel, kSiteInputLength),
                               FileFormReader::Kind::kExport, kSiteReadExportForm);
  state.List.ExportCoding = form.Coding;
  std::int64_t condition_lacking = SetExportConditionPrefix(state);
  PrepareHtmlSettings(state.Pages, state.Settings, state.Forms.Settings.Coding, state.List.ExportCoding);
  ReadAsSaved(state.Channels, kExportAndSettingsChannel, form);
  StartExport(state.Loop, form.TextLength);
  NoteCheckedExportStart(state);
  ConvertExport(state);
  NoteUtf16Damage(state.Notes.Export.Utf16, form);
  if (condition_lacking > 0) {
    NoteConditionLacking(state.Notes.Export, state.Settings.ConditionPrefix, state.Forms.Settings.Coding,
                         state.List.ExportCoding.Page);
  }
  KeepExportHints(state);
  CloseChannel(state.Channels, kExportAndSettingsChannel, kSiteCloseExport);
  CloseChannel(state.Channels, kUploadChannel, kSiteCloseUpload);
  // A write error of a page file shows while its export is still on screen.
  FlushChannel(state.Channels, kIndexChannel, kSiteFlushIndex);
  FlushChannel(state.Channels, kLinkListChannel, kSiteFlushLinkList);
  if (state.Mode.Checking) ReportCheckedExport(state);
}

}  // namespace

std::string UploadFileName(std::string_view export_name, float counter) {
  std::size_t separator = export_name.find_last_of("\\/");
  std::string_view directory =
      separator == std::string_view::npos ? std::string_view() : export_name.substr(0, separator + 1);
  std::string number = "0000" + NumberText(counter).substr(1);
  constexpr std::string_view kExtension = ".txt";
  std::string name;
  name.reserve(directory.size() + 5 + kExtension.size());
  name.append(directory).append(std::string_view(number).substr(number.size() - 5)).append(kExtension);
  return name;
}

namespace {

// A name that one of the run's own files may have, whatever its folder:
// an upload file's (five characters and ".txt") or a page file's.
bool MayNameTheRunsFile(std::string_view name) {
  std::size_t separator = name.find_last_of("\\/");
  std::string last = LowerCase(separator == std::string_view::npos ? name : name.substr(separator + 1));
  return last == "bookindx.htm" || last == "booklink.lin" || (last.size() == 9 && last.ends_with(".txt"));
}

void WantIfTheRunsFile(RunState& state, std::string_view name) {
  if (MayNameTheRunsFile(name)) WantReadLater(state.Channels, name);
}

// A check reads the list once ahead, so that of the files the run writes
// it keeps the bytes of those that a list line may read, and only those.
// Where that read fails, every file keeps its bytes, and the walk over the
// list meets the failure as the run does.
void PlanKeptFiles(RunState& state) {
  WantIfTheRunsFile(state, state.Settings.ListFileName);
  std::string name;
  try {
    OpenTextInput(state.Channels, kListChannel, state.Settings.ListFileName, NameKind::kListed, kSiteOpenList);
    ReadAsSaved(state.Channels, kListChannel, state.Forms.List);
    while (!AtEndOfText(state.Channels, kListChannel, kSiteListAtEnd)) {
      name.clear();
      if (!ReadTextLinePart(state.Channels, kListChannel, name, kLongestName + 1, kSiteReadList)) {
        SkipTextLine(state.Channels, kListChannel, "", kSiteReadList);
      }
      WantIfTheRunsFile(state, name);
    }
    KeepOnlyWanted(state.Channels);
  } catch (const RunFailure&) {
  }
  try {
    CloseChannel(state.Channels, kListChannel, kSiteCloseListTest);
  } catch (const RunFailure&) {
  }
}

}  // namespace

ListOutcome ProcessInputList(RunState& state) {
  state.Notes.ListName = state.Settings.ListFileName;
  state.Channels.NameCoding = state.Forms.Settings.Coding;
  if (StopWhenListMissing(state)) return ListOutcome::kStopped;
  CloseChannel(state.Channels, kListChannel, kSiteCloseListTest);
  if (state.Mode.Checking) PlanKeptFiles(state);
  OpenTextInput(state.Channels, kListChannel, state.Settings.ListFileName, NameKind::kListed, kSiteOpenList);
  ReadAsSaved(state.Channels, kListChannel, state.Forms.List);
  state.List.FileCounter = 0;
  state.Totals = RunTotals{};
  while (!AtEndOfText(state.Channels, kListChannel, kSiteListAtEnd)) {
    ReadListLine(state);
    if (ExportHasBytes(state)) ConvertOneExport(state);
  }
  return ListOutcome::kExhausted;
}
