#ifndef TOMEDESK_PLATFORM_CONSOLE_H_
#define TOMEDESK_PLATFORM_CONSOLE_H_

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/output_buffer.h"
#include "platform/terminal_view.h"

// The console of an 80-column DOS window on standard output. Every line
// end is CR LF. On a terminal the window is cleared with ESC [H ESC [2J
// and every byte is shown through code page 850 as UTF-8, control codes
// as their DOS glyphs, except that a text from a file is shown as its
// file's coding reads it; redirected, the bytes pass unchanged. A console write
// that fails (a closed pipe, a full disk) drops all later console output;
// the run goes on.
// Redirected, the console's full buffers are written behind the run in
// turn with the files' (platform/output_buffer.h); a terminal gets each
// line as it ends.
struct ConsoleState {
  int Column = 0;            // bytes printed since the last line end
  bool Terminal = false;     // standard output is a terminal
  bool Broken = false;       // a write failed: output is dropped from now on
  // Standard output (StartConsole attaches it); a refused console write is
  // not reported, so the fault counter leaves it.
  OutputBuffer Out{OutputBuffer::Use::kConsole};
  std::string View;          // a terminal's view of the bytes being printed
};

constexpr int kConsoleWidth = 80;

void StartConsole(ConsoleState& console);  // looks whether stdout is a terminal
// The console of a check, which shows nothing of the run: every print is
// dropped as after a failed write, and nothing is cleared.
void StartSilentConsole(ConsoleState& console);
void ClearConsole(ConsoleState& console);  // clears the window on a terminal only

// A plain text: when it is longer than the columns left on the line and
// the cursor is not in the first column, a line end comes first.
void PrintText(ConsoleState& console, std::string_view text);
// A text taken from a file (an export's order number or title), of which
// the first `shown` bytes are printed under the rule of PrintText; the
// column counts those bytes. A terminal shows it as the file's coding
// reads it (platform/terminal_view.h).
void PrintFileText(ConsoleState& console, std::string_view text, const FileCoding& coding,
                   std::size_t shown = std::string_view::npos);
// One piece of a printed line: the program's own text, or one from a file.
struct PrintPiece {
  PrintPiece(std::string_view text, TextOrigin origin = kProgramText) : Text(text), Origin(origin) {}
  PrintPiece(const char* text) : Text(text) {}
  std::string_view Text;
  TextOrigin Origin;
};
// PrintText, then a line end.
void PrintTextLine(ConsoleState& console, std::string_view text);
// PrintTextLine of the pieces one after the other, without joining them in
// memory: the line end before them comes as it would for the joined text.
void PrintTextLineOf(ConsoleState& console, std::initializer_list<PrintPiece> pieces);
// A field laid out by a picture, or a piece of the failure report: printed
// without the check, and without memory of its own (a console that has no
// memory for its buffer gets the bytes at once). A field that holds a line
// end leaves the column at the bytes after it.
void PrintField(ConsoleState& console, std::string_view field);
void PrintLineEnd(ConsoleState& console);

void FlushConsole(ConsoleState& console);
// The run's last print: a terminal gets CR LF after a last line that has
// no line end, so that the shell's prompt starts a line of its own; the
// bytes of a redirected console stay as they are.
void EndConsole(ConsoleState& console);

// Text straight to standard output or standard error, at once and outside
// the console (the answer to --help, the hints): 0, or the errno of the
// write that the system refused.
int WriteStandardOutput(std::string_view text);
int WriteStandardError(std::string_view text);

// True when standard error is the file standard output is (the same device
// and inode, as `> log 2>&1` makes it) or both are terminals: what the
// console leaves open on its last line is then where standard error goes on.
bool StandardErrorIsStandardOutput();
// True when standard input and standard output are both terminals.
bool StandardStreamsAreTerminals();
// True when they are, and the program is in the terminal's foreground
// process group: a run in the background (`tomedesk &`) ends without the
// wait, as a redirected one does, and so is never stopped by SIGTTOU.
bool MayWaitForKey();
// Prompt-less wait for one key: a short pause, typed-ahead keys dropped,
// then one key press read without echo, whole (every byte that comes
// within 50 ms of its first, as an arrow key's or an "ä"'s do). Only
// called when MayWaitForKey.
// A signal that ends the program during the wait (Ctrl-C, SIGTERM, SIGHUP)
// restores the terminal's modes first and then ends it as its default
// action does; Ctrl-Z restores them before the program stops, and `fg`
// sets the wait's modes again (platform/key_wait.cpp).
void WaitForKey();
// True when the program was started by a double click (Windows: standard
// input and output are its console, and it is the only process of that
// console window): it waits for a key at every end, so that the window
// does not close before the seller has read it. Never on Linux.
bool WaitsAtEveryEnd();

#endif  // TOMEDESK_PLATFORM_CONSOLE_H_
