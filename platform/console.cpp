#include "platform/console.h"

#include <errno.h>
#include <signal.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cstdint>

namespace {

// Code page 850 bytes 128 to 255 as UTF-8, the way a DOS console shows them.
constexpr std::array<const char*, 128> kCodePage850 = {
    "\xC3\x87", "\xC3\xBC", "\xC3\xA9", "\xC3\xA2", "\xC3\xA4", "\xC3\xA0", "\xC3\xA5", "\xC3\xA7",
    "\xC3\xAA", "\xC3\xAB", "\xC3\xA8", "\xC3\xAF", "\xC3\xAE", "\xC3\xAC", "\xC3\x84", "\xC3\x85",
    "\xC3\x89", "\xC3\xA6", "\xC3\x86", "\xC3\xB4", "\xC3\xB6", "\xC3\xB2", "\xC3\xBB", "\xC3\xB9",
    "\xC3\xBF", "\xC3\x96", "\xC3\x9C", "\xC3\xB8", "\xC2\xA3", "\xC3\x98", "\xC3\x97", "\xC6\x92",
    "\xC3\xA1", "\xC3\xAD", "\xC3\xB3", "\xC3\xBA", "\xC3\xB1", "\xC3\x91", "\xC2\xAA", "\xC2\xBA",
    "\xC2\xBF", "\xC2\xAE", "\xC2\xAC", "\xC2\xBD", "\xC2\xBC", "\xC2\xA1", "\xC2\xAB", "\xC2\xBB",
    "\xE2\x96\x91", "\xE2\x96\x92", "\xE2\x96\x93", "\xE2\x94\x82", "\xE2\x94\xA4", "\xC3\x81", "\xC3\x82", "\xC3\x80",
    "\xC2\xA9", "\xE2\x95\xA3", "\xE2\x95\x91", "\xE2\x95\x97", "\xE2\x95\x9D", "\xC2\xA2", "\xC2\xA5", "\xE2\x94\x90",
    "\xE2\x94\x94", "\xE2\x94\xB4", "\xE2\x94\xAC", "\xE2\x94\x9C", "\xE2\x94\x80", "\xE2\x94\xBC", "\xC3\xA3", "\xC3\x83",
    "\xE2\x95\x9A", "\xE2\x95\x94", "\xE2\x95\xA9", "\xE2\x95\xA6", "\xE2\x95\xA0", "\xE2\x95\x90", "\xE2\x95\xAC", "\xC2\xA4",
    "\xC3\xB0", "\xC3\x90", "\xC3\x8A", "\xC3\x8B", "\xC3\x88", "\xC4\xB1", "\xC3\x8D", "\xC3\x8E",
    "\xC3\x8F", "\xE2\x94\x98", "\xE2\x94\x8C", "\xE2\x96\x88", "\xE2\x96\x84", "\xC2\xA6", "\xC3\x8C", "\xE2\x96\x80",
    "\xC3\x93", "\xC3\x9F", "\xC3\x94", "\xC3\x92", "\xC3\xB5", "\xC3\x95", "\xC2\xB5", "\xC3\xBE",
    "\xC3\x9E", "\xC3\x9A", "\xC3\x9B", "\xC3\x99", "\xC3\xBD", "\xC3\x9D", "\xC2\xAF", "\xC2\xB4",
    "\xC2\xAD", "\xC2\xB1", "\xE2\x80\x97", "\xC2\xBE", "\xC2\xB6", "\xC2\xA7", "\xC3\xB7", "\xC2\xB8",
    "\xC2\xB0", "\xC2\xA8", "\xC2\xB7", "\xC2\xB9", "\xC2\xB3", "\xC2\xB2", "\xE2\x96\xA0", "\xC2\xA0",
};

// Every byte as a terminal shows it; the one place where bytes are
// translated for the terminal.
void AppendTerminalView(std::string& view, std::string_view bytes) {
  for (unsigned char c : bytes) {
    if (c < 128) {
      view.push_back(static_cast<char>(c));
    } else {
      view.append(kCodePage850[c - 128]);
    }
  }
}

// A failed write means nothing more can reach the console.
void Check(ConsoleState& console, int error) {
  if (error != 0) console.Broken = true;
}

void Queue(ConsoleState& console, std::string_view bytes) {
  if (console.Broken) return;
  if (console.Terminal) {
    console.View.clear();
    AppendTerminalView(console.View, bytes);
    bytes = console.View;
  }
  Check(console, Append(console.Out, bytes));
}

void Emit(ConsoleState& console, std::string_view bytes) {
  Queue(console, bytes);
  console.Column += static_cast<int>(bytes.size());
}

}  // namespace

void StartConsole(ConsoleState& console) {
  ::signal(SIGPIPE, SIG_IGN);  // a closed pipe shows as a failed write instead
  console.Terminal = ::isatty(STDOUT_FILENO) == 1;
  console.Column = 0;
  console.Broken = false;
}

void ClearConsole(ConsoleState& console) {
  if (console.Terminal) Queue(console, "\x1b[H\x1b[2J");
  console.Column = 0;
}

void PrintText(ConsoleState& console, std::string_view text) {
  if (console.Column != 0 && static_cast<long long>(text.size()) > kConsoleWidth - console.Column) {
    PrintLineEnd(console);
  }
  Emit(console, text);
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
  if (!console.Broken) Check(console, WriteOut(console.Out));
}

bool StandardStreamsAreTerminals() {
  return ::isatty(STDIN_FILENO) == 1 && ::isatty(STDOUT_FILENO) == 1;
}

void WaitForKey() {
  struct timespec pause = {0, 200 * 1000 * 1000};
  ::nanosleep(&pause, nullptr);
  struct termios saved;
  if (::tcgetattr(STDIN_FILENO, &saved) != 0) return;
  struct termios raw = saved;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  ::tcflush(STDIN_FILENO, TCIFLUSH);
  char key;
  while (::read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
  }
  ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}
