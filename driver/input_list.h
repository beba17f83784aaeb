#ifndef TOMEDESK_DRIVER_INPUT_LIST_H_
#define TOMEDESK_DRIVER_INPUT_LIST_H_

#include <string>
#include <string_view>

#include "state/run_state.h"

enum class ListOutcome { kExhausted, kStopped };

// The list phase: the presence test of the list file ("Stop!" when it is
// missing or empty), then every export it names, converted into its
// numbered upload file.
ListOutcome ProcessInputList(RunState& state);

// The upload file name of an export: its directory part up to the last
// backslash or slash, the last five digits of "0000" + the counter, ".txt".
//   UploadFileName("C:\\BUECHER\\EXPORT.TXT", 1) -> "C:\\BUECHER\\00001.txt"
//   UploadFileName("D:\\A\\c.txt", 123456) -> "D:\\A\\23456.txt"
//   UploadFileName("lager/alt.txt", 2) -> "lager/00002.txt"
std::string UploadFileName(std::string_view export_name, float counter);

#endif  // TOMEDESK_DRIVER_INPUT_LIST_H_
