#include "platform/console_system.h"

#include "platform/windows/console_session.h"

#include <atomic>
#include <cstdlib>

#include "platform/console.h"

namespace {

// What the handlers restore: the output code page from before the run
// (0 while unchanged), and the input modes while the key wait has them.
std::atomic<UINT> saved_code_page{0};
std::atomic<bool> input_modes_set{false};
HANDLE saved_input = nullptr;
DWORD saved_input_modes = 0;

}  // namespace

void RestoreConsole() {
  RestoreInputModes();
  if (UINT code_page = saved_code_page.exchange(0); code_page != 0) ::SetConsoleOutputCP(code_page);
}

namespace {

extern "C" void RestoreAtExit() { RestoreConsole(); }

// Ctrl-C, Ctrl-Break, the window's closing, a logoff or shutdown: the
// console gets its settings back. Ctrl-C and Ctrl-Break end the program
// with the status Windows gives them (Wine's own handler would end it
// with 0); the system ends it at the other events.
BOOL WINAPI RestoreOnControl(DWORD event) {
  RestoreConsole();
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) ::ExitProcess(kControlCExit);
  return FALSE;
}

}  // namespace

bool IsConsole(HANDLE handle) {
  DWORD modes;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &modes) != 0;
}

void UseUtf8Output() {
  static bool done = false;
  if (done) return;
  done = true;
  UINT code_page = ::GetConsoleOutputCP();
  ::SetConsoleCtrlHandler(RestoreOnControl, TRUE);
  std::atexit(RestoreAtExit);
  if (code_page == 0 || code_page == CP_UTF8) return;
  saved_code_page = code_page;
  ::SetConsoleOutputCP(CP_UTF8);
}

void SetInputModes(HANDLE input, DWORD saved, DWORD wait) {
  UseUtf8Output();  // the handlers are in place
  saved_input = input;
  saved_input_modes = saved;
  input_modes_set = true;
  ::SetConsoleMode(input, wait);
}

void RestoreInputModes() {
  if (input_modes_set.exchange(false)) ::SetConsoleMode(saved_input, saved_input_modes);
}

bool PrepareStandardOutput() {
  bool console = IsConsole(HandleOf(StandardOutputFile()));
  if (console) UseUtf8Output();
  return console;
}

// The window is cleared as the console API clears it: every cell blank in
// the window's colours, and the cursor at the top left.
int ClearTerminal(OutputBuffer& out) {
  if (int error = out.WriteOut(); error != 0) return error;
  HANDLE output = HandleOf(StandardOutputFile());
  CONSOLE_SCREEN_BUFFER_INFO screen;
  if (!::GetConsoleScreenBufferInfo(output, &screen)) return 0;
  DWORD cells = static_cast<DWORD>(screen.dwSize.X) * static_cast<DWORD>(screen.dwSize.Y);
  COORD origin = {0, 0};
  DWORD written;
  ::FillConsoleOutputCharacterW(output, L' ', cells, origin, &written);
  ::FillConsoleOutputAttribute(output, screen.wAttributes, cells, origin, &written);
  ::SetConsoleCursorPosition(output, origin);
  return 0;
}

bool StandardStreamsAreTerminals() {
  return IsConsole(::GetStdHandle(STD_INPUT_HANDLE)) && IsConsole(HandleOf(StandardOutputFile()));
}

// Two consoles are one window; two files are one when their volume and
// file index agree (`> log 2>&1`).
bool StandardErrorIsStandardOutput() {
  HANDLE output = HandleOf(StandardOutputFile());
  HANDLE error = HandleOf(StandardErrorFile());
  if (IsConsole(output) && IsConsole(error)) return true;
  BY_HANDLE_FILE_INFORMATION out_facts, error_facts;
  return ::GetFileInformationByHandle(output, &out_facts) != 0 && ::GetFileInformationByHandle(error, &error_facts) != 0 &&
         out_facts.dwVolumeSerialNumber == error_facts.dwVolumeSerialNumber &&
         out_facts.nFileIndexHigh == error_facts.nFileIndexHigh && out_facts.nFileIndexLow == error_facts.nFileIndexLow;
}

// A double click opens a console window for the program alone; a program
// started from a console shares it with the console's shell.
bool WaitsAtEveryEnd() {
  if (!StandardStreamsAreTerminals()) return false;
  DWORD processes[2];
  return ::GetConsoleProcessList(processes, 2) == 1;
}
