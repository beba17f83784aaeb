#ifndef TOMEDESK_DRIVER_CHECK_REPORT_H_
#define TOMEDESK_DRIVER_CHECK_REPORT_H_

#include "state/run_state.h"

// What a check (tomedesk --check) tells on standard output instead of the
// run's console: UTF-8 lines ended by LF, one for each export of the list
// once the run would be done with it, and the totals at the run's normal
// end. Names are shown as the hints show them. A refused write is ignored,
// as the hints' are.
//   liste.txt Zeile 1: lager/herbst.txt: 35 Datenzeilen, 34 gelistet, 34 hochzuladen -> lager/00001.txt
//   liste.txt Zeile 2: winter.txt: fehlt, w\u00FCrde \u00FCbergangen
//   liste.txt Zeile 3: alt.txt: ist leer, w\u00FCrde gel\u00F6scht und \u00FCbergangen
//   Gesamt: 1 Exportdatei, 34 gelistet, 34 hochzuladen

// The byte loop is about to convert the export.
void NoteCheckedExportStart(RunState& state);
// The run is done with the export and its upload file.
void ReportCheckedExport(RunState& state);
// A listed export that the run passes over: missing (or a link to nothing),
// or empty, which the run deletes.
void ReportPassedExport(const RunState& state, bool missing);
void ReportCheckTotals(const RunState& state);

// The exit status of a check, from the run's (0, 1 after a failure report,
// 2 after "Stop!"): 3 instead of 0 when there were hints.
int CheckExitStatus(int run_status, bool hinted);

#endif  // TOMEDESK_DRIVER_CHECK_REPORT_H_
