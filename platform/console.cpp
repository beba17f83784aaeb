#include "platform/console.h"

#include <algorithm>
#include <cstdint>

#include "platform/console_system.h"
#include "platform/system_files.h"
#include "platform/terminal_view.h"

namespace {

// A failed write means nothing more can reach the console.
void Check(ConsoleState& console, int error) {
  if (error != 0) console.Broken = true;
}

// Every printed byte passes here: the first `shown` bytes of text, which a
// terminal sees through its view.
void Queue(ConsoleState& console, std::string_view text, const TextOrigin& origin = kProgramText,
           std::size_t shown = std::string_view::npos) {
  if (console.Broken) return;
  if (!console.Terminal) return Check(console, console.Out.Append(text.substr(0, shown)));
  // The view sees the whole text: whether a character that the cut splits
  // would be complete decides how the shown part looks.
  console.View.clear();
  AppendTerminalView(console.View, text, origin, shown);
  Check(console, console.Out.Append(console.View));
}

void Emit(ConsoleState& console, std::string_view text, const TextOrigin& origin = kProgramText,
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
  console.Terminal = PrepareStandardOutput();
  console.Out.Attach(StandardOutputFile(), -1, !console.Terminal);
  console.Column = 0;
  console.Broken = false;
}

void StartSilentConsole(ConsoleState& console) {
  PrepareStandardOutput();
  console.Terminal = false;
  console.Column = 0;
  console.Broken = true;
}

void ClearConsole(ConsoleState& console) {
  if (console.Terminal && !console.Broken) Check(console, ClearTerminal(console.Out));
  console.Column = 0;
}

void PrintText(ConsoleState& console, std::string_view text) {
  BreakBefore(console, text.size());
  Emit(console, text);
}

void PrintFileText(ConsoleState& console, std::string_view text, const FileCoding& coding, std::size_t shown) {
  BreakBefore(console, std::min(shown, text.size()));
  Emit(console, text, FileText(coding), shown);
}

void PrintTextLine(ConsoleState& console, std::string_view text) { PrintTextLineOf(console, {text}); }

void PrintTextLineOf(ConsoleState& console, std::initializer_list<PrintPiece> pieces) {
  std::size_t size = 0;
  for (const PrintPiece& piece : pieces) size += piece.Text.size();
  BreakBefore(console, size);
  for (const PrintPiece& piece : pieces) Emit(console, piece.Text, piece.Origin);
  PrintLineEnd(console);
}

// The failure report may be what a run short of memory ends with, so its
// pieces need no memory of their own: a terminal's view of them is made on
// the stack, and the console's buffer takes them only when it has memory.
void PrintField(ConsoleState& console, std::string_view field) {
  std::size_t line_end = field.rfind('\n');
  if (line_end == std::string_view::npos) {
    console.Column += static_cast<int>(field.size());
  } else {
    console.Column = static_cast<int>(field.size() - line_end - 1);
  }
  if (console.Broken) return;
  if (!console.Terminal) return Check(console, console.Out.AppendWithoutMemory(field));
  constexpr std::size_t kLongestGlyph = 3;
  char view[256];
  std::size_t size = 0;
  for (unsigned char byte : field) {
    std::string_view glyph = CodePageGlyph(byte);
    glyph.copy(view + size, glyph.size());
    size += glyph.size();
    if (size > sizeof view - kLongestGlyph) {
      Check(console, console.Out.AppendWithoutMemory({view, size}));
      size = 0;
    }
  }
  if (size > 0) Check(console, console.Out.AppendWithoutMemory({view, size}));
}

void PrintLineEnd(ConsoleState& console) {
  Queue(console, "\r\n");
  console.Column = 0;
  // On a terminal the user watches the run: show each line as it ends.
  if (console.Terminal) FlushConsole(console);
}

void FlushConsole(ConsoleState& console) {
  if (!console.Broken) Check(console, console.Out.WriteOut());
}

void EndConsole(ConsoleState& console) {
  if (console.Terminal && console.Column != 0) PrintLineEnd(console);
  FlushConsole(console);
}

namespace {

int WriteNow(SystemFile file, std::string_view text) {
  return WriteAll(file, reinterpret_cast<const unsigned char*>(text.data()), text.size(), -1);
}

}  // namespace

int WriteStandardOutput(std::string_view text) { return WriteNow(StandardOutputFile(), text); }
int WriteStandardError(std::string_view text) { return WriteNow(StandardErrorFile(), text); }
