// The failure report's wait for a key (declared in platform/console.h), on
// a Windows console: one key press read from the console input, with the
// input modes set for the wait and restored at every end.

#include "platform/console.h"

#include "platform/windows/console_session.h"

namespace {

// A key press that a seller would call a key: not Shift, Ctrl, Alt or a
// lock key alone.
bool IsKeyPress(const INPUT_RECORD& record) {
  if (record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown) return false;
  switch (record.Event.KeyEvent.wVirtualKeyCode) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
    case VK_LWIN:
    case VK_RWIN:
      return false;
    default:
      return true;
  }
}

// Ctrl-C that reaches the input as a key (a console that does not take it
// itself, as Wine's in a terminal).
bool IsControlC(const INPUT_RECORD& record) {
  const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
  return record.EventType == KEY_EVENT && key.bKeyDown &&
         (key.uChar.UnicodeChar == 3 ||
          (key.wVirtualKeyCode == 'C' && (key.dwControlKeyState & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0));
}

}  // namespace

bool MayWaitForKey() { return StandardStreamsAreTerminals(); }

void WaitForKey() {
  ::Sleep(200);
  HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
  DWORD saved;
  if (!::GetConsoleMode(input, &saved)) return;
  // Ctrl-C stays the system's (processed input): it is no key, and its
  // handler restores the modes before the program ends.
  DWORD wait = (saved & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT)) | ENABLE_PROCESSED_INPUT;
  SetInputModes(input, saved, wait);
  // Keys typed ahead are dropped, so the key that ends the wait comes after.
  ::FlushConsoleInputBuffer(input);
  INPUT_RECORD record;
  DWORD read = 0;
  while (::ReadConsoleInputW(input, &record, 1, &read) && read == 1 && !IsKeyPress(record)) {
  }
  if (read == 1 && IsControlC(record)) {
    RestoreConsole();
    ::ExitProcess(kControlCExit);
  }
  RestoreInputModes();
}
