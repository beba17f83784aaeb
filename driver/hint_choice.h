#ifndef TOMEDESK_DRIVER_HINT_CHOICE_H_
#define TOMEDESK_DRIVER_HINT_CHOICE_H_

#include <string>
#include <vector>

#include "driver/hint_text.h"
#include "platform/files.h"
#include "state/run_notes.h"
#include "state/run_state.h"

// Which noted facts give which hint, with which values, at which place.
// The texts are the table's (driver/hint_table.h); these functions only
// decide.

// What the names of a run are on the system at its end, looked up without
// touching them: a hint says what a name really is and where the file it
// left behind lies.
struct HintSurroundings {
  std::string Folder;       // the current directory
  bool FolderGone = false;  // it was deleted while the run was in it
  std::string Home;         // the home folder, for a name beginning with "~/"
  NameFacts Settings, List, Export, Upload, Index, LinkList;
};

// A hint at its place, rendered.
PlacedHint Placed(HintFile file, std::int64_t line, std::int64_t row, HintId id, const HintValues& values,
                  const HintStyle& style, int order = 0);

// The name a cure's command gives a file: as it stands on disk when the
// lookup found it, else as the run was given it.
std::string DiskName(const NameFacts& facts, const std::string& name);

// The style a run's hints are told in: a check tells what the run would do.
HintStyle StyleOf(const RunMode& mode);

// A name beside a file, for its recoded copy: "bestand.txt" -> "bestand-utf8.txt".
std::string ConvertedName(const std::string& name);
// The places of the hint about what a UTF-16 file held that is no character.
HintValues Utf16DamageValues(const std::string& name, const Utf16Damage& damage);

// The hints of the export that has just been converted, kept in
// notes.ExportHints; disk_name is the export's name as it stands on disk.
// They are chosen later: the export's notes move to the exports that wait,
// whose hints are chosen when kWaitingExports wait or the run ends
// (ChooseWaitingExportHints). A run that prints no hints chooses none.
void WaitForExportHints(RunNotes& notes, std::string disk_name, const HintStyle& style);
void ChooseWaitingExportHints(RunNotes& notes, const HintStyle& style);
// True when the export just converted may give a hint that names it in a
// command, so that its name on disk is worth looking up.
bool ExportMayNameItsFile(const ExportNotes& exported);

// The hints of the settings file and the list file.
void ChooseSettingsHints(const RunNotes& notes, const HintSurroundings& around, const HintStyle& style,
                         std::vector<PlacedHint>& out);
void ChooseListHints(const RunNotes& notes, const HintSurroundings& around, const HintStyle& style,
                     std::vector<PlacedHint>& out);
// The hints about the export being converted when a failure ended the run,
// and about the prices of every export.
void ChooseRunEndExportHints(const RunNotes& notes, const HintStyle& style, std::vector<PlacedHint>& out);

// The hint of the failure that ended the run: which file and which line
// (or row and column of an export) the failing step was about, what the
// failure means there, and what to do.
PlacedHint ChooseFailureHint(const RunNotes& notes, const HintSurroundings& around, const HintStyle& style);

#endif  // TOMEDESK_DRIVER_HINT_CHOICE_H_
