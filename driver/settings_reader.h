#ifndef TOMEDESK_DRIVER_SETTINGS_READER_H_
#define TOMEDESK_DRIVER_SETTINGS_READER_H_

#include <string>

#include "platform/files.h"
#include "state/run_state.h"

// Reads "tomedesk.inp" on channel 1 line by line, keeps the five settings
// and echoes each recognised one on the console.
void ReadSettings(RunState& state);

// One line of the settings file: comments, key=value, the echo. A line
// that was read past after its start is given as that start (with "=" at
// its end when its key runs on past it), and with what the rest held.
void ProcessSettingsLine(RunState& state, const std::string& line, const SkippedText& rest = {});

#endif  // TOMEDESK_DRIVER_SETTINGS_READER_H_
