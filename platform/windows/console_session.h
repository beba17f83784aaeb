#ifndef TOMEDESK_PLATFORM_WINDOWS_CONSOLE_SESSION_H_
#define TOMEDESK_PLATFORM_WINDOWS_CONSOLE_SESSION_H_

#include "platform/windows/windows_calls.h"

// The console window's settings that the program changes: the output code
// page, UTF-8 (65001) from the first write to the console on, and the
// input modes while the key wait reads. Each is restored at every end: the
// normal end and the failure report (at exit), Ctrl-C and Ctrl-Break, and
// the window being closed (a console control handler).

// The status Windows gives a program that Ctrl-C ends.
constexpr UINT kControlCExit = 0xC000013A;

// True when the handle is a console.
bool IsConsole(HANDLE handle);
// Sets the output code page to UTF-8 once, with its restoring.
void UseUtf8Output();
// The input modes the key wait sets, and the ones to restore.
void SetInputModes(HANDLE input, DWORD saved, DWORD wait);
void RestoreInputModes();
// Everything above, as the program's end restores it.
void RestoreConsole();

#endif  // TOMEDESK_PLATFORM_WINDOWS_CONSOLE_SESSION_H_
