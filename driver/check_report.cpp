#include "driver/check_report.h"

#include <string>

#include "driver/hint_text.h"
#include "platform/console.h"

namespace {

std::string Count(std::int64_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// "liste.txt Zeile 1: lager/herbst.txt: "
std::string ExportLineStart(const RunState& state) {
  return ShownName(state.Settings.ListFileName, -1, state.Forms.Settings.Coding) + " Zeile " +
         std::to_string(state.Check.ListLines) + ": " +
         ShownName(state.List.ExportFileName, state.List.ExportNameBytes, state.Forms.List.Coding) + ": ";
}

// The rows after the header row, as the spreadsheet shows them: with a
// last row that no LF ended. Such a row may have left no byte in the row
// text (a field under ID, dropped with its CR), yet it ended a field.
std::int64_t DataRows(const ByteLoopState& loop) {
  auto rows = static_cast<std::int64_t>(loop.RowNumber);
  bool last_row = loop.FieldNumber > 0 || !loop.LineText.empty() || !loop.FieldText.empty();
  if (loop.ByteRecord != '\n' && last_row) ++rows;
  return rows > 0 ? rows - 1 : 0;
}

void Say(const std::string& line) { WriteStandardOutput(line + "\n"); }

}  // namespace

void NoteCheckedExportStart(RunState& state) {
  // CountOffered runs on over the exports, so only its growth belongs to this one: 34 before and
  // 60 after make 26 listed.
  state.Check.ListedBefore = state.Totals.CountOffered;
  state.Check.UploadedRows = 0;
}

void ReportCheckedExport(RunState& state) {
  CheckRecord& check = state.Check;
  auto listed = static_cast<std::int64_t>(state.Totals.CountOffered - check.ListedBefore);
  ++check.Exports;
  check.Listed += listed;
  check.Uploaded += check.UploadedRows;
  Say(ExportLineStart(state) + Count(DataRows(state.Loop), "Datenzeile", "Datenzeilen") + ", " +
      std::to_string(listed) + " gelistet, " + std::to_string(check.UploadedRows) + " hochzuladen -> " +
      ShownName(state.List.OutputFileName, -1, state.Forms.List.Coding));
}

void ReportPassedExport(const RunState& state, bool missing) {
  Say(ExportLineStart(state) +
      (missing ? "fehlt, w\u00FCrde \u00FCbergangen" : "ist leer, w\u00FCrde gel\u00F6scht und \u00FCbergangen"));
}

void ReportCheckTotals(const RunState& state) {
  const CheckRecord& check = state.Check;
  Say("Gesamt: " + Count(check.Exports, "Exportdatei", "Exportdateien") + ", " + std::to_string(check.Listed) +
      " gelistet, " + std::to_string(check.Uploaded) + " hochzuladen");
}

int CheckExitStatus(int run_status, bool hinted) {
  // A run that failed or stopped keeps its status even with hints; only 0 gives way to 3.
  if (run_status != 0) return run_status;
  return hinted ? 3 : 0;
}
