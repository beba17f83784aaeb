#ifndef TOMEDESK_PLATFORM_CONSOLE_SYSTEM_H_
#define TOMEDESK_PLATFORM_CONSOLE_SYSTEM_H_

#include "platform/output_buffer.h"

// What the console (platform/console.cpp) asks of each system's part.

// Readies standard output for the run: true when it is a terminal (on
// Windows: a console window, as the console API tells).
bool PrepareStandardOutput();
// Clears a terminal's window: 0, or the error of the write that the system
// refused.
int ClearTerminal(OutputBuffer& out);

#endif  // TOMEDESK_PLATFORM_CONSOLE_SYSTEM_H_
