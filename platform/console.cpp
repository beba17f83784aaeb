#include "platform/console.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "platform/terminal_view.h"

namespace {

constexpr std::size_t kFlushThreshold = 256 * 1024;

void WriteOut(ConsoleState& console, const char* data, std::size_t size) {
  // A failed write means nothing more can reach the console.
  if (!console.Broken && !WriteAll(STDOUT_FILENO, reinterpret_cast<const unsigned char*>(data), size, -1)) {
    console.Broken = true;
  }
}

// Waits for the bytes handed over; a refusal breaks the console.
void Settle(ConsoleState& console) {
  if (!console.Handed) return;
  console.Handed = false;
  if (AwaitWritten(console.Writer, 0) != 0) console.Broken = true;
}

void HandOver(ConsoleState& console) {
  Settle(console);
  if (console.Broken) return console.Pending.clear();
  console.Pending.swap(console.Spare);
  HandToWriter(console.Writer, 0, STDOUT_FILENO, reinterpret_cast<const unsigned char*>(console.Spare.data()),
               console.Spare.size(), -1);
  console.Handed = true;
  console.Pending.clear();
  console.Pending.reserve(kFlushThreshold * 2);
}

// Every printed byte passes here: the first `shown` bytes of text, which a
// terminal sees through its view.
void Queue(ConsoleState& console, std::string_view text, TextOrigin origin = TextOrigin::Program,
           std::size_t shown = std::string_view::npos) {
  if (console.Broken) return;
  if (!console.Terminal) {
    console.Pending.append(text.substr(0, shown));
  } else {
    AppendTerminalView(console.Pending, text, origin, shown);
  }
  if (console.Pending.size() < kFlushThreshold) return;
  if (console.Terminal) return FlushConsole(console);
  HandOver(console);
}

void Emit(ConsoleState& console, std::string_view text, TextOrigin origin = TextOrigin::Program,
          std::size_t shown = std::string_view::npos) {
  Queue(console, text, origin, shown);
  console.Column += static_cast<int>(std::min(shown, text.size()));
}

// A plain text's line end, when it does not fit into the rest of the line.
void BreakBefore(ConsoleState& console, std::size_t size) {
  if (console.Column != 0 && static_cast<long long>(size) > kConsoleWidth - console.Column) {
    PrintLineEnd(console);
  }
}

}  // namespace

void StartConsole(ConsoleState& console) {
  ::signal(SIGPIPE, SIG_IGN);  // a closed pipe shows as a failed write instead
  console.Terminal = ::isatty(STDOUT_FILENO) == 1;
  console.Column = 0;
  console.Broken = false;
  console.Pending.reserve(kFlushThreshold * 2);
}

void ClearConsole(ConsoleState& console) {
  // The one control sequence the program sends, so it passes untranslated.
  if (console.Terminal && !console.Broken) console.Pending.append("\x1b[H\x1b[2J");
  console.Column = 0;
}

void PrintText(ConsoleState& console, std::string_view text) {
  BreakBefore(console, text.size());
  Emit(console, text);
}

void PrintExportText(ConsoleState& console, std::string_view text, std::size_t shown) {
  BreakBefore(console, std::min(shown, text.size()));
  Emit(console, text, TextOrigin::Export, shown);
}

void PrintTextLine(ConsoleState& console, std::string_view text) {
  PrintText(console, text);
  PrintLineEnd(console);
}

void PrintField(ConsoleState& console, std::string_view field) { Emit(console, field); }

void PrintLineEnd(ConsoleState& console) {
  Queue(console, "\r\n");
  console.Column = 0;
  // On a terminal the user watches the run: show each line as it ends.
  if (console.Terminal) FlushConsole(console);
}

void PrintRaw(ConsoleState& console, std::string_view bytes) { Emit(console, bytes); }

void FlushConsole(ConsoleState& console) {
  Settle(console);
  if (!console.Pending.empty()) WriteOut(console, console.Pending.data(), console.Pending.size());
  console.Pending.clear();
}

bool StandardStreamsAreTerminals() {
  return ::isatty(STDIN_FILENO) == 1 && ::isatty(STDOUT_FILENO) == 1;
}
